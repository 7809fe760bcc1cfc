// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/dither.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace glypho {
namespace {

// Eight dots of one value, in a 64-bit word.
std::uint64_t eightOf(std::uint8_t value) {
    return value * 0x0101010101010101ULL;
}

// The first dot from `from` on, going right, whose value is not `value`; width when there is
// none. Eight dots at a time, since most of a page is paper and text is mostly full ink.
int runEndRight(const std::uint8_t* values, std::uint8_t value, int from, int width) {
    const std::uint64_t same = eightOf(value);
    for (; from + 8 <= width; from += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, values + from, 8);
        if (eight != same) break;
    }
    while (from < width && values[from] == value) ++from;
    return from;
}

// The same going left from `from`: -1 when there is none.
int runEndLeft(const std::uint8_t* values, std::uint8_t value, int from) {
    const std::uint64_t same = eightOf(value);
    for (; from >= 7; from -= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, values + from - 7, 8);
        if (eight != same) break;
    }
    while (from >= 0 && values[from] == value) --from;
    return from;
}

// Sets the bits of dots [from, to), leftmost in bit 7.
void setBits(std::uint8_t* bits, int from, int to) {
    for (; from < to && from % 8 != 0; ++from) bits[from / 8] |= 0x80 >> (from % 8);
    if (to - from >= 8) {
        std::memset(bits + from / 8, 0xFF, static_cast<std::size_t>((to - from) / 8));
        from += (to - from) / 8 * 8;
    }
    for (; from < to; ++from) bits[from / 8] |= 0x80 >> (from % 8);
}

}  // namespace

Dither::Dither(int width, double dotCells)
    : width_(width), below_{std::vector<int>(width + 2, 0)}, next_{std::vector<int>(width + 2, 0)} {
    const double exponent = dotCells > 1 ? 1 / dotCells : 1;
    for (int d = 0; d < 256; ++d)
        curve_[d] =
            static_cast<std::uint8_t>(std::lround(255 * (1 - std::pow(1 - d / 255.0, exponent))));
}

void Dither::row(const std::uint8_t* darkness, std::uint8_t* bits) {
    dots(darkness, 0, bits);
}

void Dither::greyRow(const std::uint8_t* grey, std::uint8_t* bits) {
    dots(grey, 255, bits);
}

// The value of paper is 0 in darkness and 255 in grey: a dot's darkness is its value XOR it.
void Dither::dots(const std::uint8_t* values, std::uint8_t paper, std::uint8_t* bits) {
    std::fill(bits, bits + (width_ + 7) / 8, 0);
    std::fill(next_.cells.begin() + next_.first, next_.cells.begin() + next_.end, 0);
    int* next = next_.cells.data();
    const int* below = below_.cells.data();
    int first = width_, last = -1;  // the grey dots of the row that give error below
    const int step = leftToRight_ ? 1 : -1;
    const auto ink = static_cast<std::uint8_t>(paper ^ 0xFF);
    int carried = 0;  // the error carried to the next dot of this row, in 1/16 steps
    for (int i = 0; i < width_; ++i) {
        int x = leftToRight_ ? i : width_ - 1 - i;
        if (values[x] == paper) {
            carried = 0;
            x = leftToRight_ ? runEndRight(values, paper, x, width_) : runEndLeft(values, paper, x);
            i = leftToRight_ ? x : width_ - 1 - x;
            if (i >= width_) break;
        }
        if (values[x] == ink) {  // a run of full ink, printed as it is
            carried = 0;
            if (leftToRight_) {
                const int end = runEndRight(values, ink, x, width_);
                setBits(bits, x, end);
                i = end - 1;
            } else {
                const int start = runEndLeft(values, ink, x) + 1;
                setBits(bits, start, x + 1);
                i = width_ - 1 - start;
            }
            continue;
        }
        const int tone = curve_[values[x] ^ paper];
        // Paper and full ink take no error and give none: the error of a grey edge dies at the
        // white around it, so text keeps clean edges and a clean background.
        if (tone == 0 || tone == 255) {
            if (tone == 255) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            carried = 0;
            continue;
        }
        const int wanted = 16 * tone + carried + below[x + 1];
        const bool black = wanted >= 16 * 128;
        if (black) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        const int error = wanted - (black ? 16 * 255 : 0);
        // 7/16 ahead, 3/16 below behind, 5/16 below, 1/16 below ahead.
        carried = error * 7 / 16;
        next[x + 1 - step] += error * 3 / 16;
        next[x + 1] += error * 5 / 16;
        next[x + 1 + step] += error / 16;
        first = std::min(first, x);
        last = std::max(last, x);
    }
    next_.first = first;
    next_.end = std::max(first, last + 3);
    std::swap(below_, next_);
    leftToRight_ = !leftToRight_;
}

}  // namespace glypho

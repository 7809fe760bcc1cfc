// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/dither.h"

#include <algorithm>
#include <cmath>

namespace glypho {

Dither::Dither(int width, double dotCells)
    : width_(width), below_(width + 2, 0), next_(width + 2, 0) {
    const double exponent = dotCells > 1 ? 1 / dotCells : 1;
    for (int d = 0; d < 256; ++d)
        curve_[d] =
            static_cast<std::uint8_t>(std::lround(255 * (1 - std::pow(1 - d / 255.0, exponent))));
}

void Dither::row(const std::uint8_t* darkness, std::uint8_t* bits) {
    std::fill(bits, bits + (width_ + 7) / 8, 0);
    std::fill(next_.begin(), next_.end(), 0);
    const int step = leftToRight_ ? 1 : -1;
    int carried = 0;  // the error carried to the next dot of this row, in 1/16 steps
    for (int i = 0; i < width_; ++i) {
        const int x = leftToRight_ ? i : width_ - 1 - i;
        const int wanted = 16 * curve_[darkness[x]] + carried + below_[x + 1];
        const bool black = wanted >= 16 * 128;
        if (black) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        const int error = wanted - (black ? 16 * 255 : 0);
        // 7/16 ahead, 3/16 below behind, 5/16 below, 1/16 below ahead.
        carried = error * 7 / 16;
        next_[x + 1 - step] += error * 3 / 16;
        next_[x + 1] += error * 5 / 16;
        next_[x + 1 + step] += error / 16;
    }
    std::swap(below_, next_);
    leftToRight_ = !leftToRight_;
}

}  // namespace glypho

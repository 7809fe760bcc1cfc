// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pcl_compression.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace glypho {
namespace {

// Mode 2 fixes both counts at 128: 7 bits of the control byte.
constexpr std::size_t kMostLiterals = 128;
// Both limits are 128 because the control byte holds a literal count less one as 0 to 127, and a
// repeat count as -1 to -127.
constexpr std::size_t kMostRepeats = 128;
// A run this long is repeated rather than sent literally.
constexpr std::size_t kShortestRun = 3;

// Mode 3 fixes the replacement count at 8 (3 bits) and the offset in the command byte at 31.
constexpr std::size_t kMostReplaced = 8;
constexpr std::size_t kOffsetGoesOn = 31;
constexpr std::size_t kOffsetByteGoesOn = 255;

// The cap at kMostRepeats lets the result fit one control byte: 130 equal bytes give 128, and the
// next call, 128 further on, gives 2.
std::size_t runAt(std::span<const std::uint8_t> row, std::size_t at) {
    std::size_t length = 1;
    while (at + length < row.size() && length < kMostRepeats && row[at + length] == row[at])
        ++length;
    return length;
}

// The first byte from `at` on where row and seed differ; row.size() when none does. Eight bytes
// at a time: a row at 600 dpi is most often its seed with a few bytes changed.
std::size_t firstChangeFrom(std::span<const std::uint8_t> row, std::span<const std::uint8_t> seed,
                            std::size_t at) {
    for (; at + 8 <= row.size(); at += 8) {
        std::uint64_t ours, theirs;
        std::memcpy(&ours, row.data() + at, 8);
        std::memcpy(&theirs, seed.data() + at, 8);
        if (ours != theirs) break;
    }
    while (at < row.size() && row[at] == seed[at]) ++at;
    return at;
}

}  // namespace

bool appendPackBits(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out,
                    std::size_t most) {
    const std::size_t start = out.size();
    std::size_t at = 0;
    while (at < row.size()) {
        if (out.size() - start > most) return false;
        std::size_t run = runAt(row, at);
        if (run >= kShortestRun) {
            out.push_back(static_cast<std::uint8_t>(257 - run));  // 1 - run as a signed byte
            out.push_back(row[at]);
            at += run;
            continue;
        }
        std::size_t end = at;
        while (end < row.size() && end - at < kMostLiterals && runAt(row, end) < kShortestRun)
            ++end;
        out.push_back(static_cast<std::uint8_t>(end - at - 1));
        out.insert(out.end(), row.data() + at, row.data() + end);
        at = end;
    }
    return out.size() - start <= most;
}

void appendDeltaRow(std::span<const std::uint8_t> row, std::span<const std::uint8_t> seed,
                    std::vector<std::uint8_t>& out) {
    std::size_t cursor = 0;
    std::size_t at = 0;
    while (true) {
        at = firstChangeFrom(row, seed, at);
        if (at == row.size()) return;
        std::size_t end = at;
        while (end < row.size() && end - at < kMostReplaced && row[end] != seed[end]) ++end;
        std::size_t offset = at - cursor;
        out.push_back(
            static_cast<std::uint8_t>((end - at - 1) << 5 | std::min(offset, kOffsetGoesOn)));
        if (offset >= kOffsetGoesOn) {
            for (offset -= kOffsetGoesOn; offset >= kOffsetByteGoesOn; offset -= kOffsetByteGoesOn)
                out.push_back(static_cast<std::uint8_t>(kOffsetByteGoesOn));
            out.push_back(static_cast<std::uint8_t>(offset));
        }
        // At most eight bytes: one at a time costs less than a copy of a range.
        for (std::size_t k = at; k < end; ++k) out.push_back(row[k]);
        cursor = end;
        at = end;
    }
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/line_merger.h"

#include <algorithm>

namespace glypho {

// Folds raster lines into fewer printed lines as they stream in. Each added line is mapped to its
// printed number; when that number changes, the pending line is handed out first, so a result
// comes one call late and the last one needs finish. Bits or sums are kept according to the depth,
// and the count tells whether a line is pending.
LineMerger::LineMerger(int fromDpi, int toDpi, const RasterPage& page)
    : fromDpi_(fromDpi), toDpi_(toDpi), bitsPerPixel_(page.bitsPerPixel), ink_(page.ink) {
    if (bitsPerPixel_ == 1)
        bits_.resize(static_cast<std::size_t>(page.bytesPerLine));
    else
        sums_.resize(static_cast<std::size_t>(page.bytesPerLine));
}

int LineMerger::lineOf(int y) const {
    return static_cast<int>(static_cast<long long>(y) * toDpi_ / fromDpi_);
}

std::optional<int> LineMerger::add(int y, std::span<const std::uint8_t> line,
                                   std::vector<std::uint8_t>& merged) {
    const int printed = lineOf(y);
    std::optional<int> completed;
    // Must come before take, which would mix the new line into the pending one.
    if (count_ > 0 && printed != current_) completed = complete(merged);
    current_ = printed;
    take(line);
    return completed;
}

std::optional<int> LineMerger::finish(std::vector<std::uint8_t>& merged) {
    if (count_ == 0) return std::nullopt;
    return complete(merged);
}

void LineMerger::take(std::span<const std::uint8_t> line) {
    const std::size_t size = std::min(line.size(), std::max(bits_.size(), sums_.size()));
    const bool first = count_++ == 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bitsPerPixel_ != 1) {
            sums_[i] = (first ? 0 : sums_[i]) + line[i];
        } else if (first) {
            bits_[i] = line[i];
        } else {
            // A black dot of either line: set bits are black (K) or white (W, SW).
            bits_[i] = ink_ == Ink::OneIsBlack ? bits_[i] | line[i] : bits_[i] & line[i];
        }
    }
}

int LineMerger::complete(std::vector<std::uint8_t>& merged) {
    if (bitsPerPixel_ == 1) {
        merged = bits_;
    } else {
        merged.resize(sums_.size());
        const unsigned count = static_cast<unsigned>(count_);
        std::transform(sums_.begin(), sums_.end(), merged.begin(), [count](unsigned sum) {
            // Half the count rounds to the nearest value: 10 and 11 give (21 + 1) / 2 = 11.
            return static_cast<std::uint8_t>((sum + count / 2) / count);
        });
    }
    // Makes the next take overwrite the old values instead of adding to them.
    count_ = 0;
    return current_;
}

RasterPage mergedPage(const RasterPage& page, int toDpi) {
    RasterPage merged = page;
    auto scaled = [&](int lines) {
        return static_cast<int>(static_cast<long long>(lines) * toDpi / page.yDpi);
    };
    merged.yDpi = toDpi;
    // Scales the last line's index, not the count: 11 lines from 240 to 216 give 9 + 1 = 10.
    merged.height = page.height > 0 ? scaled(page.height - 1) + 1 : 0;
    merged.originY = scaled(page.originY);
    return merged;
}

}  // namespace glypho

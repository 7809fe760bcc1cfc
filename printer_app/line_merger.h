// SPDX-License-Identifier: GPL-3.0-or-later
// Merges the lines of a raster into fewer lines, for a raster whose line pitch the printer does
// not have: Apple raster (URF) is square, so a phone sends 240x240 dpi to a printer of 240x216,
// or 360x360 to one of 360x180. Each printed line takes the raster lines that start in it: a
// black dot of any of them in 1-bit rasters, so that hairlines stay, and the mean of their
// values in grey and colour ones, so that tones stay.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "raster/raster_page.h"

namespace glypho {

class LineMerger {
public:
    /// Lines of fromDpi merged to toDpi (toDpi < fromDpi), of the page's depth, ink and bytes
    /// per line.
    LineMerger(int fromDpi, int toDpi, const RasterPage& page);

    /// Takes raster line y (lines come in order, each as long as the page's lines). When y
    /// starts a new printed line, the one before it is complete: its number, with its bytes in
    /// merged.
    std::optional<int> add(int y, std::span<const std::uint8_t> line,
                           std::vector<std::uint8_t>& merged);
    /// The last printed line, once the page's lines are all in: its number, with its bytes in
    /// merged; none when no line came.
    std::optional<int> finish(std::vector<std::uint8_t>& merged);

private:
    int lineOf(int y) const;
    void take(std::span<const std::uint8_t> line);
    int complete(std::vector<std::uint8_t>& merged);

    int fromDpi_;
    int toDpi_;
    int bitsPerPixel_;
    Ink ink_;
    int current_ = -1;                // the printed line being merged
    int count_ = 0;                   // raster lines in it so far
    std::vector<std::uint8_t> bits_;  // 1-bit: the union of their black dots
    std::vector<unsigned> sums_;      // grey and colour: the sums of their values
};

/// The page as printed at toDpi down: the same page with fewer, merged lines and its origin
/// moved with them.
RasterPage mergedPage(const RasterPage& page, int toDpi);

}  // namespace glypho

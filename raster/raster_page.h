// SPDX-License-Identifier: GPL-3.0-or-later
// One page of a 1-bit raster job as the printer application receives it (PWG or Apple raster,
// decoded to rows of packed bits), and the outcome of each step of printing it.
#pragma once

#include <optional>

#include "base/paper.h"

namespace glypho {

/// What a set bit of a raster line means. Device black rasters (the 1-bit "black" type of PWG
/// raster, colour space K) set a bit for a black dot; grey rasters (colour space SW) set it for
/// a white one. Of 8-bit and 24-bit lines, OneIsBlack counts up to full black (K, or CMY) and
/// OneIsWhite up to full white (W, SW, or RGB).
enum class Ink { OneIsBlack, OneIsWhite };

struct RasterPage {
    int width = 0;         // dots per line
    int height = 0;        // lines of the page
    int bytesPerLine = 0;  // bytes of each line as it arrives: at least (width + 7) / 8
    int bitsPerPixel = 1;  // 1 (black and white), 8 (grey) or 24 (colour: 3 bytes a dot)
    int xDpi = 0;          // dots per inch across
    int yDpi = 0;          // lines per inch down
    /// Where the printer's origin lies on the raster, in dots: the columns left of originX and
    /// the lines above originY fall outside what the printer reaches and are cut off, so that
    /// every other dot lands on the paper where the raster puts it.
    int originX = 0;
    int originY = 0;
    /// Lines of paper left blank below the printer's origin before the raster's first line is
    /// printed: a raster of the imageable area only starts that far down the logical page.
    int blankAbove = 0;
    Ink ink = Ink::OneIsBlack;
    /// The paper the job asks for, sent to the laser printer with the page; the dot-matrix
    /// printers print on what is loaded.
    std::optional<Paper> paper;
};

/// A page of the sizes and resolution a CUPS page header (cups_page_header2_t, as the CUPS
/// filter reads it and PAPPL hands it over) gives; the caller sets the rest. A template, so
/// that raster/ stays free of CUPS.
template <typename CupsPageHeader>
RasterPage sizedRasterPage(const CupsPageHeader& header) {
    RasterPage page;
    page.width = static_cast<int>(header.cupsWidth);
    page.height = static_cast<int>(header.cupsHeight);
    page.bytesPerLine = static_cast<int>(header.cupsBytesPerLine);
    page.bitsPerPixel = static_cast<int>(header.cupsBitsPerPixel);
    page.xDpi = static_cast<int>(header.HWResolution[0]);
    page.yDpi = static_cast<int>(header.HWResolution[1]);
    return page;
}

/// The outcome of a step: bad page and bad line tell damaged input apart from a device that
/// failed. After any failure the encoder refuses every later step with the same status.
enum class RasterStatus {
    Ok,
    BadPage,       // the page cannot be printed as described: depth, size, resolution
    BadLine,       // a line of the wrong length, out of order, or beyond the page
    BadOrder,      // a step out of its place: a line outside a page, a page inside a page
    OutputFailed,  // the device did not take the printer stream
};

/// A resolution that a format prints raster at.
struct RasterResolution {
    int xDpi;
    int yDpi;
};

}  // namespace glypho

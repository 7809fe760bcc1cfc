// SPDX-License-Identifier: GPL-3.0-or-later
// Raster pictures for the tests, and the raster printer streams turned back into dots by the
// preview's interpreters (one decoder per printer language): the dot-matrix bit-image passes
// and PCL raster graphics as glypho's raster jobs write them. What the preview cannot follow,
// and a dot printed twice, is an error (std::runtime_error).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "raster/raster_page.h"

namespace glypho {

/// A 1-bit picture, one string per dot row: '#' black, '.' white.
using Dots = std::vector<std::string>;

/// The line of a raster file or job: row's dots packed 8 to the byte, leftmost in bit 7, set for
/// black (or for white when oneIsWhite), padded with unset bits to bytesPerLine.
std::vector<std::uint8_t> packedLine(const std::string& row, int bytesPerLine,
                                     bool oneIsWhite = false);

/// The line of a grey (bitsPerPixel 8) or colour (24) raster: 0 for black and 255 for white in
/// every channel, or the reverse when oneIsBlack.
std::vector<std::uint8_t> toneLine(const std::string& row, int bitsPerPixel, int bytesPerLine,
                                   bool oneIsBlack);

/// The picture without its blank rows at the bottom and blank columns at the right, every row
/// as long as the longest: two pictures that print alike compare equal.
Dots trimmed(const Dots& dots);

/// The picture from column x and row y on.
Dots cutOff(const Dots& dots, int x, int y);

/// The raster columns of a page printed at printedDpi from a raster of rasterDpi across: raster
/// column x is the printed column under its left edge. The same page when the two are equal.
Dots rasterColumns(const Dots& printed, int printedDpi, int rasterDpi);

struct DotMatrixPages {
    std::vector<Dots> pages;  // row 0 at the top of the form, column 0 at the left margin
    int xDpi = 0;             // of the finest bit image; 0 when no pass was printed
    int passes = 0;
    int lineFeeds = 0;              // paper moves, by whatever spacing is in force
    int oneWayPasses = 0;           // passes printed with ESC U 1 in force
    bool neighbouringDots = false;  // a wire fired twice running where its mode forbids it
};

/// The stream as the preview reads it (its head told from the stream, on A4 paper), each
/// page's dots at the columns of its bit images and in rows unitsPerRow units of ESC J apart
/// (3 for 1/72 inch on the 9-pin head and 1/60 inch on the 24-pin one, 1 for 1/216 and 1/180);
/// a dot between them is an error.
DotMatrixPages decodeDotMatrix(const std::string& stream, int unitsPerRow = 3);

struct PclPages {
    std::vector<Dots> pages;  // row 0 at the top of the logical page
    int dpi = 0;
    int rowsSent = 0;
    int rowsSkipped = 0;
    std::set<int> modes;         // the compression modes that rows were sent in
    int resets = 0;              // ESC E
    std::vector<int> pageSizes;  // ESC & l # A, in order
};

/// A page for dots at the resolution and depth: its size and bytes per line from the picture,
/// one spare byte per line as PWG raster lines may have.
RasterPage pageFor(const Dots& dots, int xDpi, int yDpi, int bitsPerPixel = 1);

/// A picture of width x height with about one dot in three black, scattered by seed, and blank
/// stretches of rows (more than a dot-matrix band) between.
Dots scatteredDots(int width, int height, unsigned seed);

/// Prints the picture as a one-page raster job of format through the encoder, its lines packed
/// or, at 8 and 24 bits, as toneLine makes them, and gives back the printer stream; a step
/// that fails is a test failure (std::runtime_error).
std::string printPicture(PrinterFormat format, const Dots& dots, const RasterPage& page);

/// The stream as the preview reads it (on A4 paper), each page's dots at the raster's
/// resolution from the left edge of the logical page and the top of the sheet.
PclPages decodePcl(const std::string& stream);

}  // namespace glypho

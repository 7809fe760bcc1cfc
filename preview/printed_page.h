// SPDX-License-Identifier: GPL-3.0-or-later
// What an interpreter leaves of one sheet of paper, in the printer's own terms: the dots of a
// dot-matrix head, the 300 dpi raster of a laser printer, or characters of plain text. The page
// raster draws it at any resolution; the interpreters know nothing of pictures or files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/paper.h"

namespace glypho::preview {

using glypho::Paper;

struct PaperSize {
    double widthInches;
    double heightInches;
};

/// A4 is 210 x 297 mm, US letter 8.5 x 11 inches.
PaperSize paperSize(Paper paper);

/// The centre of a dot that a dot-matrix head printed, in 1/4320 inch from the paper's top left
/// corner (twice the 1/2160 inch grid that holds every step of the dot-matrix formats, so that
/// a centre between two grid lines stays exact).
struct Dot {
    int x;
    int y;
    bool operator==(const Dot&) const = default;
    auto operator<=>(const Dot&) const = default;
};
constexpr int kDotUnitsPerInch = 4320;

/// A raster of ink dots, one byte per dot (1 ink, 0 paper), at `dpi` dots per inch from the
/// paper's top left corner. Dots set outside it are lost, as off the paper.
struct Bitmap {
    int dpi = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;

    Bitmap() = default;
    Bitmap(int resolution, PaperSize paper);
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height) ink[std::size_t(y) * width + x] = 1;
    }
    bool at(int x, int y) const { return ink[std::size_t(y) * width + x] != 0; }
};

/// A character of plain text: its reference point (left end of the baseline) in 1/300 inch
/// from the paper's top left corner, the character as UTF-8.
struct PlacedCharacter {
    int x;
    int baseline;
    std::string utf8;
    bool operator==(const PlacedCharacter&) const = default;
};
constexpr int kTextUnitsPerInch = 300;
/// Text is drawn in a 12-point monospace font, whose characters fill cells of 1/10 inch.
constexpr double kTextPoints = 12.0;

struct PrintedPage {
    Paper paper = Paper::Letter;
    std::vector<Dot> dots;                    // dot matrix
    double dotDiameterInches = 0;             // of every dot on the page
    Bitmap bitmap;                            // laser; empty (dpi 0) when the page has none
    std::vector<PlacedCharacter> characters;  // text
};

/// Receives each page as soon as it is complete, in page order. A sink that cannot take a page
/// throws; the interpreter does not catch it.
using PageSink = std::function<void(PrintedPage&&)>;

}  // namespace glypho::preview

// SPDX-License-Identifier: GPL-3.0-or-later
// Grey to black dots: error diffusion (Floyd and Steinberg's weights, every other row right to
// left), after a tone curve that allows for the spread of each dot.
//
// A dot-matrix wire prints a round dot larger than its cell (a 24-pin dot of about 0.2 mm on a
// 1/180 inch grid covers about 1.6 cells), so a raster that asked for half its dots black
// would come out far darker than half grey. With a dot that covers g cells, a share f of black
// dots scattered over the paper leaves about (1 - f)^g of it white; the curve asks for the f
// that gives the wanted darkness. Error diffusion keeps edges where they are; paper and full
// ink neither take nor give error, so the grey edge of anti-aliased text leaves no stray dots
// in the white around it, and full black and full white stay exactly what they were.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace glypho {

class Dither {
public:
    /// width: dots per row. dotCells: the paper a dot covers, in cells of the raster grid; 1 or
    /// less for dots that do not spread beyond their cell (no tone curve).
    Dither(int width, double dotCells);

    /// Turns one row of darkness (0 paper, 255 black) into bits, 8 dots to the byte, leftmost in
    /// bit 7, 1 for black; the bits beyond width are left zero. Rows come top to bottom.
    void row(const std::uint8_t* darkness, std::uint8_t* bits);
    /// The same for a row of grey, counted up to white (0 black, 255 paper), as pages are drawn.
    void greyRow(const std::uint8_t* grey, std::uint8_t* bits);

private:
    void dots(const std::uint8_t* values, std::uint8_t paper, std::uint8_t* bits);

    int width_;
    bool leftToRight_ = true;
    std::array<std::uint8_t, 256> curve_;
    // The error carried to the row below, in 1/16 of a darkness step, with a cell spare at
    // either end so that the edges need no test; and the cells of each that may hold error,
    // [first, end): only those are cleared for the next use, as most rows are mostly paper.
    struct Errors {
        std::vector<int> cells;
        int first = 0;
        int end = 0;
    };
    Errors below_;
    Errors next_;
};

}  // namespace glypho

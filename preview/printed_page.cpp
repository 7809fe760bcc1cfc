// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/printed_page.h"

#include <cmath>

namespace glypho::preview {

// Gives a paper's size in inches and sizes a blank raster from it.
PaperSize paperSize(Paper paper) {
    if (paper == Paper::A4) return {210 / 25.4, 297 / 25.4};
    return {8.5, 11.0};
}

// A4 at 300 dpi comes to 2480.3 x 3507.9, rounded to 2480 x 3508 dots.
Bitmap::Bitmap(int resolution, PaperSize paper)
    : dpi(resolution),
      width(int(std::lround(paper.widthInches * resolution))),
      height(int(std::lround(paper.heightInches * resolution))),
      ink(std::size_t(width) * height, 0) {}

}  // namespace glypho::preview

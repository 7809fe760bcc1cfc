// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/printed_page.h"

#include <cmath>

namespace glypho::preview {

PaperSize paperSize(Paper paper) {
    const Sheet& sheet = sheetOf(paper);
    return {double(sheet.width) / kUnitsPerInch, double(sheet.length) / kUnitsPerInch};
}

// Sides round to the nearest dot, so A4's 3507.9 rows at 300 dpi become 3508; ink's size reads
// width and height, which must stay declared before it.
Bitmap::Bitmap(int resolution, PaperSize paper)
    : dpi(resolution),
      width(int(std::lround(paper.widthInches * resolution))),
      height(int(std::lround(paper.heightInches * resolution))),
      ink(std::size_t(width) * height, 0) {}

}  // namespace glypho::preview

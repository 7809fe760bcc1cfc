// SPDX-License-Identifier: GPL-3.0-or-later
// Where a laser printer in its reset state puts lines of text on a portrait sheet, at 300 dpi:
// the geometry that the PCL preview and the plain-text preview share.
#pragma once

#include "preview/printed_page.h"

namespace glypho::preview {

constexpr int kLaserDpi = 300;

struct LaserPage {
    int leftMargin;    // dots from the paper's left edge to the left end of a line
    int topMargin;     // dots from the paper's top edge to the top of the first line
    int lineHeight;    // dots from one line to the next
    int linesPerPage;  // a line feed past the last line ejects the page

    /// The dot row that the baseline of line `line` (0 is the first line of the page) sits on.
    int baseline(int line) const;
};

/// The reset state: 6 lines per inch, the top margin 1/2 inch, the text length the page length
/// less 1 inch (60 lines on letter, 64 on A4), and the left end of a line on the left edge of
/// the printer's logical page: 1/4 inch in from the edge of a letter sheet (2400 of its 2550
/// dots wide), 71 dots in on A4 (2338 of 2480).
LaserPage laserPage(Paper paper);

}  // namespace glypho::preview

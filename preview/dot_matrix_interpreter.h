// SPDX-License-Identifier: GPL-3.0-or-later
// Follows a dot-matrix printer stream (Epson ESC/P and IBM Proprinter, as far as glypho's
// EPSONLX, EPSONLQ and IBMPRO formats use them) and hands over the dots of each page.
//
// Format notes, positions kept in 1/2160 inch, which holds every step exactly: 240 dpi columns
// are 9 units, 120 dpi 18, 360 dpi 6, a 1/216 inch feed 10, a 1/180 inch one 12, a 9-pin dot
// row 30, a 24-pin dot row 12 (24-dot modes) or 36 (8-dot modes), a 1/8 inch line 270.
// - ESC @ resets: line spacing 1/6 inch, head at the left margin, printing in both directions.
// - ESC 0, ESC 1, ESC 2: line spacing 1/8, 7/72, 1/6 inch; ESC 3 n: n/216 inch on a 9-pin
//   head, n/180 on a 24-pin one; ESC J n feeds the paper by n of the same units at once.
// - CR returns the head to the left margin; LF advances the paper by the line spacing and
//   leaves the head where it is; FF advances to the top of the next page and returns the head.
// - HT moves to the next tab stop; the stops stay at their reset places, every 8 characters of
//   10 cpi (0.8 inch). A space moves the head 1/10 inch; ESC $ nL nH puts it (nL + 256 nH)/60
//   inch right of the left margin. NUL is ignored; ESC U n (one direction) changes no dot.
// - ESC K (60 dpi), ESC L (120), ESC Y (120), ESC Z (240), ESC * m, each with nL nH: nL + 256
//   nH columns of 8 dots, bit 7 on top, or in ESC * 32 to 40 (24-pin only) of 24 dots, three
//   bytes a column. At ESC Y, ESC Z and ESC * 2, 3 and 40 a wire cannot fire in two
//   neighbouring columns; the preview draws both dots and warns.
//   Dots that overlap simply ink the same paper, so an overprint adds to what is there.
// - The paper is continuous, a page as long as the sheet asked for, with no skip over the
//   perforation; the head prints 8 inches wide from the left edge, and dots beyond are lost.
#pragma once

#include <cstdint>
#include <vector>

#include "preview/printed_page.h"
#include "preview/stream_reader.h"

namespace glypho::preview {

enum class Head { NinePin, TwentyFourPin };

/// The diameter of a dot that the head prints, in inches.
double dotDiameter(Head head);

/// The unit of ESC 3 and ESC J in 1/2160 inch: 1/216 inch on a 9-pin head, 1/180 on a 24-pin
/// one.
int feedUnit(Head head);

/// What the stream did beyond its dots.
struct DotMatrixCounts {
    int passes = 0;        // bit images
    int oneWayPasses = 0;  // bit images printed with ESC U 1 in force
    int lineFeeds = 0;
    int columnsPerInch = 0;         // of the last bit image
    int columnUnits = 0;            // its column pitch, in 1/2160 inch
    int finestColumnUnits = 0;      // the finest column pitch of all bit images
    int rowUnits = 0;               // its dot row pitch, in 1/2160 inch
    bool neighbouringDots = false;  // a wire fired twice running where the mode forbids it
    int overprintedDots = 0;        // dots printed again where one already was
};

/// Hands each page of the stream to sink, blank pages included; returns the number of pages,
/// and what the stream did in counts when it is given. Throws StreamError at the first byte it
/// cannot follow.
int interpretDotMatrix(const std::vector<std::uint8_t>& bytes, Head head, Paper paper,
                       const PageSink& sink, Warnings& warnings, DotMatrixCounts* counts = nullptr);

}  // namespace glypho::preview

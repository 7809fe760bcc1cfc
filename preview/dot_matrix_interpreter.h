// SPDX-License-Identifier: GPL-3.0-or-later
// Follows a dot-matrix printer stream (Epson ESC/P and IBM Proprinter, as far as glypho's
// EPSONLX, EPSONLQ and IBMPRO formats use them) and hands over the dots of each page.
//
// Format notes, positions kept in 1/360 inch, which holds every step exactly: 120 dpi columns
// are 3 units, 90 dpi columns 4, a 9-pin dot row 5, a 24-pin dot row (8-dot mode) 6, a 1/8 inch
// line 45, a 7/72 inch line 35.
// - ESC @ resets: line spacing 1/6 inch, head at the left margin.
// - ESC 0, ESC 1, ESC 2: line spacing 1/8, 7/72, 1/6 inch.
// - CR returns the head to the left margin; LF advances the paper by the line spacing and
//   leaves the head where it is; FF advances to the top of the next page and returns the head.
// - HT moves to the next tab stop; the stops stay at their reset places, every 8 characters of
//   10 cpi (0.8 inch). NUL is ignored.
// - ESC K, ESC L, ESC Y, ESC * m, each with nL nH: nL + 256 nH columns of 8 dots, bit 7 on top.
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

/// Hands each page of the stream to sink, blank pages included; returns the number of pages.
/// Throws StreamError at the first byte it cannot follow.
int interpretDotMatrix(const std::vector<std::uint8_t>& bytes, Head head, Paper paper,
                       const PageSink& sink, Warnings& warnings);

}  // namespace glypho::preview

// SPDX-License-Identifier: GPL-3.0-or-later
// Follows a PCL printer stream (HP LaserJet, the bitmap soft fonts of PCL 5 and no more, as
// glypho's HPLASER format uses them) and hands over the 300 dpi raster of each page.
//
// Format notes (the page geometry is in laser_page.h):
// - ESC * c # D font ID; ESC ) s # W font header; ESC * c # E character code; ESC ( s # W
//   character descriptor and raster (format 4, class 1: rows top first, leftmost dot in bit 7,
//   each row rounded up to whole bytes); ESC * c # F font control; ESC ( # X primary font by ID;
//   ESC E reset.
// - A printable byte draws its glyph with the reference point on the cursor and the baseline:
//   the raster's top row lies top-offset dots above it, its left column left-offset dots right
//   of it. The cursor then moves by the font's pitch (fixed-pitch fonts) or the character's
//   delta X (proportional fonts), both in quarter dots.
// - CR returns to the left margin, LF moves down one line, FF ejects the page, and a line feed
//   past the last line of the page ejects it too. NUL is ignored.
// - ESC & l # A page size (counted, not followed: the preview's paper is the one asked for);
//   ESC & l 0 E top margin 0 and ESC * p 0 Y put raster row 0 at the top of the sheet; ESC * t
//   # R raster resolution; ESC * r # S width; ESC * r 0 A starts raster graphics at the left
//   edge of the logical page; ESC * b # M compression (0, 2 packbits, 3 delta row); ESC * b # W
//   a row of # bytes; ESC * b # Y skips # rows and blanks the seed row; ESC * r B or C ends
//   raster graphics. A row longer than the raster width is an error.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "preview/printed_page.h"
#include "preview/stream_reader.h"

namespace glypho::preview {

/// What the stream did beyond its dots.
struct PclCounts {
    int dpi = 0;  // of the last raster
    int rowsSent = 0;
    int rowsSkipped = 0;
    std::set<int> modes;         // the compression modes that rows were sent in
    int resets = 0;              // ESC E
    std::vector<int> pageSizes;  // ESC & l # A, in order
};

/// Hands each page of the stream to sink; returns the number of pages, and what the stream did
/// in counts when it is given. Throws StreamError at the first byte it cannot follow.
int interpretPcl(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink,
                 Warnings& warnings, PclCounts* counts = nullptr);

}  // namespace glypho::preview

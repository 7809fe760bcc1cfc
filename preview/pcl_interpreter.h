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
#pragma once

#include <cstdint>
#include <vector>

#include "preview/printed_page.h"
#include "preview/stream_reader.h"

namespace glypho::preview {

/// Hands each page of the stream to sink; returns the number of pages. Throws StreamError at
/// the first byte it cannot follow.
int interpretPcl(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink,
                 Warnings& warnings);

}  // namespace glypho::preview

// SPDX-License-Identifier: GPL-3.0-or-later
// Follows a TEXT stream of glypho (VISCII lines ended by CR LF, pages ended by FF) as a printer
// in its reset state prints it: 10 characters per inch, 6 lines per inch, on the lines of the
// laser page geometry (laser_page.h), and hands over the characters of each page.
//
// Format notes:
// - Every byte that VISCII gives a character prints it and moves one column (1/10 inch) right;
//   that is 20 to 7E, 80 to FF and the six VISCII letters among the control codes, 02, 05, 06,
//   14, 19 and 1E.
// - CR returns to the first column, LF moves down one line, FF ejects the page, and a line feed
//   past the last line of the page ejects it too. HT moves to the next multiple of 8 columns.
//   NUL is ignored; other control codes are not plain text and stop the preview.
#pragma once

#include <cstdint>
#include <vector>

#include "preview/printed_page.h"
#include "preview/stream_reader.h"

namespace glypho::preview {

/// Hands each page of the stream to sink; returns the number of pages. Throws StreamError at
/// the first byte it cannot follow, std::runtime_error when the C library cannot convert VISCII.
int interpretText(const std::vector<std::uint8_t>& bytes, Paper paper, const PageSink& sink);

}  // namespace glypho::preview

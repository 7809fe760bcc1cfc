// SPDX-License-Identifier: GPL-3.0-or-later
// The output device writer: opens the printer stream once per run, sends each document's start
// sequence, and writes text lines, blank lines, page ends and the document end. Every write goes
// through output/device_block and is checked at once; a failure ends the run with status 3.
#pragma once

#include <cstdint>
#include <string_view>

namespace glypho {

/// Starts a document: the first call of the run opens the device (and, for HPLASER, downloads
/// the soft font); the dot-matrix formats get their printer initialisation every time.
void beginDocumentOutput();

/// Writes one line of 1 to 255 characters: as text with CR LF (TEXT, HPLASER) or as graphics
/// passes (dot-matrix formats).
void writeTextLine(std::string_view line);

/// Writes count line ends, one block each, tested once after all of them; count comes back 0.
void writeBlankLines(std::int16_t& count);

/// Writes the page end, FF CR.
void endPage();

/// Writes the document end, FF.
void endDocumentOutput();

}  // namespace glypho

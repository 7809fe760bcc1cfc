// SPDX-License-Identifier: GPL-3.0-or-later
// The output device writer: opens the printer stream once per run, sends each document's start
// sequence, and writes text lines, blank lines, page ends and the document end. Every write is
// checked at once; a failure ends the run with status 3.
#pragma once

#include <cstddef>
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

/// One block write of exactly count bytes to the device, followed at once by checkDeviceWrite.
void writeDeviceBlock(const std::uint8_t* bytes, std::size_t count);
void writeDeviceBlock(std::string_view bytes);

/// Returns when the writes since the last test succeeded; otherwise reports (when verbose)
/// "Failure to write to outputdevice" and ends the run with status 3.
void checkDeviceWrite();

/// Resets the pending write status; for tests that start a new run in the same process.
void resetDeviceWriter();

}  // namespace glypho

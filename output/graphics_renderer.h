// SPDX-License-Identifier: GPL-3.0-or-later
// The dot-matrix bit-image renderer: draws a text line from the built-in 8x16 glyph table as two
// 8-dot graphics passes (upper and lower half), for EPSONLX, EPSONLQ and IBMPRO.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace glypho {

/// Writes the two passes of a line (upper dot rows, then lower) through writeDeviceBlock, behind
/// the active graphics prefix of the run, whose count bytes it sets, in the run's glyph set. A line holds at most 255
/// characters; anything beyond is not drawn. A failed write ends the run with status 3.
void renderGraphicsLine(std::string_view line);

/// The built-in command strings; the parser makes one prefix and one init active.
extern const std::array<std::uint8_t, 5> kNormalGraphicsPrefix;  // 09 1B 4C nL nH
extern const std::array<std::uint8_t, 5> kWideGraphicsPrefix;    // 1B 2A 06 nL nH
extern const std::array<std::uint8_t, 5> kEpsonLqPrinterInit;    // 1B 40 1B 30 0D
extern const std::array<std::uint8_t, 5> kEpsonLxPrinterInit;    // 1B 40 1B 31 0D

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The PC text-mode character set (code page 437) and the Unicode characters that show its
// glyphs on a terminal: box drawings, shade blocks, arrows and the pictures of control codes.
#pragma once

#include <cstdint>

namespace glypho {

/// The Unicode character that shows the glyph of a code-page-437 character.
char32_t unicodeOfCodePage437(std::uint8_t character);

/// The code-page-437 character whose glyph a Unicode character is; -1 when there is none.
/// Printable ASCII comes back as it is.
int codePage437OfUnicode(char32_t codePoint);

}  // namespace glypho

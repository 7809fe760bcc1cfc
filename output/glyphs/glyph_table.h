// SPDX-License-Identifier: GPL-3.0-or-later
// The dot-matrix glyph table: 8 by 16 dots for every character code, stored in the order in
// which the bit-image passes send it. The build compiles it from glyph_table.art beside this
// header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace glypho {

/// 256 entries of 16 bytes: 8 columns, left first, each the upper half (rows 0-7) then the lower
/// half (rows 8-15); bit 7 of a byte is its top dot.
extern const std::array<std::uint8_t, 4096> kGlyphTable;

/// The 8 bytes that one code sends in one pass, left column first.
using GlyphPassColumns = std::array<std::uint8_t, 8>;

/// The same dots laid out by pass: kGlyphPasses[pass][code] holds what code sends in pass (0
/// upper half, 1 lower half), so that the renderer puts down a character with one 8-byte copy.
extern const std::array<std::array<GlyphPassColumns, 256>, 2> kGlyphPasses;

/// The byte that code sends in column (0-7) of pass (0 upper half, 1 lower half).
inline std::uint8_t glyphByte(std::uint8_t code, int column, int pass) {
    return kGlyphTable[std::size_t{code} * 16 + column * 2 + pass];
}

}  // namespace glypho

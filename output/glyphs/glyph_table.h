// SPDX-License-Identifier: GPL-3.0-or-later
// The dot-matrix glyph table: 8 by 16 dots for every character code, stored in the order in
// which the bit-image passes send it; and the 9-pin glyphs, the same table with a few glyphs
// redrawn for a 9-pin print. The build compiles them from glyph_table.art and nine_pin.art
// beside this header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/run_settings.h"

namespace glypho {

/// 256 entries of 16 bytes: 8 columns, left first, each the upper half (rows 0-7) then the lower
/// half (rows 8-15); bit 7 of a byte is its top dot.
extern const std::array<std::uint8_t, 4096> kGlyphTable;

/// The 8 bytes that one code sends in one pass, left column first.
using GlyphPassColumns = std::array<std::uint8_t, 8>;

/// Dots laid out by pass: passes[pass][code] holds what code sends in pass (0 upper half, 1
/// lower half), so that the renderer puts down a character with one 8-byte copy.
using GlyphPasses = std::array<std::array<GlyphPassColumns, 256>, 2>;

/// The dots of kGlyphTable by pass: the DOS glyphs.
extern const GlyphPasses kGlyphPasses;

/// The 9-pin glyphs by pass: the DOS glyphs with those of nine_pin.art in their place.
extern const GlyphPasses kNinePinGlyphPasses;

/// The passes of a glyph set.
inline const GlyphPasses& glyphPasses(GlyphSet set) {
    return set == GlyphSet::NinePin ? kNinePinGlyphPasses : kGlyphPasses;
}

/// The byte that code sends in column (0-7) of pass (0 upper half, 1 lower half).
inline std::uint8_t glyphByte(std::uint8_t code, int column, int pass) {
    return kGlyphTable[std::size_t{code} * 16 + column * 2 + pass];
}

}  // namespace glypho

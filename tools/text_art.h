// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of glypho's glyph text art, the readable source of the built-in glyph table and of the
// laser soft font. The build-time compilers and the sheet drawer share it.
//
// The format, line by line:
//   # ...                      a comment; ignored anywhere
//   glyph 41 LATIN CAPITAL LETTER A
//                              starts a glyph: its code in two hex digits, then its name
//   left 0 top 27              optional, right after the glyph line: the raster's offsets
//                              (dots right of the reference point, dots above the baseline)
//   ..##....                   one raster row: '#' is a dot, '.' is no dot; all rows of a glyph
//                              have the same width
// A blank line, the next glyph line or the end of the file ends a glyph.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace glypho::tools {

struct ArtGlyph {
    int code = 0;
    std::string name;
    bool hasOffsets = false;
    int left = 0;
    int top = 0;
    std::vector<std::string> rows;  // '#' and '.' only
    int line = 0;                   // line of the glyph header, for messages

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int height() const { return static_cast<int>(rows.size()); }
    bool dot(int column, int row) const { return rows[row][column] == '#'; }
};

/// Reads every glyph of a text-art file. On a malformed line returns false and sets error to
/// "line N: what is wrong".
bool readTextArt(std::istream& in, std::vector<ArtGlyph>& glyphs, std::string& error);

}  // namespace glypho::tools

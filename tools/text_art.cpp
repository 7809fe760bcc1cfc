// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/text_art.h"

#include <sstream>

namespace glypho::tools {
namespace {

bool isRow(const std::string& line) {
    if (line.empty()) return false;
    for (char c : line)
        if (c != '#' && c != '.') return false;
    return true;
}

// Dropping '\r' lets files with CRLF line ends read the same, and trailing blanks don't count
// towards a row's width.
std::string trimmedRight(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace

// Appends each glyph to glyphs as its header line is read, so after a failure the glyphs read so
// far stay there and error names the line. Missing offsets or rows are not errors here; misfit in
// soft_font_compile tests for them.
bool readTextArt(std::istream& in, std::vector<ArtGlyph>& glyphs, std::string& error) {
    std::string raw;
    int lineNumber = 0;
    // Points into glyphs, where push_back may move the elements, so it is set again after each
    // one.
    ArtGlyph* current = nullptr;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = trimmedRight(raw);
        // A line of '#' alone is a raster row inside a glyph and a divider comment outside one.
        if (!line.empty() && line[0] == '#' && (!isRow(line) || current == nullptr)) continue;
        // A blank line ends the glyph: a later row of dots fails as text outside a glyph.
        if (line.empty()) {
            current = nullptr;
            continue;
        }
        if (line.rfind("glyph ", 0) == 0) {
            std::istringstream fields(line.substr(6));
            std::string code;
            fields >> code;
            // With exactly two hex digits, stoi below cannot throw; 1E gives 30.
            if (code.size() != 2 ||
                code.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
                return fail("glyph code must be two hex digits");
            ArtGlyph glyph;
            glyph.code = std::stoi(code, nullptr, 16);
            std::getline(fields >> std::ws, glyph.name);
            glyph.line = lineNumber;
            glyphs.push_back(glyph);
            current = &glyphs.back();
            continue;
        }
        if (current == nullptr) return fail("text outside a glyph");
        if (line.rfind("left ", 0) == 0) {
            if (!current->rows.empty()) return fail("offsets must come before the rows");
            std::istringstream fields(line);
            std::string leftWord, topWord;
            if (!(fields >> leftWord >> current->left >> topWord >> current->top) ||
                topWord != "top")
                return fail("expected: left <n> top <n>");
            // Tells offsets given as 0 from offsets not given.
            current->hasOffsets = true;
            continue;
        }
        if (!isRow(line)) return fail("a row holds only '#' and '.'");
        // The first row sets the width: after a row of 7, one of 6 fails.
        if (!current->rows.empty() && line.size() != current->rows.front().size())
            return fail("rows of one glyph must have the same width");
        current->rows.push_back(line);
    }
    return true;
}

}  // namespace glypho::tools

// SPDX-License-Identifier: GPL-3.0-or-later
// glyph_table_compiler: turns the dot-matrix glyph table's text art into the C++ source of the
// 4096-byte constant table, and of the same dots laid out by pass, which the bit-image renderer
// sends from; and the 9-pin glyphs' art, which redraws a few of those glyphs, into a second pass
// layout: the table with those glyphs in place of their counterparts.
//
// Table layout, which is the bit order of the printers' 8-dot bit-image commands:
//   - 256 entries of 16 bytes, in code order;
//   - an entry is 8 columns, left column first, each column two bytes: the upper half (rows 0-7)
//     first, then the lower half (rows 8-15);
//   - in each byte bit 7 is the topmost of its 8 dots.
// So the byte of code c, column k and pass p (0 upper, 1 lower) is at c * 16 + k * 2 + p.
// The pass layouts (kGlyphPasses, and kNinePinGlyphPasses for the 9-pin glyphs) hold the bytes
// as [p][c][k]: the 8 bytes of one code in one pass lie together, in the order a pass sends them.
//
// Usage: glyph_table_compiler GLYPHS.art NINE_PIN.art OUTPUT.cpp
// GLYPHS.art must hold each code 00 to FF exactly once, 8 dots wide and 16 high, without offsets;
// NINE_PIN.art any codes at most once each, drawn alike, each different from its counterpart.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/text_art.h"

namespace {

using glypho::tools::ArtGlyph;

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

using Table = std::array<std::uint8_t, 4096>;

std::string hexCode(int code) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", code);
    return hex;
}

// Each code at most once, 8 dots wide and 16 high, without offsets; with every code when whole.
bool checkGlyphs(const std::vector<ArtGlyph>& glyphs, bool whole, std::string& error) {
    std::array<const ArtGlyph*, 256> byCode{};
    for (const ArtGlyph& glyph : glyphs) {
        std::string where = "line " + std::to_string(glyph.line) + ": ";
        if (byCode[glyph.code] != nullptr) {
            error =
                where + "code already drawn at line " + std::to_string(byCode[glyph.code]->line);
            return false;
        }
        if (glyph.hasOffsets) {
            error = where + "dot-matrix glyphs have no offsets";
            return false;
        }
        if (glyph.width() != kGlyphWidth || glyph.height() != kGlyphHeight) {
            error = where + "a glyph is 8 dots wide and 16 high";
            return false;
        }
        byCode[glyph.code] = &glyph;
    }
    for (int code = 0; whole && code < 256; ++code) {
        if (byCode[code] == nullptr) {
            error = "no glyph for code " + hexCode(code);
            return false;
        }
    }
    return true;
}

bool readGlyphs(const char* path, bool whole, std::vector<ArtGlyph>& glyphs) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot open\n";
        return false;
    }
    std::string error;
    if (!glypho::tools::readTextArt(in, glyphs, error) || !checkGlyphs(glyphs, whole, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

// Draws the glyphs into table, each over its code's whole entry.
void drawGlyphs(const std::vector<ArtGlyph>& glyphs, Table& table) {
    for (const ArtGlyph& glyph : glyphs) {
        std::fill_n(table.begin() + glyph.code * 16, 16, std::uint8_t{0});
        for (int column = 0; column < kGlyphWidth; ++column) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                if (!glyph.dot(column, row)) continue;
                int pass = row / 8;
                table[glyph.code * 16 + column * 2 + pass] |= std::uint8_t(0x80 >> (row % 8));
            }
        }
    }
}

// A 9-pin glyph drawn as its counterpart is would change nothing: it is a mistake in the art.
bool checkRedrawn(const std::vector<ArtGlyph>& redrawn, const Table& table, const Table& ninePin,
                  const char* path) {
    for (const ArtGlyph& glyph : redrawn) {
        if (std::equal(table.begin() + glyph.code * 16, table.begin() + glyph.code * 16 + 16,
                       ninePin.begin() + glyph.code * 16)) {
            std::cerr << path << ": line " << glyph.line << ": code " << hexCode(glyph.code)
                      << " is drawn as in the glyph table\n";
            return false;
        }
    }
    return true;
}

void writePasses(std::ostream& out, const char* name, const Table& table) {
    char text[128];
    out << "const std::array<std::array<GlyphPassColumns, 256>, 2> " << name << "{{\n";
    for (int pass = 0; pass < 2; ++pass) {
        out << (pass == 0 ? "    {{  // upper half, rows 0-7\n"
                          : "    {{  // lower half, rows 8-15\n");
        for (int code = 0; code < 256; ++code) {
            out << "        {";
            for (int column = 0; column < kGlyphWidth; ++column) {
                std::snprintf(text, sizeof text, "0x%02X%s", table[code * 16 + column * 2 + pass],
                              column < kGlyphWidth - 1 ? ", " : "");
                out << text;
            }
            std::snprintf(text, sizeof text, "},  // %02X\n", code);
            out << text;
        }
        out << "    }},\n";
    }
    out << "}};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: glyph_table_compiler GLYPHS.art NINE_PIN.art OUTPUT.cpp\n";
        return 2;
    }
    std::vector<ArtGlyph> glyphs, redrawn;
    if (!readGlyphs(argv[1], true, glyphs) || !readGlyphs(argv[2], false, redrawn)) return 1;
    Table table{};
    drawGlyphs(glyphs, table);
    Table ninePin = table;
    drawGlyphs(redrawn, ninePin);
    if (!checkRedrawn(redrawn, table, ninePin, argv[2])) return 1;

    std::ofstream out(argv[3]);
    out << "// Generated by glyph_table_compiler from glyph_table.art and nine_pin.art; do not "
           "edit.\n"
           "// SPDX-License-Identifier: GPL-3.0-or-later\n"
           "#include \"output/glyphs/glyph_table.h\"\n\n"
           "namespace glypho {\n\n"
           "const std::array<std::uint8_t, 4096> kGlyphTable{\n";
    char text[128];
    for (int code = 0; code < 256; ++code) {
        out << "    ";
        for (int i = 0; i < 16; ++i) {
            std::snprintf(text, sizeof text, "0x%02X,%s", table[code * 16 + i], i < 15 ? " " : "");
            out << text;
        }
        std::snprintf(text, sizeof text, "  // %02X\n", code);
        out << text;
    }
    out << "};\n\n";
    writePasses(out, "kGlyphPasses", table);
    writePasses(out, "kNinePinGlyphPasses", ninePin);
    out << "}  // namespace glypho\n";
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot write\n";
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// soft_font_compile: turns the laser soft font's text art into the PCL byte stream that
// the printer receives between the two font-ID commands.
//   soft_font_compile ART STREAM
// The stream is the font header command with its 26 bytes, then for every character in code
// order a character code command and a descriptor-and-data command with the 16-byte descriptor
// and the raster. Every glyph must lie inside the 25 x 50 cell around the baseline 42 dots below
// its top, and the file must hold exactly the VISCII characters, in code order.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/text_art.h"

namespace {

using glypho::tools::ArtGlyph;

constexpr int kCellWidth = 25;
constexpr int kCellHeight = 50;
constexpr int kBaseline = 42;  // dots from the top of the cell down to the baseline
constexpr int kDescent = kCellHeight - kBaseline;
constexpr int kAdvanceQuarterDots = 4 * kCellWidth;

// Descriptor size 64; bitmap; 8-bit font; style 0; baseline 42; cell 25 x 50; portrait; fixed
// pitch; symbol set 8U (277); pitch 100 and height 200 quarter-dots; x-height 0; normal width;
// upright; medium; typeface 3 (Courier).
constexpr unsigned char kFontHeader[26] = {0x00, 0x40, 0x00, 0x02, 0x00, 0x00, 0x00, 0x2A, 0x00,
                                           0x19, 0x00, 0x32, 0x00, 0x00, 0x01, 0x15, 0x00, 0x64,
                                           0x00, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03};

// The VISCII letters among the control codes, then 20 to FF.
std::vector<int> fontCodes() {
    std::vector<int> codes = {0x02, 0x05, 0x06, 0x14, 0x19, 0x1E};
    for (int code = 0x20; code <= 0xFF; ++code) codes.push_back(code);
    return codes;
}

void put16(std::string& out, int value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// Returns an empty text when the glyph fits the cell, else what is wrong.
std::string misfit(const ArtGlyph& glyph) {
    if (!glyph.hasOffsets) return "no 'left L top T' line";
    if (glyph.width() < 1 || glyph.height() < 1) return "no raster rows";
    if (glyph.left < 0 || glyph.left + glyph.width() > kCellWidth)
        return "left + width must lie within 0..25";
    if (glyph.top > kBaseline) return "top must be at most 42";
    if (glyph.top - glyph.height() < -kDescent) return "top - height must be at least -8";
    return "";
}

// ESC * c code E, then ESC ( s count W with the descriptor and the raster.
std::string glyphDownload(const ArtGlyph& glyph) {
    int rowBytes = (glyph.width() + 7) / 8;
    std::string data;
    data += '\x04';  // format: LaserJet family
    data += '\x00';  // no continuation
    data += '\x0E';  // 14 more descriptor bytes
    data += '\x01';  // class: uncompressed bitmap
    data += '\x00';  // portrait
    data += '\x00';
    put16(data, glyph.left);
    put16(data, glyph.top);
    put16(data, glyph.width());
    put16(data, glyph.height());
    put16(data, kAdvanceQuarterDots);
    for (int row = 0; row < glyph.height(); ++row) {
        for (int byte = 0; byte < rowBytes; ++byte) {
            unsigned value = 0;
            for (int bit = 0; bit < 8; ++bit) {
                int column = byte * 8 + bit;
                if (column < glyph.width() && glyph.dot(column, row)) value |= 0x80u >> bit;
            }
            data += static_cast<char>(value);
        }
    }
    return "\x1B*c" + std::to_string(glyph.code) + "E" + "\x1B(s" + std::to_string(data.size()) +
           "W" + data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soft_font_compile ART STREAM\n";
        return 1;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "soft_font_compile: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<ArtGlyph> glyphs;
    std::string error;
    if (!glypho::tools::readTextArt(in, glyphs, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::vector<int> codes = fontCodes();
    if (glyphs.size() != codes.size()) {
        std::cerr << argv[1] << ": " << glyphs.size() << " glyphs, the font needs " << codes.size()
                  << "\n";
        return 1;
    }
    std::string stream = "\x1B)s26W" + std::string(reinterpret_cast<const char*>(kFontHeader), 26);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const ArtGlyph& glyph = glyphs[i];
        if (glyph.code != codes[i]) {
            std::cerr << argv[1] << ": line " << glyph.line << ": glyph " << std::hex << glyph.code
                      << " out of place; expected " << codes[i] << "\n";
            return 1;
        }
        std::string wrong = misfit(glyph);
        if (!wrong.empty()) {
            std::cerr << argv[1] << ": line " << glyph.line << ": " << wrong << "\n";
            return 1;
        }
        stream += glyphDownload(glyph);
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << stream;
    out.close();
    if (!out) {
        std::cerr << "soft_font_compile: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

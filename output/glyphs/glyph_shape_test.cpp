// SPDX-License-Identifier: GPL-3.0-or-later
// Legibility checks over the built glyph table, in the two prints it makes. EPSONLQ prints all
// 16 rows of a glyph on 16 dot lines. EPSONLX and IBMPRO advance the paper 7/72 inch per pass
// of 8 dots of 1/72 inch, so row 7 (the last of the upper pass) and row 8 (the first of the
// lower pass) land on one dot line: their print is the glyph with rows 7 and 8 OR-ed.
#include "tools/glyph_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "output/glyphs/glyph_table.h"
#include "tools/text_art.h"

namespace glypho {
namespace {

using tools::DotImage;

constexpr int kMergedRow = 7;  // rows 7 and 8 share a dot line on a 9-pin printer

DotImage print24(int code) {
    DotImage image(8, 16);
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 16; ++row)
            image.set(column, row, glyphByte(code, column, row / 8) & (0x80 >> row % 8));
    return image;
}

DotImage print9(int code) {
    return tools::withRowsMerged(print24(code), kMergedRow);
}

std::string hex(int code) {
    const char* digits = "0123456789ABCDEF";
    return std::string("code ") + digits[code >> 4] + digits[code & 15];
}

std::map<int, std::string> glyphNames() {
    std::ifstream in(GLYPH_TABLE_ART);
    std::vector<tools::ArtGlyph> glyphs;
    std::string error;
    EXPECT_TRUE(tools::readTextArt(in, glyphs, error)) << error;
    std::map<int, std::string> names;
    for (const tools::ArtGlyph& glyph : glyphs) names[glyph.code] = glyph.name;
    return names;
}

bool isAsciiLetterOrDigit(int code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
           (code >= 'a' && code <= 'z');
}

// The VISCII letters: 80 to FF and six of the control codes.
bool isVietnameseLetter(int code, const std::string& name) {
    return (code >= 0x80 || code < 0x20) && name.rfind("LATIN ", 0) == 0;
}

TEST(GlyphShapeTest, NinePinPrintKeepsEveryCounterAndEveryStroke) {
    for (int code = 0; code < 256; ++code) {
        DotImage full = print24(code), merged = print9(code);
        EXPECT_EQ(tools::counterCount(merged), tools::counterCount(full))
            << "counters of " << hex(code) << " in the 9-pin print:\n"
            << tools::asArt(merged);
        EXPECT_EQ(tools::inkComponents(merged).size(), tools::inkComponents(full).size())
            << "strokes of " << hex(code) << " in the 9-pin print:\n"
            << tools::asArt(merged);
    }
}

// Letters and digits of ASCII differ in at least 3 dots in both prints, so that no single dot
// (nor the merging of two rows) tells them apart; every Vietnamese letter differs from every
// other letter in at least 2, the size of the smallest mark.
TEST(GlyphShapeTest, LettersAndDigitsStayApartInBothPrints) {
    std::vector<int> letters;
    for (const auto& [code, name] : glyphNames()) {
        if (isAsciiLetterOrDigit(code) || isVietnameseLetter(code, name)) letters.push_back(code);
    }
    ASSERT_EQ(letters.size(), 62u + 134u);
    for (bool nine : {false, true}) {
        std::vector<DotImage> images;
        for (int code : letters) images.push_back(nine ? print9(code) : print24(code));
        for (std::size_t i = 0; i < letters.size(); ++i)
            for (std::size_t j = i + 1; j < letters.size(); ++j) {
                bool bothAscii =
                    isAsciiLetterOrDigit(letters[i]) && isAsciiLetterOrDigit(letters[j]);
                EXPECT_GE(tools::dotsApart(images[i], images[j]), bothAscii ? 3 : 2)
                    << (nine ? "9-pin" : "24-pin") << " print of " << hex(letters[i]) << " and "
                    << hex(letters[j]);
            }
    }
}

// The marks a Vietnamese letter's name gives it; a horn grows out of the letter and a stroke
// crosses it, so neither stands apart.
int marksNamed(const std::string& name) {
    int marks = 0;
    for (const char* mark :
         {"ACUTE", "GRAVE", "HOOK ABOVE", "TILDE", "CIRCUMFLEX", "BREVE", "DOT BELOW"})
        if (name.find(mark) != std::string::npos) ++marks;
    return marks;
}

// Each mark is a stroke of its own, at least one white dot (diagonals included) away from the
// letter, and a white row or column away from the other mark. The exceptions: 02 and C1, whose
// column words are fixed, and the capitals with a tilde over a breve or circumflex, where the
// four rows above the letter cannot hold two marks and two white rows.
TEST(GlyphShapeTest, EveryMarkStandsApartFromItsLetterAndTheOtherMark) {
    const std::set<int> touching = {0x02, 0xC1, 0x05, 0x06, 0x8D, 0x92};
    int checked = 0;
    for (const auto& [code, name] : glyphNames()) {
        if (!isVietnameseLetter(code, name) || touching.count(code)) continue;
        SCOPED_TRACE(name);
        bool capital = name.find("CAPITAL") != std::string::npos;
        char letter = name[name.find("LETTER ") + 7];
        int base = capital ? letter : letter - 'A' + 'a';
        int strokes = static_cast<int>(tools::inkComponents(print24(base)).size());
        bool markAbove = marksNamed(name) > (name.find("DOT BELOW") != std::string::npos);
        if (base == 'i' && markAbove) --strokes;  // the tone takes the place of the dot of i
        std::vector<tools::DotSet> parts = tools::inkComponents(print24(code));
        EXPECT_EQ(parts.size(), strokes + marksNamed(name)) << tools::asArt(print24(code));
        // The letter is its largest stroke; every other one is a mark (or the dot of i).
        std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
            return tools::dotCount(a) > tools::dotCount(b);
        });
        for (std::size_t i = 1; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_GE(tools::whiteLinesBetween(tools::boundingBox(parts[i]),
                                                   tools::boundingBox(parts[j])),
                          1)
                    << "marks touch:\n"
                    << tools::asArt(print24(code));
        ++checked;
    }
    EXPECT_EQ(checked, 134 - static_cast<int>(touching.size()));
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/glyphs/glyph_table.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/text_art.h"

namespace glypho {
namespace {

// Column words, left column first: the high byte is the upper pass (rows 0-7), bit 15 row 0.
std::array<std::uint16_t, 8> columnWords(int code) {
    // Each word is the upper byte shifted up by 8 with the lower byte beneath it: column 1 of A
    // holds 03 and F0, which gives 0x03F0. Codes must lie in 0-255, because glyphByte takes a
    // single byte.
    std::array<std::uint16_t, 8> words{};
    for (int column = 0; column < 8; ++column)
        words[column] = static_cast<std::uint16_t>(glyphByte(code, column, 0) << 8 |
                                                   glyphByte(code, column, 1));
    return words;
}

// Bit r set when row r holds a dot in any column.
unsigned rowsUsed(int code) {
    unsigned rows = 0;
    // The bit order turns around here: a column word has row 0 in bit 15, the result has it in bit
    // 0. The word 0x03F0 has bits 9 down to 4 set, so it adds rows 6 to 11.
    for (std::uint16_t word : columnWords(code))
        for (int row = 0; row < 16; ++row)
            if (word >> (15 - row) & 1) rows |= 1u << row;
    return rows;
}

// Both ends count, so rowRange(4, 11) is 0x0FF0.
unsigned rowRange(int first, int last) {
    unsigned rows = 0;
    for (int row = first; row <= last; ++row) rows |= 1u << row;
    return rows;
}

// The dots of one code in the given rows, for comparing letters with their base letters.
std::array<std::uint16_t, 8> rowsOf(int code, unsigned rows) {
    std::array<std::uint16_t, 8> words = columnWords(code);
    // Turns the row set back into column-word order, where row r is 0x8000 >> r. Rows 4-12 arrive
    // as 0x1FF0 and become the mask 0x0FF8.
    std::uint16_t mask = 0;
    for (int row = 0; row < 16; ++row)
        if (rows >> row & 1) mask |= static_cast<std::uint16_t>(0x8000 >> row);
    for (std::uint16_t& word : words) word &= mask;
    return words;
}

// The words are written out by hand, so a changed dot or a swapped half shows up here. C1 repeats
// the A of 41 with extra dots in the rows above it, and 5F is one dot per column in row 13
// (0x0004).
TEST(GlyphTableTest, TellingEntriesComeOutColumnWordForColumnWord) {
    using Words = std::array<std::uint16_t, 8>;
    const Words blank{};
    struct Case {
        int code;
        Words words;
    } cases[] = {
        {0x00, blank},
        {0x20, blank},
        {0x30, {0x0000, 0x07E0, 0x0FF0, 0x08D0, 0x0990, 0x0B10, 0x0FF0, 0x07E0}},
        {0x41, {0x0000, 0x03F0, 0x07F0, 0x0C80, 0x0C80, 0x07F0, 0x03F0, 0x0000}},
        {0x5F, {0x0004, 0x0004, 0x0004, 0x0004, 0x0004, 0x0004, 0x0004, 0x0004}},
        {0xC1, {0x0000, 0x13F0, 0x37F0, 0x6C80, 0x4C80, 0x07F0, 0x03F0, 0x0000}},
        {0x02, {0x0000, 0x23F0, 0x17F0, 0x9C80, 0xBC80, 0xD7F0, 0x23F0, 0x0000}},
        {0x1E, {0x0000, 0x0E00, 0x0F10, 0x01F4, 0x01F4, 0x0F10, 0x0E00, 0x0000}},
    };
    for (const Case& c : cases) EXPECT_EQ(columnWords(c.code), c.words) << "code " << c.code;

    // Reads the array directly, without glyphByte, so the stored order itself is held: upper byte,
    // then lower byte, column after column.
    const std::uint8_t capitalA[16] = {0x00, 0x00, 0x03, 0xF0, 0x07, 0xF0, 0x0C, 0x80,
                                       0x0C, 0x80, 0x07, 0xF0, 0x03, 0xF0, 0x00, 0x00};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(kGlyphTable[0x41 * 16 + i], capitalA[i]) << i;
}

// The renderer copies from kGlyphPasses while the tests take their expectations from glyphByte, so
// the two tables must agree in all 4096 bytes. ASSERT stops at the first difference instead of
// reporting thousands.
TEST(GlyphTableTest, PassLayoutHoldsTheTableBytesOfEachPass) {
    for (int pass = 0; pass < 2; ++pass)
        for (int code = 0; code < 256; ++code)
            for (int column = 0; column < 8; ++column)
                ASSERT_EQ(kGlyphPasses[pass][code][column], glyphByte(code, column, pass))
                    << "code " << code << ", column " << column << ", pass " << pass;
}

// Comparing the two conditions checks both directions: a stray dot in 00 or 20 fails, and so does
// any other code without dots.
TEST(GlyphTableTest, OnlyNullAndSpaceAreBlank) {
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(rowsUsed(code) == 0, code == 0x00 || code == 0x20) << "code " << code;
}

TEST(GlyphTableTest, AsciiLettersAndDigitsKeepToTheirRows) {
    // Masking with ~capitalRows leaves just the rows outside 4-11, so a result of 0 means that
    // nothing sticks out.
    const unsigned capitalRows = rowRange(4, 11);
    for (int code = '0'; code <= '9'; ++code)
        EXPECT_EQ(rowsUsed(code) & ~capitalRows, 0u) << char(code);
    for (int code = 'A'; code <= 'Z'; ++code)
        EXPECT_EQ(rowsUsed(code) & ~capitalRows, 0u) << char(code);
    // Letters with neither ascender nor descender. The rest get rows 4-13, whichever way they
    // reach.
    const std::string bodyOnly = "acemnorsuvwxz";
    for (int code = 'a'; code <= 'z'; ++code) {
        unsigned allowed =
            bodyOnly.find(char(code)) != std::string::npos ? rowRange(6, 11) : rowRange(4, 13);
        EXPECT_EQ(rowsUsed(code) & ~allowed, 0u) << char(code);
        // The row limits alone would accept an empty or raised letter; this asks for at least one
        // dot in rows 10-11.
        EXPECT_TRUE(rowsUsed(code) & rowRange(10, 11)) << char(code) << " stands on the baseline";
    }
}

// The Vietnamese letters as the art names them, read from the art itself.
struct Letter {
    int code;
    std::string name;
};

// A function that returns a value cannot use ASSERT, so a failed read is only recorded here and
// the letters found so far are returned. The totals checked by the callers catch a short list.
std::vector<Letter> vietnameseLetters() {
    std::ifstream in(GLYPH_TABLE_ART);
    std::vector<tools::ArtGlyph> glyphs;
    std::string error;
    EXPECT_TRUE(tools::readTextArt(in, glyphs, error)) << error;
    std::vector<Letter> letters;
    // Six letters sit among the control codes; with the 128 codes from 0x80 up they make the 134
    // that the tests expect.
    const std::set<int> letterControls = {0x02, 0x05, 0x06, 0x14, 0x19, 0x1E};
    for (const tools::ArtGlyph& glyph : glyphs)
        if (glyph.code >= 0x80 || letterControls.count(glyph.code))
            letters.push_back({glyph.code, glyph.name});
    return letters;
}

bool has(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

TEST(GlyphTableTest, VietnameseLettersAreTheirBaseLetterWithMarksInTheMarkRows) {
    std::vector<Letter> letters = vietnameseLetters();
    ASSERT_EQ(letters.size(), 134u);
    int dotsBelow = 0;
    for (const Letter& letter : letters) {
        SCOPED_TRACE(letter.name);
        ASSERT_TRUE(has(letter.name, "LATIN CAPITAL LETTER ") ||
                    has(letter.name, "LATIN SMALL LETTER "));
        bool capital = has(letter.name, "CAPITAL");
        std::size_t at = letter.name.find("LETTER ") + 7;
        char baseLetter = letter.name[at];
        int base = capital ? baseLetter : baseLetter - 'A' + 'a';
        unsigned rows = rowsUsed(letter.code);
        EXPECT_EQ(rows & rowRange(14, 15), 0u);

        bool markAbove = false;
        for (const char* mark : {"ACUTE", "GRAVE", "HOOK", "TILDE", "CIRCUMFLEX", "BREVE"})
            markAbove |= has(letter.name, mark);
        if (has(letter.name, "STROKE")) continue;  // đ and Đ: a bar across the letter itself
        // Bodies stay as drawn; a horn grows out of the top right, so the rows it reaches are
        // left out of the comparison.
        bool horn = has(letter.name, "HORN");
        // A capital under a tilde and a breve or circumflex is a row shorter, rows 5-11, to
        // leave the two marks room; the tail of y ends a row higher over its dot below.
        bool shortCapital = capital && has(letter.name, "TILDE") &&
                            (has(letter.name, "BREVE") || has(letter.name, "CIRCUMFLEX"));
        if (shortCapital) {
            EXPECT_EQ(rows & rowRange(4, 12), rowRange(5, 11)) << "a row shorter";
        } else {
            bool tailOverDot = base == 'y' && has(letter.name, "DOT BELOW");
            unsigned body = capital ? rowRange(horn ? 5 : 4, 12)
                                    : rowRange(horn ? 7 : 5, tailOverDot ? 11 : 12);
            EXPECT_EQ(rowsOf(letter.code, body), rowsOf(base, body))
                << "body differs from its base";
        }
        // Rows 0-3 hold marks only: capitals begin in row 4, and so do the ascender and the dot
        // of i.
        bool marked = rows & rowRange(0, 3);
        if (markAbove || !horn) {
            EXPECT_EQ(marked, markAbove) << "marks above";
        }
        if (has(letter.name, "DOT BELOW")) {
            ++dotsBelow;
            EXPECT_TRUE(rows & (1u << 13)) << "dot below in row 13";
        }
    }
    EXPECT_EQ(dotsBelow, 24);
}

TEST(GlyphTableTest, EveryLetterIsToldApartFromEveryOther) {
    std::map<std::array<std::uint16_t, 8>, int> seen;
    std::vector<int> codes;
    for (const Letter& letter : vietnameseLetters()) codes.push_back(letter.code);
    for (int code = 'A'; code <= 'Z'; ++code) codes.push_back(code);
    for (int code = 'a'; code <= 'z'; ++code) codes.push_back(code);
    for (int code : codes) {
        // The picture is the key. emplace leaves an existing entry in place, so on a clash where
        // points to the earlier code and the message can name both.
        auto [where, added] = seen.emplace(columnWords(code), code);
        EXPECT_TRUE(added) << "codes " << code << " and " << where->second << " look the same";
    }
    EXPECT_EQ(seen.size(), 134u + 52u);
}

}  // namespace
}  // namespace glypho

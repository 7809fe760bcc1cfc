// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/text_art.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace glypho::tools {
namespace {

// Runs the text-art reader on short in-memory samples and on the two built-in glyph files,
// checking both the parsed glyphs and the exact error messages. This helper wraps a string in a
// stream, so a sample can be written inline; the built-in files go to the reader directly.
// Messages are compared whole, so rewording one in the reader means changing the table of cases
// too.
bool read(const std::string& art, std::vector<ArtGlyph>& glyphs, std::string& error) {
    std::istringstream in(art);
    return readTextArt(in, glyphs, error);
}

TEST(TextArt, ReadsGlyphsWithOffsetsAndSkipsComments) {
    std::vector<ArtGlyph> glyphs;
    std::string error;
    ASSERT_TRUE(
        read("# a comment\n########\nglyph 41 LATIN CAPITAL LETTER A\nleft 0 top 2\n"
             ".#.\n###  \n\nglyph 2e FULL STOP\n#\n",
             glyphs, error))
        << error;
    // Must stop the test on a wrong count, since the checks below index both glyphs.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].code, 0x41);
    EXPECT_EQ(glyphs[0].name, "LATIN CAPITAL LETTER A");
    EXPECT_TRUE(glyphs[0].hasOffsets);
    EXPECT_EQ(glyphs[0].top, 2);
    EXPECT_EQ(glyphs[0].rows, (std::vector<std::string>{".#.", "###"}));
    EXPECT_EQ(glyphs[1].code, 0x2E);
    EXPECT_FALSE(glyphs[1].hasOffsets);
}

TEST(TextArt, NamesTheLineOfAMalformedGlyph) {
    struct {
        std::string art;
        std::string error;
    } cases[] = {
        {"glyph 4 X\n", "line 1: glyph code must be two hex digits"},
        {"..#\n", "line 1: text outside a glyph"},
        {"glyph 41 A\n.#\n.#.\n", "line 3: rows of one glyph must have the same width"},
        {"glyph 41 A\n.x\n", "line 2: a row holds only '#' and '.'"},
        {"glyph 41 A\n.#\nleft 1 top 2\n", "line 3: offsets must come before the rows"},
    };
    for (const auto& c : cases) {
        std::vector<ArtGlyph> glyphs;
        std::string error;
        EXPECT_FALSE(read(c.art, glyphs, error)) << c.art;
        EXPECT_EQ(error, c.error) << c.art;
    }
}

// Both built-in glyph sets put each VISCII letter at its VISCII 1.1 code (the system's iconv
// table): A0 is O with tilde and D5 a with dot below, the reverse of VISCII 1.0.
TEST(TextArt, BuiltInGlyphsStandAtTheirVisciiCodes) {
    const std::map<int, std::string> letters = {
        {0x02, "LATIN CAPITAL LETTER A WITH BREVE AND HOOK ABOVE"},
        {0x05, "LATIN CAPITAL LETTER A WITH BREVE AND TILDE"},
        {0x06, "LATIN CAPITAL LETTER A WITH CIRCUMFLEX AND TILDE"},
        {0x14, "LATIN CAPITAL LETTER Y WITH HOOK ABOVE"},
        {0x19, "LATIN CAPITAL LETTER Y WITH TILDE"},
        {0x1E, "LATIN CAPITAL LETTER Y WITH DOT BELOW"},
        {0x80, "LATIN CAPITAL LETTER A WITH DOT BELOW"},
        {0x9D, "LATIN CAPITAL LETTER U WITH TILDE"},
        {0xA0, "LATIN CAPITAL LETTER O WITH TILDE"},
        {0xB4, "LATIN CAPITAL LETTER O WITH HORN"},
        {0xC1, "LATIN CAPITAL LETTER A WITH ACUTE"},
        {0xD5, "LATIN SMALL LETTER A WITH DOT BELOW"},
        {0xDF, "LATIN SMALL LETTER U WITH HORN"},
        {0xF0, "LATIN SMALL LETTER D WITH STROKE"},
        {0xFF, "LATIN CAPITAL LETTER U WITH HORN AND TILDE"},
    };
    for (const char* file : {"/output/glyphs/glyph_table.art", "/output/font/viscii_font.txt"}) {
        std::ifstream in(std::string(GLYPHO_SOURCE_DIR) + file);
        ASSERT_TRUE(in) << file;
        std::vector<ArtGlyph> glyphs;
        std::string error;
        ASSERT_TRUE(readTextArt(in, glyphs, error)) << file << ": " << error;
        // If a code occurs twice, the later glyph's name wins.
        std::map<int, std::string> names;
        for (const ArtGlyph& glyph : glyphs) names[glyph.code] = glyph.name;
        // A missing code makes names[code] an empty string, which fails the comparison. The
        // message prints the code in decimal, so A0 shows as 160.
        for (const auto& [code, name] : letters)
            EXPECT_EQ(names[code], name) << file << " " << code;
    }
}

}  // namespace
}  // namespace glypho::tools

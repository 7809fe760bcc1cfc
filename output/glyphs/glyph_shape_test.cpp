// SPDX-License-Identifier: GPL-3.0-or-later
// Legibility checks over the built glyph table, in the two prints it makes. EPSONLQ prints all
// 16 rows of a glyph on 16 dot lines. EPSONLX and IBMPRO advance the paper 7/72 inch per pass
// of 8 dots of 1/72 inch, so row 7 (the last of the upper pass) and row 8 (the first of the
// lower pass) land on one dot line: their print is the glyph with rows 7 and 8 OR-ed. The 9-pin
// glyphs, which the front ends send to those printers, are checked in that print.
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

DotImage print24(int code, GlyphSet set = GlyphSet::Dos) {
    DotImage image(8, 16);
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 16; ++row)
            image.set(column, row, glyphPasses(set)[row / 8][code][column] & (0x80 >> row % 8));
    return image;
}

DotImage print9(int code, GlyphSet set = GlyphSet::Dos) {
    return tools::withRowsMerged(print24(code, set), kMergedRow);
}

// The prints that paper shows: both of the DOS glyphs, and the 9-pin glyphs' 9-pin print.
struct Print {
    const char* name;
    GlyphSet set;
    bool nine;
    DotImage of(int code) const { return nine ? print9(code, set) : print24(code, set); }
};
const Print kPrints[] = {{"24-pin print", GlyphSet::Dos, false},
                         {"9-pin print", GlyphSet::Dos, true},
                         {"9-pin print of the 9-pin glyphs", GlyphSet::NinePin, true}};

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
    for (GlyphSet set : {GlyphSet::Dos, GlyphSet::NinePin})
        for (int code = 0; code < 256; ++code) {
            DotImage full = print24(code, set), merged = print9(code, set);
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
    for (const Print& print : kPrints) {
        std::vector<DotImage> images;
        for (int code : letters) images.push_back(print.of(code));
        for (std::size_t i = 0; i < letters.size(); ++i)
            for (std::size_t j = i + 1; j < letters.size(); ++j) {
                bool bothAscii =
                    isAsciiLetterOrDigit(letters[i]) && isAsciiLetterOrDigit(letters[j]);
                EXPECT_GE(tools::dotsApart(images[i], images[j]), bothAscii ? 3 : 2)
                    << print.name << " of " << hex(letters[i]) << " and " << hex(letters[j]);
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

// The strokes of a print: the letter (the largest) first, then the marks (and the dot of i)
// from the top down.
std::vector<tools::DotSet> letterThenMarks(const DotImage& print) {
    std::vector<tools::DotSet> parts = tools::inkComponents(print);
    std::sort(parts.begin(), parts.end(),
              [](const auto& a, const auto& b) { return tools::dotCount(a) > tools::dotCount(b); });
    if (!parts.empty())
        std::sort(parts.begin() + 1, parts.end(), [](const auto& a, const auto& b) {
            return tools::boundingBox(a).top < tools::boundingBox(b).top;
        });
    return parts;
}

// Each mark is a stroke of its own, at least one white dot (diagonals included) away from the
// letter, and a white row or column away from the other mark. 02 and C1, whose column words are
// fixed, are left out; over a capital a tilde and the breve or circumflex under it have only
// four rows, so they stand a white dot apart but not a whole row or column.
TEST(GlyphShapeTest, EveryMarkStandsApartFromItsLetterAndTheOtherMark) {
    const std::set<int> fixed = {0x02, 0xC1};
    const std::set<int> tildeOverCapitalMark = {0x05, 0x06, 0x8D, 0x92};
    int checked = 0;
    for (const auto& [code, name] : glyphNames()) {
        if (!isVietnameseLetter(code, name) || fixed.count(code)) continue;
        SCOPED_TRACE(name);
        bool capital = name.find("CAPITAL") != std::string::npos;
        char letter = name[name.find("LETTER ") + 7];
        int base = capital ? letter : letter - 'A' + 'a';
        int strokes = static_cast<int>(tools::inkComponents(print24(base)).size());
        bool markAbove = marksNamed(name) > (name.find("DOT BELOW") != std::string::npos);
        if (base == 'i' && markAbove) --strokes;  // the tone takes the place of the dot of i
        std::vector<tools::DotSet> parts = letterThenMarks(print24(code));
        EXPECT_EQ(parts.size(), strokes + marksNamed(name)) << tools::asArt(print24(code));
        ++checked;
        if (tildeOverCapitalMark.count(code)) continue;
        for (std::size_t i = 1; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_GE(tools::whiteLinesBetween(tools::boundingBox(parts[i]),
                                                   tools::boundingBox(parts[j])),
                          1)
                    << "marks touch:\n"
                    << tools::asArt(print24(code));
    }
    EXPECT_EQ(checked, 134 - static_cast<int>(fixed.size()));
}

// An acute with a circumflex is the highest mark and steeper than a tilde's rise: taller than
// wide.
std::string acuteStandsSteepAboveCircumflex(const DotImage& print) {
    std::vector<tools::DotSet> parts = letterThenMarks(print);
    if (parts.size() != 3) return "not a letter with two marks";
    tools::DotBox acute = tools::boundingBox(parts[1]), circumflex = tools::boundingBox(parts[2]);
    if (acute.bottom - acute.top <= acute.right - acute.left) return "the acute is not steep";
    if (acute.top >= circumflex.top) return "the acute is not above the circumflex";
    return "";
}

// Two marks over a capital stand a white row above it and enclose no white between them.
std::string marksStandClearOfTheirCapital(const DotImage& print) {
    std::vector<tools::DotSet> parts = letterThenMarks(print);
    if (parts.size() != 3) return "the marks are not strokes of their own";
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (tools::boundingBox(parts[i]).bottom + 1 >= tools::boundingBox(parts[0]).top)
            return "a mark stands less than a white row above the letter";
    if (tools::counterCount(print) != tools::counterCount(parts[0]))
        return "the marks close a ring";
    return "";
}

// A dot below lies under every dot of its letter, never beside a descender.
std::string dotBelowLiesUnderItsLetter(const DotImage& print) {
    std::vector<tools::DotSet> parts = letterThenMarks(print);
    if (parts.size() < 2) return "no dot below";
    if (tools::boundingBox(parts.back()).top <= tools::boundingBox(parts[0]).bottom)
        return "the dot below shares a row with its letter";
    return "";
}

// A stroke crosses an ascender below its top: the top row of ink is narrower than the row of
// the bar under it.
std::string barCrossesTheAscender(const DotImage& print) {
    tools::DotBox box = tools::boundingBox(print);
    auto width = [&](int row) {
        int dots = 0;
        for (int x = 0; x < print.width; ++x) dots += print.dot(x, row);
        return dots;
    };
    if (width(box.top) >= width(box.top + 1)) return "the bar caps the ascender";
    return "";
}

// Shapes that paper has shown to mislead a reader, each checked in both prints.
TEST(GlyphShapeTest, PrintsAvoidTheShapesThatMisleadOnPaper) {
    struct Case {
        const char* fault;
        std::vector<int> codes;
        std::string (*check)(const DotImage&);
    } const cases[] = {
        {"an acute beside a circumflex reads as a tilde (Ấ as Ã)",
         {0x84, 0x8A, 0x8F, 0xA4, 0xAA, 0xAF},
         acuteStandsSteepAboveCircumflex},
        {"a tilde over a capital's breve or circumflex makes one blob with it (Ẵ as Å)",
         {0x05, 0x06, 0x8D, 0x92},
         marksStandClearOfTheirCapital},
        {"a dot below beside the tail of y reads as a forked tail",
         {0x1E, 0xDC, 0x80, 0xF8},
         dotBelowLiesUnderItsLetter},
        {"the bar of d with stroke caps the ascender like a T", {0xF0}, barCrossesTheAscender},
    };
    for (const Case& c : cases)
        for (int code : c.codes)
            for (const Print& print : kPrints) {
                DotImage image = print.of(code);
                EXPECT_EQ(c.check(image), "")
                    << c.fault << ": " << hex(code) << " in the " << print.name << ":\n"
                    << tools::asArt(image);
            }
}

// A zero's counter is one white area, as an O's is, not two as an 8's; a dot stands free inside
// it, which an O does not have.
std::string zeroHoldsAFreeDot(const DotImage& print) {
    if (tools::counterCount(print) != 1) return "the counter is cut in two";
    std::vector<tools::DotSet> parts = letterThenMarks(print);
    if (parts.size() != 2) return "no dot of its own inside the zero";
    tools::DotBox ring = tools::boundingBox(parts[0]), dot = tools::boundingBox(parts[1]);
    if (dot.top <= ring.top || dot.bottom >= ring.bottom || dot.left <= ring.left ||
        dot.right >= ring.right)
        return "the dot is not inside the zero";
    return "";
}

// The 9-pin glyphs in the print they are drawn for.
TEST(GlyphShapeTest, NinePinGlyphsAvoidTheShapesThatMisleadOnPaper) {
    struct Case {
        const char* fault;
        int code;
        std::string (*check)(const DotImage&);
    } const cases[] = {
        {"a slash across rows 7 and 8 prints as a bar: 0 reads as 8, 2026 as 2826", 0x30,
         zeroHoldsAFreeDot},
    };
    for (const Case& c : cases) {
        DotImage print = print9(c.code, GlyphSet::NinePin);
        EXPECT_EQ(c.check(print), "") << c.fault << ": " << hex(c.code) << ":\n"
                                      << tools::asArt(print);
    }
}

}  // namespace
}  // namespace glypho

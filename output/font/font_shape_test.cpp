// SPDX-License-Identifier: GPL-3.0-or-later
// Legibility checks over the laser soft font as the printer receives it: every Vietnamese letter
// drawn in its 25 x 50 cell, baseline on row 42, compared with the plain letter of its family
// (the same letter and case, with or without horn: A for Ắ and Ạ, Ơ for Ớ and Ợ).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "testing/soft_font_stream.h"
#include "tools/glyph_shape.h"
#include "tools/text_art.h"

namespace glypho {
namespace {

using tools::DotBox;
using tools::DotImage;
using tools::DotSet;

// Letters under marks keep the height of their family's plain letter to within this many rows
// (1/300 inch each).
constexpr int kCapHeightTolerance = 1;

struct Glyph {
    int code = 0;
    std::string name;
    DotImage cell;
    std::vector<DotSet> parts;  // its 8-connected strokes, the largest (the letter) first

    DotSet letter() const { return parts.front(); }
    std::vector<DotSet> marks() const { return {parts.begin() + 1, parts.end()}; }
};

std::map<int, Glyph> sentGlyphs() {
    std::map<int, std::string> names;
    std::ifstream in(SOFT_FONT_ART);
    std::vector<tools::ArtGlyph> art;
    std::string error;
    EXPECT_TRUE(tools::readTextArt(in, art, error)) << error;
    for (const tools::ArtGlyph& glyph : art) names[glyph.code] = glyph.name;

    std::map<int, Glyph> glyphs;
    for (const Download& download : parseFont(sentFont())) {
        std::string cell = download.inCell();
        std::vector<std::string> rows;
        for (int row = 0; row < 50; ++row) rows.push_back(cell.substr(row * 25, 25));
        Glyph glyph{download.code, names[download.code], DotImage::fromRows(rows), {}};
        glyph.parts = tools::inkComponents(glyph.cell);
        std::stable_sort(glyph.parts.begin(), glyph.parts.end(), [](const auto& a, const auto& b) {
            return tools::dotCount(a) > tools::dotCount(b);
        });
        glyphs[glyph.code] = glyph;
    }
    return glyphs;
}

bool named(const Glyph& glyph, const char* word) {
    return glyph.name.find(word) != std::string::npos;
}

bool isVietnameseLetter(const Glyph& glyph) {
    return (glyph.code >= 0x80 || glyph.code < 0x20) && named(glyph, "LATIN ");
}

// Letter, case and horn: the family a letter shares with its plain form.
using Family = std::tuple<char, bool, bool>;
Family familyOf(const Glyph& glyph) {
    return {glyph.name[glyph.name.find("LETTER ") + 7], named(glyph, "CAPITAL"),
            named(glyph, "HORN")};
}

// The plain letter of every family: A, a, Ơ, ư and so on.
std::map<Family, int> plainLetters(const std::map<int, Glyph>& glyphs) {
    std::map<Family, int> plain;
    for (const auto& [code, glyph] : glyphs) {
        if (!named(glyph, "LATIN ")) continue;
        std::size_t with = glyph.name.find(" WITH ");
        if (with == std::string::npos || glyph.name.substr(with) == " WITH HORN")
            plain[familyOf(glyph)] = code;
    }
    return plain;
}

int marksNamed(const Glyph& glyph) {
    int marks = 0;
    for (const char* mark :
         {"ACUTE", "GRAVE", "HOOK ABOVE", "TILDE", "CIRCUMFLEX", "BREVE", "DOT BELOW"})
        marks += named(glyph, mark);
    return marks;
}

TEST(FontShapeTest, EveryMarkStandsApartFromItsLetterAndTheOtherMark) {
    std::map<int, Glyph> glyphs = sentGlyphs();
    std::map<Family, int> plain = plainLetters(glyphs);
    int checked = 0;
    for (const auto& [code, glyph] : glyphs) {
        if (!isVietnameseLetter(glyph)) continue;
        SCOPED_TRACE(glyph.name);
        const Glyph& base = glyphs.at(plain.at(familyOf(glyph)));
        int strokes = static_cast<int>(base.parts.size());
        bool markAbove = marksNamed(glyph) > named(glyph, "DOT BELOW");
        if (std::get<0>(familyOf(glyph)) == 'I' && !std::get<1>(familyOf(glyph)) && markAbove)
            --strokes;  // the tone takes the place of the dot of i
        EXPECT_EQ(glyph.parts.size(), strokes + marksNamed(glyph)) << tools::asArt(glyph.cell);
        std::vector<DotSet> marks = glyph.marks();
        for (std::size_t i = 0; i < marks.size(); ++i)
            for (std::size_t j = i + 1; j < marks.size(); ++j)
                EXPECT_GE(tools::whiteLinesBetween(tools::boundingBox(marks[i]),
                                                   tools::boundingBox(marks[j])),
                          1)
                    << "marks touch:\n"
                    << tools::asArt(glyph.cell);
        ++checked;
    }
    EXPECT_EQ(checked, 134);
}

// The dot below of a letter that has one: its lowest mark.
DotSet dotBelow(const Glyph& glyph) {
    std::vector<DotSet> marks = glyph.marks();
    return *std::max_element(marks.begin(), marks.end(), [](const DotSet& a, const DotSet& b) {
        return tools::boundingBox(a).top < tools::boundingBox(b).top;
    });
}

// A dot below stands under its letter with at least one white row between them, in the dot's
// columns and the column on either side (for y: beside the tail), and at one height in each
// family.
TEST(FontShapeTest, DotsBelowStandClearAtOneHeightPerFamily) {
    std::map<Family, std::map<int, int>> dotTops;  // family, code, top row of the dot
    for (const auto& [code, glyph] : sentGlyphs()) {
        if (!isVietnameseLetter(glyph) || !named(glyph, "DOT BELOW")) continue;
        SCOPED_TRACE(glyph.name);
        ASSERT_FALSE(glyph.marks().empty()) << tools::asArt(glyph.cell);
        DotBox dot = tools::boundingBox(dotBelow(glyph));
        DotSet letter = glyph.letter();
        for (int y = dot.top - 1; y <= dot.bottom; ++y)
            for (int x = std::max(dot.left - 1, 0); x <= std::min(dot.right + 1, 24); ++x)
                EXPECT_FALSE(letter.dot(x, y))
                    << "the letter reaches the dot below at row " << y << ":\n"
                    << tools::asArt(glyph.cell);
        dotTops[familyOf(glyph)][code] = dot.top;
    }
    for (const auto& [family, tops] : dotTops)
        for (const auto& [code, top] : tops)
            EXPECT_EQ(top, tops.begin()->second)
                << "dot below of code " << code << " against code " << tops.begin()->first;
}

TEST(FontShapeTest, LettersUnderMarksKeepTheirFamilysHeight) {
    std::map<int, Glyph> glyphs = sentGlyphs();
    std::map<Family, int> plain = plainLetters(glyphs);
    for (const auto& [code, glyph] : glyphs) {
        if (!isVietnameseLetter(glyph)) continue;
        SCOPED_TRACE(glyph.name);
        DotBox letter = tools::boundingBox(glyph.letter());
        DotBox base = tools::boundingBox(glyphs.at(plain.at(familyOf(glyph))).letter());
        EXPECT_NEAR(letter.top, base.top, kCapHeightTolerance) << tools::asArt(glyph.cell);
        EXPECT_NEAR(letter.bottom, base.bottom, kCapHeightTolerance);
    }
}

// A marked letter is its plain letter, dot for dot and in the same place, so that it prints
// with the same weight; only đ and Đ, whose bar crosses the letter, differ.
TEST(FontShapeTest, MarkedLettersAreTheirPlainLetterDotForDot) {
    std::map<int, Glyph> glyphs = sentGlyphs();
    std::map<Family, int> plain = plainLetters(glyphs);
    for (const auto& [code, glyph] : glyphs) {
        if (!isVietnameseLetter(glyph) || named(glyph, "STROKE")) continue;
        const Glyph& base = glyphs.at(plain.at(familyOf(glyph)));
        EXPECT_EQ(glyph.letter(), base.letter())
            << glyph.name << " (" << tools::dotCount(glyph.letter()) << " dots) against "
            << base.name << " (" << tools::dotCount(base.letter()) << " dots):\n"
            << tools::asArt(glyph.cell);
    }
}

// The breve or circumflex that carries an acute, grave or hook ends on one row in each family
// (Ấ Ầ Ẩ; ố ồ ổ; ...), the fixed Ẳ left out.
TEST(FontShapeTest, MarksUnderAToneStandAtOneHeightPerFamily) {
    std::map<std::pair<Family, std::string>, std::map<int, int>> bottoms;
    for (const auto& [code, glyph] : sentGlyphs()) {
        if (!isVietnameseLetter(glyph) || code == 0x02 ||
            !(named(glyph, "ACUTE") || named(glyph, "GRAVE") || named(glyph, "HOOK ABOVE")))
            continue;
        for (const char* mark : {"CIRCUMFLEX", "BREVE"}) {
            if (!named(glyph, mark)) continue;
            std::vector<DotSet> marks = glyph.marks();
            ASSERT_EQ(marks.size(), 2u) << glyph.name;
            // The breve or circumflex is the wider of the two marks.
            auto width = [](const DotSet& set) {
                DotBox box = tools::boundingBox(set);
                return box.right - box.left;
            };
            const DotSet& wide = width(marks[0]) > width(marks[1]) ? marks[0] : marks[1];
            bottoms[{familyOf(glyph), mark}][code] = tools::boundingBox(wide).bottom;
        }
    }
    for (const auto& [family, rows] : bottoms)
        for (const auto& [code, bottom] : rows)
            EXPECT_EQ(bottom, rows.begin()->second)
                << family.second << " of code " << code << " against code " << rows.begin()->first;
}

// Lines are 50 dots apart (6 lines per inch): the lowest ink of a line and the highest of the
// next leave white rows between them, two under a dot below, so that a g or a dot below never
// touches the marks of the line under it. Only the fixed Ẳ reaches the top row of its cell.
TEST(FontShapeTest, LinesKeepWhiteRowsBetweenThem) {
    std::map<int, Glyph> glyphs = sentGlyphs();
    int highest = 50, lowest = -1, lowestDotBelow = -1;
    for (const auto& [code, glyph] : glyphs) {
        DotBox box = tools::boundingBox(glyph.cell);
        if (box.top < 0) continue;  // the space
        if (code != 0x02) highest = std::min(highest, box.top);
        lowest = std::max(lowest, box.bottom);
        if (isVietnameseLetter(glyph) && named(glyph, "DOT BELOW"))
            lowestDotBelow = std::max(lowestDotBelow, tools::boundingBox(dotBelow(glyph)).bottom);
    }
    struct {
        const char* above;
        int bottom;
        int whiteRows;
    } const cases[] = {{"any glyph", lowest, 1}, {"a dot below", lowestDotBelow, 2}};
    for (const auto& c : cases)
        EXPECT_GE(50 + highest - c.bottom - 1, c.whiteRows)
            << c.above << " reaches row " << c.bottom << ", the next line's ink row " << highest;
}

}  // namespace
}  // namespace glypho

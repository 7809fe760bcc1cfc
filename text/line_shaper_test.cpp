// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/line_shaper.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Runs short VISCII texts through a fresh LineShaper and compares the exact bytes that come out.
// Two tables of cases, one for line ends, tabs and wrapping and one for full pages, go through
// shapeWhole, which calls shape once and then finish, so that a last line without a line end is
// written too. The other tests look at the replacement count and at text handed over in two
// pieces.
std::string shapeWhole(PageLayout layout, std::string_view text,
                       std::uint64_t* replaced = nullptr) {
    LineShaper shaper(layout);
    std::string out;
    shaper.shape(text, out);
    shaper.finish(out);
    if (replaced != nullptr) *replaced = shaper.replaced();
    return out;
}

// The views point into string literals, which outlive the tables. Built without a length, a view
// ends at the first zero byte, so a case that needs one must give its length.
struct ShapeCase {
    const char* what;
    PageLayout layout;
    std::string_view text;
    std::string_view document;
};

constexpr PageLayout kWide{};
constexpr PageLayout kTen{.columns = 10};

// "12345678" already stands on a tab stop, so the tab after it adds a full 8 spaces. With 10
// columns "hello worl" fills the line; the break goes back to the space after "hello", which is
// dropped. Literals are split after \x0C because a following B or C would be read as another hex
// digit.
const ShapeCase kLineCases[] = {
    {"LF, CR LF and CR are line ends", kWide, "A\nB\r\nC\rD", "A\r\nB\r\nC\r\nD\r\n"},
    {"empty lines stay", kWide, "A\n\n\r\n\rB\n", "A\r\n\r\n\r\n\r\nB\r\n"},
    {"CR CR is two line ends", kWide, "A\r\rB", "A\r\n\r\nB\r\n"},
    {"tabs reach the next stop of 8", kWide, "a\tb\n12345678\tc",
     "a       b\r\n12345678        c\r\n"},
    {"a tab stop beyond the line ends it", kTen, "123456789\tX", "123456789\r\nX\r\n"},
    {"wrapped at the last space", kTen, "hello world again", "hello\r\nworld\r\nagain\r\n"},
    {"a space at the full line is the break", kTen, "abcdefghij klm", "abcdefghij\r\nklm\r\n"},
    {"cut where the line has no space", {.columns = 4}, "abcdefghij", "abcd\r\nefgh\r\nij\r\n"},
    {"a space in column 1 is no break", {.columns = 4}, " abcdef", " abc\r\ndef\r\n"},
    {"a form feed ends line and page", kWide,
     "A\x0C"
     "B\n\x0C"
     "C\x0C",
     "A\r\n\x0C"
     "B\r\n\x0C"
     "C\r\n\x0C"},
};

TEST(LineShaper, LineEndsTabsAndWrapping) {
    for (const auto& c : kLineCases) EXPECT_EQ(shapeWhole(c.layout, c.text), c.document) << c.what;
}

// A page of 4 line feeds: a printed line takes 2, a blank line 1.
constexpr PageLayout kFourFeeds{.columns = 255, .lineFeeds = 4, .feedsPerTextLine = 2};

// In "A, blank, B, C" the first page has used 2 + 1 = 3 feeds; B needs 2 more, which passes 4, so
// the form feed comes before B. It is written only when something follows the full page.
const ShapeCase kPageCases[] = {
    {"the third line begins a page", kFourFeeds, "A\nB\nC\n",
     "A\r\nB\r\n\x0C"
     "C\r\n"},
    {"blank lines take one feed", kFourFeeds, "A\n\nB\nC",
     "A\r\n\r\n\x0C"
     "B\r\nC\r\n"},
    {"a line of one space is blank", kFourFeeds, "A\n \n\nB",
     "A\r\n \r\n\r\n\x0C"
     "B\r\n"},
    {"a full page at the end gets no page end", kFourFeeds, "A\nB\n", "A\r\nB\r\n"},
    {"a form feed after a full page ends it once", kFourFeeds,
     "A\nB\n\x0C"
     "C",
     "A\r\nB\r\n\x0C"
     "C\r\n"},
    {"a form feed starts the count afresh", kFourFeeds,
     "A\x0C"
     "B\nC\nD",
     "A\r\n\x0C"
     "B\r\nC\r\n\x0C"
     "D\r\n"},
    {"wrapped parts count as lines",
     {.columns = 2, .lineFeeds = 2},
     "abcdef",
     "ab\r\ncd\r\n\x0C"
     "ef\r\n"},
};

TEST(LineShaper, PagesEndWhenFull) {
    for (const auto& c : kPageCases) EXPECT_EQ(shapeWhole(c.layout, c.text), c.document) << c.what;
}

// The byte 1A would end glypho's document; it is printed as "?" instead and counted.
TEST(LineShaper, EndOfFileByteIsReplaced) {
    std::uint64_t replaced = 0;
    EXPECT_EQ(shapeWhole(kWide,
                         "A\x1A"
                         "B\x1A",
                         &replaced),
              "A?B?\r\n");
    EXPECT_EQ(replaced, 2u);
}

// The CR ends the line at once, so the shaper has to remember it across calls; otherwise the LF
// that opens the second piece would add a blank line.
TEST(LineShaper, CrLfSplitBetweenPiecesIsOneLineEnd) {
    LineShaper shaper(kWide);
    std::string out;
    shaper.shape("A\r", out);
    shaper.shape("\nB", out);
    shaper.finish(out);
    EXPECT_EQ(out, "A\r\nB\r\n");
}

}  // namespace
}  // namespace glypho

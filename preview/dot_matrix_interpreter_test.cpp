// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/dot_matrix_interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "preview/stream_format.h"
#include "testing/preview_streams.h"

namespace glypho::preview {
namespace {

using namespace testing;

const std::string LX_INIT = ESC + "@" + ESC + "1" + CR;
const std::string LQ_INIT = ESC + "@" + ESC + "0" + CR;

// One pass of 8-dot double-density graphics after a tab, as glypho sends it.
std::string pass(const std::string& data, const std::string& end) {
    return HT + ESC + "L" + char(data.size()) + char(0) + data + end;
}

// The line "0" in EPSONLX normal mode: pass 0 is split at the byte 09 of its fifth column
// into a first print and an overprint; pass 1 is plain.
const std::string kZeroLine = pass(hex("00 07 0F 08 01 0B 0F 07"), CR) +
                              pass(hex("00 00 00 00 08 00 00 00"), CRLF) +
                              pass(hex("00 E0 F0 D0 90 10 F0 E0"), CRLF);

// The slashed zero's column words, left column first, bit 15 the top dot row.
constexpr std::uint16_t kZeroColumns[8] = {0x0000, 0x07E0, 0x0FF0, 0x08D0,
                                           0x0990, 0x0B10, 0x0FF0, 0x07E0};

struct HeadCase {
    const char* name;
    std::string init;
    Head head;
    int rowPitch;     // 1/2160 inch from one dot row of a pass to the next
    int lineSpacing;  // 1/2160 inch from pass 0 to pass 1
};

class WorkedLine : public ::testing::TestWithParam<HeadCase> {};

// The two passes put the glyph's 16 dot rows under each other; the graphics start at the first
// tab stop (0.8 inch, 1728 units) and 120 dpi columns are 18 units apart. Each dot's centre is
// the middle of its cell, in 1/4320 inch.
TEST_P(WorkedLine, DrawsTheDotsOfTheGlyph) {
    const HeadCase& c = GetParam();
    std::vector<Dot> expected;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 16; ++row)
            if (kZeroColumns[column] & (0x8000 >> row)) {
                const int top = (row / 8) * c.lineSpacing + (row % 8) * c.rowPitch;
                expected.push_back({2 * (1728 + 18 * column) + 18, 2 * top + c.rowPitch});
            }

    KeptPages kept;
    Warnings warnings;
    EXPECT_EQ(tellHead(stream(c.init)), c.head);
    EXPECT_EQ(interpretDotMatrix(stream(c.init + kZeroLine + FF), c.head, Paper::Letter,
                                 kept.sink(), warnings),
              1);
    ASSERT_EQ(kept.pages.size(), 1u);
    std::vector<Dot> dots = kept.pages[0].dots;
    std::sort(dots.begin(), dots.end());
    std::sort(expected.begin(), expected.end());
    // On the 9-pin head the passes share a row (7 x 5 = 35 units): its dots are kept once.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(dots, expected);
    EXPECT_DOUBLE_EQ(kept.pages[0].dotDiameterInches, dotDiameter(c.head));
    EXPECT_TRUE(warnings.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Heads, WorkedLine,
                         ::testing::Values(HeadCase{"EpsonLx", LX_INIT, Head::NinePin, 30, 210},
                                           HeadCase{"EpsonLq", LQ_INIT, Head::TwentyFourPin, 36,
                                                    270}),
                         [](const auto& info) { return info.param.name; });

// A dot printed after the given number of 1/6 inch line feeds lands on the given page; the
// pages before it are handed over blank.
TEST(DotMatrixPages, FollowThePaperLength) {
    struct {
        Paper paper;
        int lineFeeds;
        int page;
    } cases[] = {
        {Paper::Letter, 65, 0},  // 10.83 inches
        {Paper::Letter, 66, 1},  // 11 inches: the top of the second sheet
        {Paper::A4, 66, 0},      // A4 is 11.69 inches long
        {Paper::A4, 71, 1},     {Paper::Letter, 132, 2},
    };
    for (const auto& c : cases) {
        std::string text = ESC + "@";
        for (int i = 0; i < c.lineFeeds; ++i) text += LF;
        text += ESC + "K" + hex("01 00 80");
        KeptPages kept;
        Warnings warnings;
        const int pages =
            interpretDotMatrix(stream(text), Head::NinePin, c.paper, kept.sink(), warnings);
        SCOPED_TRACE(c.lineFeeds);
        ASSERT_EQ(pages, c.page + 1);
        ASSERT_EQ(kept.pages.size(), std::size_t(c.page + 1));
        for (int page = 0; page < c.page; ++page) EXPECT_TRUE(kept.pages[page].dots.empty());
        EXPECT_EQ(kept.pages[c.page].dots.size(), 1u);
    }
}

TEST(DotMatrixPages, FormFeedsMakeBlankPagesAndImagesBeyondEightInchesAreLost) {
    // Ten tabs reach only the last stop before 8 inches (7.2 inches); 100 columns at 60 dpi
    // from there run 1.67 inches wide.
    const std::string image = ESC + "K" + char(100) + char(0) + std::string(100, char(0x80));
    KeptPages kept;
    Warnings warnings;
    EXPECT_EQ(interpretDotMatrix(stream(ESC + "@" + FF + std::string(10, '\t') + image + FF),
                                 Head::NinePin, Paper::Letter, kept.sink(), warnings),
              2);
    ASSERT_EQ(kept.pages.size(), 2u);
    EXPECT_TRUE(kept.pages[0].dots.empty());
    EXPECT_EQ(kept.pages[1].dots.size(), 48u);  // 0.8 inch of 60 dpi columns
    ASSERT_EQ(warnings.entries().size(), 1u);
    EXPECT_EQ(warnings.entries()[0].kind, "bit image beyond the 8-inch print width is lost");
}

// An image overprinted a thousand times (ESC K, 480 columns of all eight dots, CR): the page
// keeps each dot once, so memory and the drawing stay bounded by the page.
TEST(DotMatrixPages, OverprintedDotsAreKeptOnce) {
    const std::string pass =
        ESC + "K" + char(480 % 256) + char(480 / 256) + std::string(480, char(0xFF)) + CR;
    std::string overprinted;
    for (int i = 0; i < 1000; ++i) overprinted += pass;
    KeptPages kept;
    Warnings warnings;
    DotMatrixCounts counts;
    EXPECT_EQ(interpretDotMatrix(stream(overprinted + FF), Head::NinePin, Paper::A4, kept.sink(),
                                 warnings, &counts),
              1);
    ASSERT_EQ(kept.pages.size(), 1u);
    EXPECT_EQ(kept.pages[0].dots.size(), 480u * 8);
    EXPECT_EQ(counts.overprintedDots, 999 * 480 * 8);
}

// The head and paper moves of a raster job put each dot where the printer would: ESC $ in
// 1/60 inch, a space 1/10 inch, ESC J in 1/216 inch (9-pin) or, like ESC 3, 1/180 inch
// (24-pin); the 24-dot modes lay rows 1/180 inch apart. A dot's centre in 1/4320 inch is twice
// its cell's corner in 1/2160 inch plus the cell's size.
TEST(DotMatrixPages, RasterMovesPlaceEachDot) {
    struct {
        const char* name;
        Head head;
        std::string stream;
        Dot centre;
    } cases[] = {
        // 2/60 inch in; a 240 dpi column is 9 units wide, a 9-pin row 30 high.
        {"ESC $ and ESC Z",
         Head::NinePin,
         ESC + "$" + hex("02 00") + ESC + "Z" + hex("01 00 80"),
         {2 * 72 + 9, 30}},
        // 5/216 inch down and 2/10 inch in, the bottom wire of 8 (7 rows of 30 below).
        {"spaces and ESC J",
         Head::NinePin,
         ESC + "J" + hex("05") + "  " + ESC + "K" + hex("01 00 01"),
         {2 * 432 + 36, 2 * (50 + 7 * 30) + 30}},
        // One line of 24/180 inch down; wire 15 of 24, rows 12 apart; a 360 dpi column is 6 wide.
        {"ESC 3 and a line feed",
         Head::TwentyFourPin,
         ESC + "3" + hex("18") + LF + ESC + "*" + hex("28 01 00 00 01 00"),
         {6, 2 * (288 + 15 * 12) + 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptPages kept;
        Warnings warnings;
        interpretDotMatrix(stream(ESC + "@" + c.stream), c.head, Paper::A4, kept.sink(), warnings);
        ASSERT_EQ(kept.pages.size(), 1u);
        EXPECT_EQ(kept.pages[0].dots, std::vector<Dot>{c.centre});
    }
}

// At 240 dpi a wire cannot fire in two neighbouring columns: the preview draws both dots and
// says that the printer drops one; at 120 dpi neighbours are fine.
TEST(DotMatrixPages, NeighbouringDotsWhereTheModeForbidsThemAreWarned) {
    for (const char* command : {"Z", "L"}) {
        KeptPages kept;
        Warnings warnings;
        DotMatrixCounts counts;
        interpretDotMatrix(stream(ESC + "@" + ESC + command + hex("02 00 80 80")), Head::NinePin,
                           Paper::A4, kept.sink(), warnings, &counts);
        ASSERT_EQ(kept.pages.size(), 1u);
        EXPECT_EQ(kept.pages[0].dots.size(), 2u);
        const bool forbidden = std::string(command) == "Z";
        EXPECT_EQ(counts.neighbouringDots, forbidden);
        EXPECT_EQ(warnings.entries().size(), forbidden ? 1u : 0u);
    }
}

TEST(DotMatrixStream, DamageIsReportedWithItsOffsetAndLine) {
    struct {
        std::string stream;
        std::size_t offset;
        int line;
        std::string message;
    } cases[] = {
        {LX_INIT + "A", 5, 1,
         "byte 41 'A': text and control codes other than CR, LF, FF, HT and space are not drawn "
         "in a dot-matrix preview"},
        {LX_INIT + CRLF + ESC + "K" + hex("05 00 01 02"), 11, 2,
         "the stream ends inside ESC K bit image: 5 bytes announced, 2 left"},
        {LX_INIT + LF + LF + ESC + "*" + hex("08 01 00 FF"), 7, 3,
         "ESC * with mode 8 is not supported"},
        {LX_INIT + ESC + "*" + hex("27 01 00 FF FF FF"), 5, 1,
         "ESC * with mode 39 is not supported"},  // 24 dots on a 9-pin head
        {LX_INIT + ESC + "3", 7, 1, "the stream ends inside ESC 3"},
        {LX_INIT + ESC + "(", 5, 1, "unsupported command ESC, then 28 '('"},
        {LX_INIT + ESC + "L" + hex("01"), 8, 1, "the stream ends inside ESC L"},
    };
    for (const auto& c : cases) {
        KeptPages kept;
        Warnings warnings;
        try {
            interpretDotMatrix(stream(c.stream), Head::NinePin, Paper::Letter, kept.sink(),
                               warnings);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const StreamError& error) {
            EXPECT_EQ(error.offset, c.offset) << c.message;
            EXPECT_EQ(error.line, c.line) << c.message;
            EXPECT_EQ(error.message, c.message);
        }
    }
}

}  // namespace
}  // namespace glypho::preview

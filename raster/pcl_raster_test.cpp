// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pcl_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/printer_bytes.h"
#include "testing/raster_streams.h"

namespace glypho {
namespace {

const std::string RESET = ESC + "E";

std::string pclPageStart(int dpi, int width) {
    return ESC + "&l0E" + ESC + "*p0Y" + ESC + "*t" + std::to_string(dpi) + "R" + ESC + "*r" +
           std::to_string(width) + "S" + ESC + "*r0A";
}
const std::string PCL_PAGE_END = ESC + "*rC" + FF;

std::string row(const std::string& data) {
    return ESC + "*b" + std::to_string(data.size()) + "W" + data;
}

TEST(PclRasterTest, SkipsBlankRowsAndPacksTheOthers) {
    const Dots dots = {"########", "........", "........", "#.......", "........"};
    RasterPage page = pageFor(dots, 300, 300);
    page.paper = Paper::A4;
    EXPECT_EQ(printPicture(PrinterFormat::HpLaser, dots, page),
              RESET + ESC + "&l26A" + pclPageStart(300, 8) + ESC + "*b2M" + row(hex("00 FF")) +
                  ESC + "*b2Y" + row(hex("00 80")) + PCL_PAGE_END + RESET);
}

// A raster that starts below the top of the logical page (CUPS sends the imageable area only)
// moves down by skipped rows, which cost no data.
TEST(PclRasterTest, BlankLinesAboveTheRasterAreSkippedRows) {
    const Dots dots = {"#"};
    RasterPage page = pageFor(dots, 300, 300);
    page.blankAbove = 150;
    EXPECT_EQ(printPicture(PrinterFormat::HpLaser, dots, page),
              RESET + pclPageStart(300, 1) + ESC + "*b150Y" + ESC + "*b2M" + row(hex("00 80")) +
                  PCL_PAGE_END + RESET);
}

// A row like the one before goes as its changes; one of long runs goes packed; the change of
// mode is paid only where it saves bytes.
TEST(PclRasterTest, SendsEachRowInTheShorterMode) {
    const std::string ragged = "#..##.#.###.#..#.##...#.#####..##..##.#.###.#..#.##...#.#####..#";
    const std::string black(64, '#');
    const Dots dots = {ragged, ragged, black, black};
    std::string stream = printPicture(PrinterFormat::HpLaser, dots, pageFor(dots, 150, 150));
    const std::string raggedBytes = hex("9A E9 62 F9 9A E9 62 F9");
    EXPECT_EQ(stream, RESET + pclPageStart(150, 64) + ESC + "*b2M" + row(hex("07") + raggedBytes) +
                          ESC + "*b3M" + row("") + ESC + "*b2M" + row(hex("F9 FF")) +
                          row(hex("F9 FF")) + PCL_PAGE_END + RESET);
}

struct PclRoundTripCase {
    const char* name;
    int dpi;
    int originX;
    Ink ink;
};

class PclRoundTripTest : public ::testing::TestWithParam<PclRoundTripCase> {};

TEST_P(PclRoundTripTest, GivesBackEveryDot) {
    const PclRoundTripCase& c = GetParam();
    // Rows that change little from one to the next, so that both modes and long offsets of the
    // delta rows come into play, and blank stretches between them.
    Dots dots = scatteredDots(301, 90, 5);
    for (int y = 1; y < 90; y += 2)
        if (dots[y - 1].find('#') != std::string::npos) {
            dots[y] = dots[y - 1];
            dots[y][280] = dots[y][280] == '#' ? '.' : '#';
        }
    RasterPage page = pageFor(dots, c.dpi, c.dpi);
    page.originX = c.originX;
    page.ink = c.ink;
    PclPages printed = decodePcl(printPicture(PrinterFormat::HpLaser, dots, page));
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(trimmed(printed.pages[0]), trimmed(cutOff(dots, c.originX, 0)));
    EXPECT_EQ(printed.dpi, c.dpi);
    EXPECT_EQ(printed.modes, (std::set<int>{2, 3}));
    EXPECT_GT(printed.rowsSkipped, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PclRoundTripTest,
    ::testing::Values(PclRoundTripCase{"At300", 300, 0, Ink::OneIsBlack},
                      PclRoundTripCase{"At600CutAtTheLogicalPage", 600, 75, Ink::OneIsBlack},
                      PclRoundTripCase{"GreyPolarity", 75, 5, Ink::OneIsWhite}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace glypho

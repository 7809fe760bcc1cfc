// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/dot_matrix_raster.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/printer_bytes.h"
#include "testing/raster_streams.h"

namespace glypho {
namespace {

// The job's frame: reset and a line spacing of one band (ESC 3 24), and the reset at its end.
const std::string kJobStart = ESC + "@" + ESC + "3" + bytes({24});
const std::string kJobEnd = ESC + "@";

std::string rasterPass(const std::string& command, const std::string& columns) {
    return command + countBytes(static_cast<int>(columns.size())) + columns + CRLF;
}

// Two bands: the first with dots in rows 0 and 7, the second with one dot in its first row.
const Dots kTwoBands = {
    "#.#.", "....", "....", "....", "....", "....", "....", ".#..", "#...",
};

struct DensityCase {
    const char* name;
    PrinterFormat format;
    int xDpi;
    int yDpi;
    std::string command;
};

class DotMatrixDensityTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DotMatrixDensityTest, PrintsEachBandAsOnePassOfItsDensity) {
    const DensityCase& c = GetParam();
    std::string stream = printPicture(c.format, kTwoBands, pageFor(kTwoBands, c.xDpi, c.yDpi));
    // Bit 7 is the band's top row; the blank fourth column is not sent.
    EXPECT_EQ(stream, kJobStart + rasterPass(c.command, hex("80 01 80")) +
                          rasterPass(c.command, hex("80")) + FF + kJobEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DotMatrixDensityTest,
    ::testing::Values(
        DensityCase{"EpsonLx120", PrinterFormat::EpsonLx, 120, 72, ESC + "L"},
        DensityCase{"EpsonLx60", PrinterFormat::EpsonLx, 60, 72, ESC + "K"},
        DensityCase{"IbmPro120", PrinterFormat::IbmPro, 120, 72, ESC + "L"},
        DensityCase{"IbmPro60", PrinterFormat::IbmPro, 60, 72, ESC + "K"},
        DensityCase{"EpsonLq120", PrinterFormat::EpsonLq, 120, 60, ESC + "*" + bytes({1})},
        DensityCase{"EpsonLq60", PrinterFormat::EpsonLq, 60, 60, ESC + "*" + bytes({0})}),
    [](const auto& info) { return info.param.name; });

// 72 dpi columns go out at the 120 of ESC L: each printed column shows the raster column under
// its left edge, so every raster column is printed once or twice and none is lost.
TEST(DotMatrixRasterTest, NinePinSquareDotsPrintAtTheDensityOfEscL) {
    for (PrinterFormat format : {PrinterFormat::EpsonLx, PrinterFormat::IbmPro}) {
        std::string stream = printPicture(format, kTwoBands, pageFor(kTwoBands, 72, 72));
        EXPECT_EQ(stream, kJobStart + rasterPass(ESC + "L", hex("80 80 01 01 80")) +
                              rasterPass(ESC + "L", hex("80 80")) + FF + kJobEnd);
    }
}

TEST(DotMatrixRasterTest, BlankBandsFeedOnlyBeforeAPrintedOne) {
    Dots dots(48, "..");
    dots[0] = "#.";
    dots[25] = ".#";  // band 3; bands 1 and 2 blank, bands 4 and 5 blank at the page end
    std::string stream = printPicture(PrinterFormat::EpsonLx, dots, pageFor(dots, 120, 72));
    EXPECT_EQ(stream, kJobStart + rasterPass(ESC + "L", hex("80")) + LF + LF +
                          rasterPass(ESC + "L", hex("00 40")) + FF + kJobEnd);
}

struct RoundTripCase {
    const char* name;
    PrinterFormat format;
    int xDpi;
    int yDpi;
};

class DotMatrixRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// The passes abut: the decoder fails on a dot printed twice, and every dot comes back.
TEST_P(DotMatrixRoundTripTest, GivesBackEveryDotOnce) {
    const RoundTripCase& c = GetParam();
    Dots dots = scatteredDots(203, 101, 7);  // neither a whole band nor a whole byte
    DotMatrixPages printed =
        decodeDotMatrix(printPicture(c.format, dots, pageFor(dots, c.xDpi, c.yDpi)));
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(trimmed(rasterColumns(printed.pages[0], printed.xDpi, c.xDpi)), trimmed(dots));
}

TEST_P(DotMatrixRoundTripTest, CutsWhatLiesOutsideTheOriginAndReadsGreyPolarity) {
    const RoundTripCase& c = GetParam();
    Dots dots = scatteredDots(61, 50, 11);
    RasterPage page = pageFor(dots, c.xDpi, c.yDpi);
    page.originX = 3;
    page.originY = 5;
    page.ink = Ink::OneIsWhite;
    DotMatrixPages printed = decodeDotMatrix(printPicture(c.format, dots, page));
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(trimmed(rasterColumns(printed.pages[0], printed.xDpi, c.xDpi)),
              trimmed(cutOff(dots, 3, 5)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DotMatrixRoundTripTest,
    ::testing::Values(RoundTripCase{"EpsonLx", PrinterFormat::EpsonLx, 120, 72},
                      RoundTripCase{"EpsonLxSquare", PrinterFormat::EpsonLx, 72, 72},
                      RoundTripCase{"IbmPro", PrinterFormat::IbmPro, 60, 72},
                      RoundTripCase{"IbmProSquare", PrinterFormat::IbmPro, 72, 72},
                      RoundTripCase{"EpsonLq", PrinterFormat::EpsonLq, 60, 60},
                      RoundTripCase{"EpsonLqFine", PrinterFormat::EpsonLq, 120, 60}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace glypho

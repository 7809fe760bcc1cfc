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

std::string rasterPass(const std::string& command, const std::string& columns, int perColumn = 1) {
    return command + countBytes(static_cast<int>(columns.size()) / perColumn) + columns + CR;
}

const std::string ONE_DIRECTION = ESC + "U" + bytes({1});
const std::string LQ180 = ESC + "*" + bytes({39});
// One blank column of the full density, which takes the head to the odd columns of a pass sent
// at half the density.
const std::string LQ360_STEP = ESC + "*" + bytes({40}) + countBytes(1) + hex("000000");
const std::string LX240_STEP = ESC + "Z" + countBytes(1) + hex("00");

// Two bands of 8 rows: the first with dots in rows 0 and 7, the second with one dot in its
// first row.
const Dots kTwoBands = {
    "#.#.", "....", "....", "....", "....", "....", "....", ".#..", "#...",
};

struct DensityCase {
    const char* name;
    PrinterFormat format;
    int xDpi;
    int yDpi;
    std::string passes;  // the page between the job's frame and FF
};

class DotMatrixDensityTest : public ::testing::TestWithParam<DensityCase> {};

// Bit 7 is the band's top row; the blank fourth column is not sent; the paper moves only before
// a pass, not after the last.
TEST_P(DotMatrixDensityTest, PrintsEachBandInThePassesOfItsDensity) {
    const DensityCase& c = GetParam();
    std::string stream = printPicture(c.format, kTwoBands, pageFor(kTwoBands, c.xDpi, c.yDpi));
    EXPECT_EQ(stream, kJobStart + c.passes + FF + kJobEnd);
}

std::string eightDotPasses(const std::string& command) {
    return rasterPass(command, hex("80 01 80")) + LF + rasterPass(command, hex("80"));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DotMatrixDensityTest,
    ::testing::Values(
        DensityCase{"EpsonLx120", PrinterFormat::EpsonLx, 120, 72, eightDotPasses(ESC + "L")},
        DensityCase{"EpsonLx60", PrinterFormat::EpsonLx, 60, 72, eightDotPasses(ESC + "K")},
        DensityCase{"IbmPro120", PrinterFormat::IbmPro, 120, 72, eightDotPasses(ESC + "L")},
        DensityCase{"IbmPro60", PrinterFormat::IbmPro, 60, 72, eightDotPasses(ESC + "K")},
        DensityCase{"EpsonLq120", PrinterFormat::EpsonLq, 120, 60,
                    eightDotPasses(ESC + "*" + bytes({1}))},
        DensityCase{"EpsonLq60", PrinterFormat::EpsonLq, 60, 60,
                    eightDotPasses(ESC + "*" + bytes({0}))},
        // 24 rows a band, three bytes a column: all nine rows in one pass.
        DensityCase{"EpsonLq180", PrinterFormat::EpsonLq, 180, 180,
                    rasterPass(ESC + "*" + bytes({39}), hex("808000 010000 800000"), 3)},
        // No wire fires in neighbouring columns: even columns, then odd ones over the same rows,
        // in one direction, each at half the density (ESC * 39, ESC L), where neighbours are
        // allowed.
        DensityCase{"EpsonLq360", PrinterFormat::EpsonLq, 360, 180,
                    ONE_DIRECTION + rasterPass(LQ180, hex("808000 800000"), 3) + LQ360_STEP +
                        rasterPass(LQ180, hex("010000"), 3)},
        DensityCase{"IbmPro240", PrinterFormat::IbmPro, 240, 72,
                    ONE_DIRECTION + rasterPass(ESC + "L", hex("80 80")) + LX240_STEP +
                        rasterPass(ESC + "L", hex("01")) + LF + rasterPass(ESC + "L", hex("80"))},
        // Three passes of 8 wires down a band of 24 rows, a row apart: rows 0, 3, ... 21, then
        // 1, 4, ... 22 (row 7 on the third wire), then 2, 5, ... 23 (row 8 on the third wire).
        DensityCase{"EpsonLx240x216", PrinterFormat::EpsonLx, 240, 216,
                    ONE_DIRECTION + rasterPass(ESC + "L", hex("80 80")) + ESC + "J" + bytes({1}) +
                        LX240_STEP + rasterPass(ESC + "L", hex("20")) + ESC + "J" + bytes({1}) +
                        rasterPass(ESC + "L", hex("20"))}),
    [](const auto& info) { return info.param.name; });

// 72 dpi columns go out at the 120 of ESC L: each printed column shows the raster column under
// its left edge, so every raster column is printed once or twice and none is lost.
TEST(DotMatrixRasterTest, NinePinSquareDotsPrintAtTheDensityOfEscL) {
    for (PrinterFormat format : {PrinterFormat::EpsonLx, PrinterFormat::IbmPro}) {
        std::string stream = printPicture(format, kTwoBands, pageFor(kTwoBands, 72, 72));
        EXPECT_EQ(stream, kJobStart + rasterPass(ESC + "L", hex("80 80 01 01 80")) + LF +
                              rasterPass(ESC + "L", hex("80 80")) + FF + kJobEnd);
    }
}

TEST(DotMatrixRasterTest, BlankBandsFeedOnlyBeforeAPrintedOne) {
    Dots dots(48, "..");
    dots[0] = "#.";
    dots[25] = ".#";  // band 3; bands 1 and 2 blank, bands 4 and 5 blank at the page end
    std::string stream = printPicture(PrinterFormat::EpsonLx, dots, pageFor(dots, 120, 72));
    EXPECT_EQ(stream, kJobStart + rasterPass(ESC + "L", hex("80")) + LF + LF + LF +
                          rasterPass(ESC + "L", hex("00 40")) + FF + kJobEnd);
}

// The head moves over blank columns, before the first inked one and between two, where that
// sends fewer bytes: the Epsons to a 1/60 inch step with ESC $, the Proprinter by spaces of
// 1/10 inch (12 columns at 120 dpi); the columns left over are sent.
TEST(DotMatrixRasterTest, BlankColumnsAreSkipped) {
    Dots leading(1, std::string(110, '.'));
    leading[0][101] = '#';
    Dots between = leading;
    between[0][0] = '#';
    const struct {
        const char* name;
        PrinterFormat format;
        int xDpi;
        int yDpi;
        const Dots& dots;
        std::string passes;
    } cases[] = {
        {"Epson 9-pin", PrinterFormat::EpsonLx, 120, 72, leading,
         ESC + "$" + bytes({50, 0}) + rasterPass(ESC + "L", hex("00 80"))},
        {"Epson 24-pin", PrinterFormat::EpsonLq, 180, 180, leading,
         ESC + "$" + bytes({33, 0}) + rasterPass(LQ180, hex("000000 000000 800000"), 3)},
        {"Proprinter", PrinterFormat::IbmPro, 120, 72, leading,
         std::string(8, ' ') + rasterPass(ESC + "L", hex("00 00 00 00 00 80"))},
        // One pass of two bit images.
        {"Epson 9-pin, between", PrinterFormat::EpsonLx, 120, 72, between,
         ESC + "L" + countBytes(1) + hex("80") + ESC + "$" + bytes({50, 0}) +
             rasterPass(ESC + "L", hex("00 80"))},
        {"Proprinter, between", PrinterFormat::IbmPro, 120, 72, between,
         ESC + "L" + countBytes(1) + hex("80") + std::string(8, ' ') +
             rasterPass(ESC + "L", hex("00 00 00 00 80"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printPicture(c.format, c.dots, pageFor(c.dots, c.xDpi, c.yDpi)),
                  kJobStart + c.passes + FF + kJobEnd);
    }    // A skip in the odd pass of a resolution sent at half the density keeps the head on the odd
    // columns: by spaces it moves by whole columns, after ESC $ it steps over once more.
    Dots odd(1, std::string(400, '.'));
    odd[0][1] = odd[0][301] = odd[0][302] = '#';
    for (PrinterFormat format : {PrinterFormat::IbmPro, PrinterFormat::EpsonLx}) {
        const DotMatrixPages printed =
            decodeDotMatrix(printPicture(format, odd, pageFor(odd, 240, 72)));
        ASSERT_EQ(printed.pages.size(), 1u);
        EXPECT_EQ(trimmed(printed.pages[0]), trimmed(odd));
    }
}

struct RoundTripCase {
    const char* name;
    PrinterFormat format;
    int xDpi;
    int yDpi;
    int unitsPerRow;    // of ESC J: 3 for rows of 1/72 or 1/60 inch, 1 for 1/216 or 1/180
    bool oneDirection;  // where passes print over or between each other's rows
};

class DotMatrixRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// The passes abut: the decoder fails on a dot printed twice, and every dot comes back, with no
// wire fired in two neighbouring columns where the head cannot.
TEST_P(DotMatrixRoundTripTest, GivesBackEveryDotOnce) {
    const RoundTripCase& c = GetParam();
    Dots dots = scatteredDots(203, 101, 7);  // neither a whole band nor a whole byte
    DotMatrixPages printed =
        decodeDotMatrix(printPicture(c.format, dots, pageFor(dots, c.xDpi, c.yDpi)), c.unitsPerRow);
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(trimmed(rasterColumns(printed.pages[0], printed.xDpi, c.xDpi)), trimmed(dots));
    EXPECT_EQ(printed.oneWayPasses, c.oneDirection ? printed.passes : 0);
    if (c.xDpi >= 240) {
        EXPECT_FALSE(printed.neighbouringDots);
    }
}

TEST_P(DotMatrixRoundTripTest, CutsWhatLiesOutsideTheOriginAndReadsGreyPolarity) {
    const RoundTripCase& c = GetParam();
    Dots dots = scatteredDots(61, 50, 11);
    RasterPage page = pageFor(dots, c.xDpi, c.yDpi);
    page.originX = 3;
    page.originY = 5;
    page.ink = Ink::OneIsWhite;
    DotMatrixPages printed = decodeDotMatrix(printPicture(c.format, dots, page), c.unitsPerRow);
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(trimmed(rasterColumns(printed.pages[0], printed.xDpi, c.xDpi)),
              trimmed(cutOff(dots, 3, 5)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DotMatrixRoundTripTest,
    ::testing::Values(RoundTripCase{"EpsonLx", PrinterFormat::EpsonLx, 120, 72, 3, false},
                      RoundTripCase{"EpsonLxSquare", PrinterFormat::EpsonLx, 72, 72, 3, false},
                      RoundTripCase{"EpsonLx240", PrinterFormat::EpsonLx, 240, 72, 3, true},
                      RoundTripCase{"EpsonLx240x216", PrinterFormat::EpsonLx, 240, 216, 1, true},
                      RoundTripCase{"IbmPro", PrinterFormat::IbmPro, 60, 72, 3, false},
                      RoundTripCase{"IbmProSquare", PrinterFormat::IbmPro, 72, 72, 3, false},
                      RoundTripCase{"IbmPro240", PrinterFormat::IbmPro, 240, 72, 3, true},
                      RoundTripCase{"EpsonLq", PrinterFormat::EpsonLq, 60, 60, 3, false},
                      RoundTripCase{"EpsonLqFine", PrinterFormat::EpsonLq, 120, 60, 3, false},
                      RoundTripCase{"EpsonLq180", PrinterFormat::EpsonLq, 180, 180, 1, false},
                      RoundTripCase{"EpsonLq360", PrinterFormat::EpsonLq, 360, 180, 1, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace glypho

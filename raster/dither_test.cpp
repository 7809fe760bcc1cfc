// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/dither.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace glypho {
namespace {

// The share of black dots that a flat patch of the darkness comes out with.
double blackShare(int darkness, double dotCells) {
    constexpr int kSide = 96;
    Dither dither(kSide, dotCells);
    const std::vector<std::uint8_t> tones(kSide, static_cast<std::uint8_t>(darkness));
    std::vector<std::uint8_t> bits(kSide / 8);
    int black = 0;
    for (int y = 0; y < kSide; ++y) {
        dither.row(tones.data(), bits.data());
        for (std::uint8_t b : bits) black += __builtin_popcount(b);
    }
    return static_cast<double>(black) / (kSide * kSide);
}

// Dots that keep within their cell print the darkness asked; dots that spread over g cells
// print the share whose spread gives it, (1 - f)^g of the paper left white.
TEST(DitherTest, AGreyRampKeepsItsTonesForTheDotsSpread) {
    for (double cells : {1.0, 1.6, 5.7}) {
        for (int darkness : {16, 64, 128, 192, 240}) {
            SCOPED_TRACE(testing::Message() << cells << " cells, darkness " << darkness);
            const double share = blackShare(darkness, cells);
            const double printed = 1 - std::pow(1 - share, cells);
            EXPECT_NEAR(printed, darkness / 255.0, 0.02);
        }
    }
}

// Black and white, as text on paper is, come out dot for dot, however much the dots spread;
// the bits beyond the width stay clear.
TEST(DitherTest, BlackAndWhiteStayExact) {
    const std::vector<std::uint8_t> rows[] = {
        {255, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
    };
    const std::vector<std::uint8_t> expected[] = {{0x9C, 0x40}, {0, 0}, {0xFF, 0xE0}};
    for (double cells : {1.0, 5.7}) {
        Dither dither(11, cells);
        for (int pass = 0; pass < 2; ++pass)  // both directions
            for (int r = 0; r < 3; ++r) {
                std::vector<std::uint8_t> bits(2, 0xAA);
                dither.row(rows[r].data(), bits.data());
                EXPECT_EQ(bits, expected[r]) << "row " << r << ", " << cells << " cells";
            }
    }
}

// Runs of full ink as long as a bold stem at 600 dpi, starting and ending anywhere in a byte,
// come out dot for dot in both directions, beside grey and paper.
TEST(DitherTest, LongRunsOfInkStayExact) {
    constexpr int kWidth = 45;
    struct Run {
        int from, to;
    };
    const std::vector<std::vector<Run>> rows = {
        {{3, 30}}, {{0, kWidth}}, {{8, 16}, {20, 45}}, {{1, 2}, {7, 9}, {15, 41}}};
    for (double cells : {1.0, 1.6}) {
        Dither dither(kWidth, cells);
        for (int pass = 0; pass < 2; ++pass)
            for (const std::vector<Run>& runs : rows) {
                std::vector<std::uint8_t> darkness(kWidth, 0), expected((kWidth + 7) / 8, 0);
                for (const Run& run : runs)
                    for (int x = run.from; x < run.to; ++x) {
                        darkness[x] = 255;
                        expected[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                    }
                std::vector<std::uint8_t> bits(expected.size(), 0xAA);
                dither.row(darkness.data(), bits.data());
                EXPECT_EQ(bits, expected) << "runs from " << runs[0].from << ", pass " << pass;
            }
    }
}

// The grey edge of anti-aliased text keeps its error to itself: the paper around it stays
// white, the ink inside stays black.
TEST(DitherTest, AGreyEdgeLeavesThePaperAroundItWhite) {
    const std::vector<std::uint8_t> edge = {0,  0, 0, 96, 160, 255, 255, 160,
                                            96, 0, 0, 0,  0,   0,   0,   0};
    Dither dither(16, 1.6);
    std::vector<std::uint8_t> bits(2);
    for (int y = 0; y < 32; ++y) {
        dither.row(edge.data(), bits.data());
        EXPECT_EQ(bits[0] & 0xE0, 0) << "row " << y;
        EXPECT_EQ(bits[0] & 0x06, 0x06) << "row " << y;
        EXPECT_EQ(bits[1] & 0x7F, 0) << "row " << y;
    }
}

// Grey counted up to white dithers as its darkness does, both directions, paper skipped and
// not.
TEST(DitherTest, GreyDithersAsItsDarkness) {
    const std::vector<std::vector<std::uint8_t>> darkness = {
        {0, 0, 0, 96, 160, 255, 255, 160, 96, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30},
        {10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 250, 255, 0, 0, 5, 0, 0},
        std::vector<std::uint8_t>(20, 0),
    };
    Dither ofDarkness(20, 1.6), ofGrey(20, 1.6);
    for (int pass = 0; pass < 3; ++pass)
        for (const std::vector<std::uint8_t>& row : darkness) {
            std::vector<std::uint8_t> grey(row.size()), expected(3), bits(3);
            std::transform(row.begin(), row.end(), grey.begin(),
                           [](std::uint8_t d) { return static_cast<std::uint8_t>(255 - d); });
            ofDarkness.row(row.data(), expected.data());
            ofGrey.greyRow(grey.data(), bits.data());
            EXPECT_EQ(bits, expected) << "pass " << pass;
        }
}

// A row of paper ends the error of the rows above it: whatever came before, the rows after it
// come out the same.
TEST(DitherTest, ARowOfPaperEndsTheErrorAboveIt) {
    constexpr int kWidth = 24;
    const std::vector<std::uint8_t> paper(kWidth, 0);
    const std::vector<std::vector<std::uint8_t>> above = {
        std::vector<std::uint8_t>(kWidth, 100),
        {0, 0, 90, 200, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 70, 140, 0, 0},
    };
    const std::vector<std::uint8_t> after(kWidth, 60);
    auto rowsAfter = [&](const std::vector<std::uint8_t>& first) {
        Dither dither(kWidth, 1.6);
        std::vector<std::uint8_t> bits(kWidth / 8);
        std::vector<std::uint8_t> printed;
        for (const auto* row : {&first, &paper, &after, &after, &after}) {
            dither.row(row->data(), bits.data());
            if (row == &after) printed.insert(printed.end(), bits.begin(), bits.end());
        }
        return printed;
    };
    for (std::size_t i = 0; i < above.size(); ++i)
        EXPECT_EQ(rowsAfter(above[i]), rowsAfter(paper)) << "rows above " << i;
}

}  // namespace
}  // namespace glypho

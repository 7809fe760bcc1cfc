// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/cairo_band.h"

#include <gtest/gtest.h>

#include <vector>

namespace glypho {
namespace {

// Upright stripes of one colour each across a band, at 72 dpi so that a point is a dot.
struct Stripe {
    int left, right;          // dots [left, right)
    double red, green, blue;  // the colour drawn
    int grey;                 // the grey it gives: the encoder's weights 77, 150, 29 in 256ths
};

// Paper and black sixteen dots at a time on the first line, colours in between, and lines that
// start inside a run of sixteen.
constexpr Stripe kStripes[] = {
    {0, 32, 1, 1, 1, 255},  {32, 64, 0, 0, 0, 0},   {64, 66, 1, 0, 0, 77},
    {66, 67, 0, 1, 0, 149}, {67, 68, 0, 0, 1, 29},  {68, 70, 0, 1, 1, 178},
    {70, 73, 1, 1, 0, 226}, {73, 75, 1, 0, 1, 106}, {75, 77, 1, 1, 1, 255},
};
constexpr int kWidth = 77;

// The stripes, and a black line above the band, which is not in it.
void drawStripes(cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (const Stripe& s : kStripes) {
        cairo_set_source_rgb(cr, s.red, s.green, s.blue);
        cairo_rectangle(cr, s.left, 1, s.right - s.left, 3);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, kWidth, 1);
    cairo_fill(cr);
}

TEST(CairoBandTest, EachColourGivesItsLuminance) {
    std::vector<std::uint8_t> grey(3, 7);  // what a band held before is no matter
    std::vector<std::uint8_t> image;
    drawGreyBand(1, 3, kWidth, 72, 72, drawStripes, image, grey);
    ASSERT_EQ(grey.size(), 3u * kWidth);
    for (int y = 0; y < 3; ++y)
        for (const Stripe& s : kStripes)
            for (int x = s.left; x < s.right; ++x)
                EXPECT_EQ(grey[y * kWidth + x], s.grey) << "line " << y << ", dot " << x;
}

// The image a band was drawn on is white again, and the bands drawn on it next, of any size,
// are paper where nothing is drawn.
TEST(CairoBandTest, TheImageIsLeftWhiteForTheNextBand) {
    std::vector<std::uint8_t> image, grey;
    drawGreyBand(1, 3, kWidth, 72, 72, drawStripes, image, grey);
    EXPECT_EQ(image, std::vector<std::uint8_t>(image.size(), 0xFF));
    for (int width : {1, 15, 16, 17, kWidth, 1000}) {
        drawGreyBand(
            0, 5, width, 300, 300, [](cairo_t*) {}, image, grey);
        EXPECT_EQ(grey, std::vector<std::uint8_t>(5 * width, 255)) << width << " dots";
    }
}

// What is not drawn on is paper, in a band of any size.
TEST(CairoBandTest, AnUndrawnBandIsPaper) {
    for (int width : {1, 15, 16, 17, 1000}) {
        std::vector<std::uint8_t> image, grey;
        drawGreyBand(
            0, 5, width, 300, 300, [](cairo_t*) {}, image, grey);
        EXPECT_EQ(grey, std::vector<std::uint8_t>(5 * width, 255)) << width << " dots";
    }
}

// Each print-scaling on an upright sheet of 200 x 300 points with a 10-point frame: a small
// page, a page too large, a page lying.
TEST(CairoBandTest, ScalingPlacesAsAsked) {
    const SheetArea area{10, 10, 200, 300};
    struct Case {
        double width, height;
        PageScaling scaling;
        Placement want;
    } cases[] = {
        // 100 x 100: its own size centred, fitted to the width, filled to the height.
        {100, 100, PageScaling::AutoFit, {60, 110, 1, false, 100}},
        {100, 100, PageScaling::None, {60, 110, 1, false, 100}},
        {100, 100, PageScaling::Fit, {10, 60, 2, false, 100}},
        {100, 100, PageScaling::Fill, {-40, 10, 3, false, 100}},
        // 400 x 600: shrunk to fit but for none, which cuts it round its centre.
        {400, 600, PageScaling::AutoFit, {10, 10, 0.5, false, 400}},
        {400, 600, PageScaling::None, {-90, -140, 1, false, 400}},
        {400, 600, PageScaling::Fill, {10, 10, 0.5, false, 400}},
        // 300 x 200 lies: it fits only turned, and turns for every scaling.
        {300, 200, PageScaling::None, {10, 10, 1, true, 300}},
        {300, 200, PageScaling::AutoFit, {10, 10, 1, true, 300}},
        {300, 200, PageScaling::Fit, {10, 10, 1, true, 300}},
        {150, 100, PageScaling::Fill, {10, 10, 2, true, 150}},
    };
    for (const Case& c : cases) {
        const Placement got = scaled(c.width, c.height, area, c.scaling);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " scaling " +
                     std::to_string(static_cast<int>(c.scaling)));
        EXPECT_DOUBLE_EQ(got.left, c.want.left);
        EXPECT_DOUBLE_EQ(got.top, c.want.top);
        EXPECT_DOUBLE_EQ(got.scale, c.want.scale);
        EXPECT_EQ(got.turned, c.want.turned);
        EXPECT_DOUBLE_EQ(got.across, c.want.across);
    }
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/page_raster.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "preview/dot_matrix_interpreter.h"
#include "preview/page_writers.h"
#include "testing/preview_streams.h"

namespace glypho::preview {
namespace {

using namespace testing;

// Dots of 120 dpi columns 0, 1 and 3 of one row: neighbours touch, one free column between
// two dots stays paper, so the strokes of m and w keep their gaps. Each dot is as wide as the
// head prints it: 0.36 mm on a 9-pin head, whose neighbouring rows join into a solid stroke,
// and 0.26 mm on a 24-pin head, whose 8-dot rows, 1/60 inch apart, keep a white line between.
TEST(PageRaster, DotsAreTheSizeTheHeadPrints) {
    constexpr int kDpi = 600;
    for (Head head : {Head::NinePin, Head::TwentyFourPin}) {
        SCOPED_TRACE(head == Head::NinePin ? "9-pin" : "24-pin");
        KeptPages kept;
        Warnings warnings;
        interpretDotMatrix(stream(ESC + "@" + ESC + "L" + hex("06 00 80 80 00 80 00 C0")), head,
                           Paper::Letter, kept.sink(), warnings);
        ASSERT_EQ(kept.pages.size(), 1u);
        PageRaster raster(paperSize(Paper::Letter), kDpi);
        drawPage(kept.pages[0], raster);

        const int row = kept.pages[0].dots[0].y * kDpi / kDotUnitsPerInch;
        const auto pixel = [&](double units360) {
            return raster.ink(int(units360 * kDpi / 360), row);  // the pixel holding the point
        };
        EXPECT_EQ(pixel(1.5), 255) << "the centre of column 0";
        EXPECT_GT(pixel(3.0), 0) << "between the touching columns 0 and 1";
        EXPECT_EQ(pixel(7.5), 0) << "the middle of the free column 2";
        EXPECT_EQ(pixel(10.5), 255) << "the centre of column 3";

        int inked = 0;
        for (int x = int(7.5 * kDpi / 360); x < int(13.5 * kDpi / 360); ++x)
            inked += raster.ink(x, row) >= 128;
        const double millimetres = inked * 25.4 / kDpi;
        EXPECT_NEAR(millimetres, head == Head::NinePin ? 0.36 : 0.26, 25.4 / kDpi);  // a pixel

        // Column 5 holds the two top dots: the point halfway between their centres.
        const int between = (kept.pages[0].dots[3].y + kept.pages[0].dots[4].y) / 2;
        const std::uint8_t ink =
            raster.ink(int(16.5 * kDpi / 360), between * kDpi / kDotUnitsPerInch);
        if (head == Head::NinePin)
            EXPECT_EQ(ink, 255) << "the rows of a 9-pin head join";
        else
            EXPECT_EQ(ink, 0) << "the 8-dot rows of a 24-pin head keep a white line";
    }
}

// A laser raster keeps its dots exactly at its own resolution.
TEST(PageRaster, LaserDotsStayExactAt300Dpi) {
    PrintedPage page;
    page.bitmap = Bitmap(300, paperSize(Paper::Letter));
    page.bitmap.set(75, 188);
    PageRaster raster(paperSize(Paper::Letter), 300);
    drawPage(page, raster);
    EXPECT_EQ(raster.ink(75, 188), 255);
    EXPECT_EQ(raster.ink(74, 188), 0);
    EXPECT_EQ(raster.ink(75, 187), 0);
    const std::optional<PixelBox> area = inkedArea(raster);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->left, 75);
    EXPECT_EQ(area->top, 188);
    EXPECT_EQ(area->right, 76);
    EXPECT_EQ(area->bottom, 189);
}

class PngPages : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/glypho-preview-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    std::string dir_;
};

// Pages are numbered from 1; a cropped page keeps 1/8 inch (37 pixels at 300 dpi) of paper
// around its ink, dark where the ink is.
TEST_F(PngPages, AreWrittenOnePerPageAndCroppedToTheirInk) {
    PrintedPage inked;  // a line of 10 x 1 dots
    inked.paper = Paper::A4;
    inked.bitmap = Bitmap(300, paperSize(Paper::A4));
    for (int x = 1000; x < 1010; ++x) inked.bitmap.set(x, 2000);
    PngPageWriter writer(dir_ + "/page", 300, Crop::InkedArea);
    writer.writePage(inked);
    writer.writePage(PrintedPage{});  // blank: the whole letter sheet
    EXPECT_EQ(writer.report(), dir_ + "/page-1.png: 84 x 75 pixels at 300 dpi\n" + dir_ +
                                   "/page-2.png: 2550 x 3300 pixels at 300 dpi\n");

    cairo_surface_t* png = cairo_image_surface_create_from_png((dir_ + "/page-1.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 84);
    EXPECT_EQ(cairo_image_surface_get_height(png), 75);
    const auto grey = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(png);
        return data[y * cairo_image_surface_get_stride(png) + x * 4];  // blue of an RGB pixel
    };
    EXPECT_EQ(grey(37, 37), 0);
    EXPECT_EQ(grey(36, 37), 255);
    cairo_surface_destroy(png);

    EXPECT_THROW(PngPageWriter(dir_ + "/missing/page", 300, Crop::WholePage).writePage(inked),
                 WriteError);
}

}  // namespace
}  // namespace glypho::preview

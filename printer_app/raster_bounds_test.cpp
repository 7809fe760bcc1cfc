// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/raster_bounds.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

cups_page_header2_t headerOf(unsigned width, unsigned height, unsigned bitsPerPixel) {
    cups_page_header2_t header{};
    header.cupsWidth = width;
    header.cupsHeight = height;
    header.cupsBitsPerPixel = bitsPerPixel;
    return header;
}

// An A4 page of a 24-pin printer at 60 dpi.
constexpr PrinterPage kPrinter{496, 701};

TEST(RasterBoundsTest, PagesThePrinterCanHoldPassOthersAreRefused) {
    const struct {
        unsigned width, height, bits;
        const char* refusal;  // a word of the reason, or null when the page is taken
    } cases[] = {
        {496, 701, 8, nullptr},
        {496, 701, 1, nullptr},
        {200, 100, 8, nullptr},        // smaller: the server pads it
        {992, 1402, 1, nullptr},       // black, twice the page: cut to it
        {497, 701, 8, "wider"},        // grey one dot wider than the printer's line
        {2480, 3508, 8, "wider"},      // A4 at 300 dpi to a 60 dpi printer
        {993, 701, 1, "wider"},
        {496, 1403, 1, "longer"},
        {496, 2147483648U, 1, "longer"},
        {4294967295U, 701, 8, "wider"},
    };
    for (const auto& c : cases) {
        std::string refusal = refusedRasterPage(headerOf(c.width, c.height, c.bits), kPrinter);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "") << c.width << "x" << c.height << "x" << c.bits;
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos)
                << c.width << "x" << c.height << "x" << c.bits << ": " << refusal;
            EXPECT_NE(refusal.find("496x701"), std::string::npos) << refusal;
        }
    }
}

}  // namespace
}  // namespace glypho

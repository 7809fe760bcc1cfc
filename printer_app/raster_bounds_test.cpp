// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/raster_bounds.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

cups_page_header2_t headerOf(unsigned width, unsigned height, unsigned bitsPerPixel, unsigned dpi) {
    cups_page_header2_t header{};
    header.cupsWidth = width;
    header.cupsHeight = height;
    header.cupsBitsPerPixel = bitsPerPixel;
    header.HWResolution[0] = header.HWResolution[1] = dpi;
    return header;
}

// An A4 page of a 24-pin printer at 60 dpi.
constexpr PrinterPage kPrinter{496, 701, 60, 60};

TEST(RasterBoundsTest, PagesThePrinterCanHoldPassOthersAreRefused) {
    const struct {
        unsigned width, height, bits, dpi;
        const char* refusal;  // a word of the reason, or null when the page is taken
        const char* page;     // the printer's page the reason names
    } cases[] = {
        {496, 701, 8, 60, nullptr, nullptr},
        {496, 701, 1, 60, "1 bits", "sgray_8"},   // black: PAPPL would print it as noise
        {200, 100, 8, 60, nullptr, nullptr},      // smaller: the server pads it
        {992, 1402, 1, 60, "1 bits", "sgray_8"},  // black, twice the page: not too large
        {2976, 4206, 8, 360, nullptr, nullptr},   // grey at its own resolution, 360 dpi
        {498, 701, 8, 60, "wider", "496x701"},    // grey two dots wider than the page
        {2480, 3508, 8, 60, "wider", "496x701"},  // A4 at 300 dpi claiming 60 dpi
        {2978, 4206, 8, 360, "wider", "2976x4206"},
        {993, 701, 1, 60, "wider", "496x701"},
        {2480, 3508, 1, 300, "wider", "496x701"},  // black is measured at the job's resolution
        {496, 1403, 1, 60, "longer", "496x701"},
        {496, 2147483648U, 1, 60, "longer", "496x701"},
        {4294967295U, 701, 8, 60, "wider", "496x701"},
        {496, 701, 8, 0, "dpi", "1200"},
        {496, 701, 8, 4294967295U, "dpi", "1200"},
    };
    for (const auto& c : cases) {
        std::string refusal =
            refusedRasterPage(headerOf(c.width, c.height, c.bits, c.dpi), kPrinter);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "") << c.width << "x" << c.height << "x" << c.bits;
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos)
                << c.width << "x" << c.height << "x" << c.bits << ": " << refusal;
            EXPECT_NE(refusal.find(c.page), std::string::npos) << refusal;
        }
    }
}

}  // namespace
}  // namespace glypho

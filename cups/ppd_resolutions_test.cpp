// SPDX-License-Identifier: GPL-3.0-or-later
// The PPDs that ppdc compiles from glypho.drv offer the resolutions the raster filter prints:
// every Resolution choice is one of the family's raster resolutions, the default its normal
// quality and the last its high one, so the written-out driver and the encoders cannot drift.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/format_names.h"
#include "raster/raster_encoder.h"

namespace glypho {
namespace {

// "360x180dpi" or "300dpi".
RasterResolution resolutionNamed(const char* choice) {
    RasterResolution r{0, 0};
    char unit[4] = {};
    if (std::sscanf(choice, "%dx%d%3s", &r.xDpi, &r.yDpi, unit) == 3) return r;
    if (std::sscanf(choice, "%d%3s", &r.xDpi, unit) == 2) r.yDpi = r.xDpi;
    return r;
}

bool same(RasterResolution a, RasterResolution b) {
    return a.xDpi == b.xDpi && a.yDpi == b.yDpi;
}

TEST(PpdResolutions, EachFamilyOffersWhatItsRasterEncoderPrints) {
    for (const char* file : {"glyepslq.ppd", "glyepslx.ppd", "glyibmpr.ppd", "glyhplas.ppd"}) {
        SCOPED_TRACE(file);
        const std::string path = std::string(GLYPHO_PPD_DIR) + "/" + file;
        ppd_file_t* ppd = ppdOpenFile(path.c_str());
        ASSERT_NE(ppd, nullptr);
        const ppd_option_t* format = ppdFindOption(ppd, "GlyphoFormat");
        const ppd_option_t* resolution = ppdFindOption(ppd, "Resolution");
        ASSERT_NE(format, nullptr);
        ASSERT_NE(resolution, nullptr);
        const PrinterFormat family = printerFormatNamed(format->defchoice);
        const auto printed = rasterResolutions(family);
        for (int c = 0; c < resolution->num_choices; ++c) {
            const RasterResolution r = resolutionNamed(resolution->choices[c].choice);
            EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](RasterResolution p) {
                return same(p, r);
            })) << resolution->choices[c].choice;
        }
        EXPECT_TRUE(same(resolutionNamed(resolution->defchoice),
                         rasterResolutionFor(family, RasterQuality::Normal)))
            << resolution->defchoice;
        const char* last = resolution->choices[resolution->num_choices - 1].choice;
        EXPECT_TRUE(same(resolutionNamed(last), rasterResolutionFor(family, RasterQuality::High)))
            << last;
        ppdClose(ppd);
    }
}

}  // namespace
}  // namespace glypho

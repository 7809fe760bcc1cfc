// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/page_geometry.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// The page geometry table of docs/cups.md.
TEST(PageGeometry, EveryFormatOnA4AndLetter) {
    // The EpsonLq rows on Letter divide without a remainder (18288 * 120 / 20320 is 108), whereas
    // the EpsonLx feeds on A4 come to 109.98 and must stay 109, so rounding to the nearest would
    // fail here. The A4 rows of IbmPro and HpLaser set wide to show that it changes nothing for
    // them.
    const struct {
        PrinterFormat format;
        bool wide;
        Paper paper;
        int columns;
        int lineFeeds;
        int feedsPerTextLine;
    } cases[] = {
        {PrinterFormat::EpsonLq, false, Paper::A4, 104, 85, 2},
        {PrinterFormat::EpsonLq, false, Paper::Letter, 108, 80, 2},
        {PrinterFormat::EpsonLq, true, Paper::A4, 87, 85, 2},
        {PrinterFormat::EpsonLq, true, Paper::Letter, 90, 80, 2},
        {PrinterFormat::EpsonLx, false, Paper::A4, 104, 109, 2},
        {PrinterFormat::EpsonLx, false, Paper::Letter, 108, 102, 2},
        {PrinterFormat::EpsonLx, true, Paper::A4, 87, 109, 2},
        {PrinterFormat::EpsonLx, true, Paper::Letter, 90, 102, 2},
        {PrinterFormat::IbmPro, true, Paper::A4, 104, 109, 2},
        {PrinterFormat::IbmPro, false, Paper::Letter, 108, 102, 2},
        {PrinterFormat::HpLaser, true, Paper::A4, 93, 64, 1},
        {PrinterFormat::HpLaser, false, Paper::Letter, 96, 60, 1},
    };
    for (const auto& c : cases) {
        PageLayout layout = pageLayoutFor(c.format, c.wide, c.paper);
        // Labels a failure with the format's enum value in the tens and wide in the units. Rows
        // that differ only in paper share a label, so the expected numbers tell them apart.
        SCOPED_TRACE(static_cast<int>(c.format) * 10 + c.wide);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.lineFeeds, c.lineFeeds);
        EXPECT_EQ(layout.feedsPerTextLine, c.feedsPerTextLine);
    }
}

}  // namespace
}  // namespace glypho

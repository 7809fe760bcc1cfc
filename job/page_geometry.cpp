// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/page_geometry.h"

#include <algorithm>

namespace glypho {
namespace {

// Lengths in micrometres, so that every division below is exact integer arithmetic.
constexpr long kInch = 25400;

struct Paper {
    long width;
    long height;
    long pclLogicalPageDots;  // the PCL logical page's width at 300 dots per inch
};

constexpr Paper kA4{210000, 297000, 2338};
constexpr Paper kLetter{215900, 279400, 2400};

constexpr long kDotsPerCharacter = 8;
constexpr long kSideMargin = kInch / 4;
constexpr long kTopAndBottomMargin = kInch / 2;
constexpr long kFirstTabStop = kInch * 8 / 10;  // 8 columns at the printer's 10 per inch
constexpr int kPassesPerLine = 2;

constexpr long kLaserDotsPerInch = 300;
constexpr long kSoftFontPitchDots = 25;
constexpr long kLaserLinesPerInch = 6;

PageLayout dotMatrixLayout(const Paper& paper, bool wide, long feedsPer72Inch) {
    long dotsPerInch = wide ? 90 : 120;
    // The side margins come off in both modes, the tab stop only at normal density: A4 keeps
    // 210000 - 12700 - 20320 = 176980 micrometres, or 197300 when wide.
    long lineWidth = paper.width - 2 * kSideMargin - (wide ? 0 : kFirstTabStop);
    long printableHeight = paper.height - 2 * kTopAndBottomMargin;
    PageLayout layout;
    // Multiplying before dividing keeps the fraction until the end, where a partial character is
    // dropped: 176980 * 120 / 203200 is 104.5, so 104 columns.
    layout.columns = static_cast<int>(lineWidth * dotsPerInch / (kInch * kDotsPerCharacter));
    // Rounded down so that the last feed still fits: on A4, 271600 * 72 / (25400 * 7) is 109.98
    // and gives 109.
    layout.lineFeeds = static_cast<int>(printableHeight * 72 / (kInch * feedsPer72Inch));
    layout.feedsPerTextLine = kPassesPerLine;
    return layout;
}

PageLayout laserLayout(const Paper& paper) {
    PageLayout layout;
    layout.columns = static_cast<int>(paper.pclLogicalPageDots / kSoftFontPitchDots);
    // A4 gives 271600 * 6 / 25400 = 64.2, so 64 lines.
    layout.lineFeeds =
        static_cast<int>((paper.height - 2 * kTopAndBottomMargin) * kLaserLinesPerInch / kInch);
    layout.feedsPerTextLine = 1;
    // Ties the two constants together at compile time: changing one alone stops the build.
    static_assert(kLaserDotsPerInch / kLaserLinesPerInch == 50, "the soft font is 50 dots high");
    return layout;
}

}  // namespace

PageLayout pageLayoutFor(PrinterFormat format, bool wide, PaperSize paper) {
    const Paper& sheet = paper == PaperSize::A4 ? kA4 : kLetter;
    PageLayout layout;
    switch (format) {
        case PrinterFormat::EpsonLq:
            layout = dotMatrixLayout(sheet, wide, 9);  // 1/8 inch
            break;
        case PrinterFormat::EpsonLx:
            layout = dotMatrixLayout(sheet, wide, 7);
            break;
        case PrinterFormat::IbmPro:
            layout = dotMatrixLayout(sheet, false, 7);  // always the normal density
            break;
        case PrinterFormat::HpLaser:
            layout = laserLayout(sheet);
            break;
        // Other formats have no geometry here and keep PageLayout's defaults, apart from the cap
        // below.
        default:
            break;
    }
    // None of the widths computed above reaches the cap; the largest is 108, on Letter at normal
    // density.
    layout.columns = std::min(layout.columns, 255);
    return layout;
}

}  // namespace glypho

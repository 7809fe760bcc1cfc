// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/page_geometry.h"

#include <algorithm>

namespace glypho {
namespace {

// Lengths in the paper's hundredths of a millimetre, in which every margin below is whole.
constexpr long kInch = kUnitsPerInch;

// The PCL logical page's width at 300 dots per inch.
long pclLogicalPageDots(Paper paper) {
    return paper == Paper::A4 ? 2338 : 2400;
}

constexpr long kDotsPerCharacter = 8;
constexpr long kSideMargin = kInch / 4;
constexpr long kTopAndBottomMargin = kInch / 2;
constexpr long kFirstTabStop = kInch * 8 / 10;  // 8 columns at the printer's 10 per inch
constexpr int kPassesPerLine = 2;

constexpr long kLaserDotsPerInch = 300;
constexpr long kSoftFontPitchDots = 25;
constexpr long kLaserLinesPerInch = 6;

PageLayout dotMatrixLayout(const Sheet& paper, bool wide, long feedsPer72Inch) {
    long dotsPerInch = wide ? 90 : 120;
    long lineWidth = paper.width - 2 * kSideMargin - (wide ? 0 : kFirstTabStop);
    long printableHeight = paper.length - 2 * kTopAndBottomMargin;
    PageLayout layout;
    // Multiplying before dividing keeps the fraction until the one truncation, which drops a
    // character that would not fit whole. A4 at normal density: 21000 - 1270 - 2032 = 17698, times
    // 120 / 20320 gives 104.5, so 104.
    layout.columns = static_cast<int>(lineWidth * dotsPerInch / (kInch * kDotsPerCharacter));
    // feedsPer72Inch is the height of one feed in 72nds of an inch. With 7 on A4, 27160 * 72 /
    // (2540 * 7) is 109.98, and the partial feed is dropped to leave 109.
    layout.lineFeeds = static_cast<int>(printableHeight * 72 / (kInch * feedsPer72Inch));
    layout.feedsPerTextLine = kPassesPerLine;
    return layout;
}

PageLayout laserLayout(Paper paper) {
    PageLayout layout;
    layout.columns = static_cast<int>(pclLogicalPageDots(paper) / kSoftFontPitchDots);
    // A4 keeps 27160 units, about 10.69 inches, which hold 64 whole lines.
    layout.lineFeeds = static_cast<int>((sheetOf(paper).length - 2 * kTopAndBottomMargin) *
                                        kLaserLinesPerInch / kInch);
    layout.feedsPerTextLine = 1;
    static_assert(kLaserDotsPerInch / kLaserLinesPerInch == 50, "the soft font is 50 dots high");
    return layout;
}

}  // namespace

PageLayout pageLayoutFor(PrinterFormat format, bool wide, Paper paper) {
    const Sheet& sheet = sheetOf(paper);
    PageLayout layout;
    switch (format) {
        case PrinterFormat::EpsonLq:
            layout = dotMatrixLayout(sheet, wide, 9);  // 1/8 inch
            break;
        case PrinterFormat::EpsonLx:
            layout = dotMatrixLayout(sheet, wide, 7);
            break;
        case PrinterFormat::IbmPro:
            // The caller's wide is ignored here, so a wide job still gets 104 columns on A4, not
            // 87.
            layout = dotMatrixLayout(sheet, false, 7);  // always the normal density
            break;
        case PrinterFormat::HpLaser:
            layout = laserLayout(paper);
            break;
        default:
            break;
    }
    // Placed after the switch so that the limit also covers a format that fell to default and kept
    // PageLayout's own values.
    layout.columns = std::min(layout.columns, 255);
    return layout;
}

}  // namespace glypho

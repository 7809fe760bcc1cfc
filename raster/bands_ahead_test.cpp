// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/bands_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

namespace glypho {
namespace {

// A page whose every line is its own number (mod 256), across the whole width.
class NumberedLines : public RenderedPages {
public:
    int pageCount() const override { return 1; }
    void renderBand(int, int firstLine, int lineCount, int width, int, int,
                    std::vector<std::uint8_t>& grey) const override {
        ++bandsDrawn;
        grey.resize(static_cast<std::size_t>(width) * lineCount);
        for (int y = 0; y < lineCount; ++y)
            std::fill_n(grey.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        static_cast<std::uint8_t>(firstLine + y));
    }
    mutable std::atomic<int> bandsDrawn = 0;
};

// So wide that a band is three lines.
constexpr int kWidth = static_cast<int>(kBandBytes / kBandBytesPerDot / 3);

TEST(BandsAheadTest, EveryLineComesOnceInOrder) {
    ASSERT_EQ(bandLines(kWidth), 3);
    NumberedLines pages;
    BandsAhead bands(pages);  // page after page, as a job prints them
    for (int height : {1, 2, 3, 4, 7, 9, 10, 2}) {
        SCOPED_TRACE(testing::Message() << height << " lines");
        const int top = height % 2 * 5;  // pages drawn from their top and from further down
        bands.startPage(0, {top, height, kWidth, 300, 300});
        int line = 0;
        for (auto band = bands.next(); band.lineCount > 0; band = bands.next()) {
            ASSERT_EQ(band.firstLine, line);
            ASSERT_EQ(band.lineCount, std::min(3, height - line));
            for (int y = 0; y < band.lineCount; ++y, ++line) {
                const std::uint8_t* at = band.grey + static_cast<std::ptrdiff_t>(y) * kWidth;
                EXPECT_EQ(at[0], top + line);
                EXPECT_EQ(at[kWidth - 1], top + line);
            }
        }
        EXPECT_EQ(line, height);
        EXPECT_EQ(bands.next().lineCount, 0);
    }
}

// A page left after its first band (a failing printer, the next copy) stops drawing: no more
// than the two bands ahead of the one in hand are drawn, and the next page starts at its top.
TEST(BandsAheadTest, APageLeftEarlyStopsDrawing) {
    NumberedLines pages;
    BandsAhead bands(pages);
    bands.startPage(0, {0, 3 * 100, kWidth, 300, 300});
    EXPECT_EQ(bands.next().firstLine, 0);
    bands.startPage(0, {0, 3 * 100, kWidth, 300, 300});
    EXPECT_EQ(bands.next().firstLine, 0);
    EXPECT_LE(pages.bandsDrawn, 3 + 3);
}

// Memory that runs out while a band is drawn on the worker reaches the caller, at that band,
// as std::bad_alloc (it must not end the process); the next page draws again.
class FailingBand : public NumberedLines {
public:
    void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                    std::vector<std::uint8_t>& grey) const override {
        if (firstLine == 3 * failingBand) throw std::bad_alloc();
        NumberedLines::renderBand(index, firstLine, lineCount, width, xDpi, yDpi, grey);
    }
    int failingBand = 2;
};

TEST(BandsAheadTest, MemoryRunningOutIsThrownToTheCaller) {
    FailingBand pages;
    BandsAhead bands(pages);
    bands.startPage(0, {0, 3 * 10, kWidth, 300, 300});
    EXPECT_EQ(bands.next().firstLine, 0);
    EXPECT_EQ(bands.next().firstLine, 3);
    EXPECT_THROW(bands.next(), std::bad_alloc);
    pages.failingBand = -1;
    bands.startPage(0, {0, 3 * 10, kWidth, 300, 300});
    int lines = 0;
    for (auto band = bands.next(); band.lineCount > 0; band = bands.next()) lines += band.lineCount;
    EXPECT_EQ(lines, 30);
}

}  // namespace
}  // namespace glypho

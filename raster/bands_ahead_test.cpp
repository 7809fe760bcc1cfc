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

// Page after page, as a job prints them: every line once, in order.
void expectEveryLineOnceInOrder(const RenderedPages& pages) {
    ASSERT_EQ(bandLines(kWidth), 3);
    BandsAhead bands(pages);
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

// Pages with a twin, which a second thread draws the odd bands with.
class TwinnedLines : public NumberedLines {
public:
    const RenderedPages* twin() const override { return &other; }
    NumberedLines other;
};

TEST(BandsAheadTest, EveryLineComesOnceInOrder) {
    expectEveryLineOnceInOrder(NumberedLines());
    TwinnedLines twinned;
    expectEveryLineOnceInOrder(twinned);
    EXPECT_GT(twinned.other.bandsDrawn, 0);  // the odd bands of pages of three bands or more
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
    const RenderedPages* twin() const override { return twinned ? this : nullptr; }
    void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                    std::vector<std::uint8_t>& grey) const override {
        if (firstLine == 3 * failingBand) throw std::bad_alloc();
        NumberedLines::renderBand(index, firstLine, lineCount, width, xDpi, yDpi, grey);
    }
    std::atomic<int> failingBand = 2;
    bool twinned = false;
};

TEST(BandsAheadTest, MemoryRunningOutIsThrownToTheCaller) {
    for (const auto& [twinned, failing] : {std::pair{false, 2}, {true, 2}, {true, 3}}) {
        SCOPED_TRACE(testing::Message() << (twinned ? "two drawers, " : "") << "band " << failing);
        FailingBand pages;
        pages.twinned = twinned;  // the same object for both threads: it only reads
        pages.failingBand = failing;
        BandsAhead bands(pages);
        bands.startPage(0, {0, 3 * 10, kWidth, 300, 300});
        for (int band = 0; band < failing; ++band) EXPECT_EQ(bands.next().firstLine, 3 * band);
        EXPECT_THROW(bands.next(), std::bad_alloc);
        pages.failingBand = -1;
        bands.startPage(0, {0, 3 * 10, kWidth, 300, 300});
        int lines = 0;
        for (auto band = bands.next(); band.lineCount > 0; band = bands.next())
            lines += band.lineCount;
        EXPECT_EQ(lines, 30);
    }
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/line_merger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace glypho {
namespace {

using Line = std::vector<std::uint8_t>;

// Checks line merging and the page geometry that goes with it. The merge helper plays a list of
// lines through one merger, add for each and finish at the end, and gathers the results as Printed
// values, whose equality and stream output let gtest compare and show them. The table test runs
// through that helper; the last test calls mergedPage alone.
struct Printed {
    int number;
    Line bytes;
    bool operator==(const Printed&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Printed& printed) {
        out << printed.number << ":";
        for (int byte : printed.bytes) out << " " << byte;
        return out;
    }
};

// Feeds the lines in order and collects the printed ones.
std::vector<Printed> merge(int fromDpi, int toDpi, const RasterPage& page,
                           const std::vector<Line>& lines) {
    LineMerger merger(fromDpi, toDpi, page);
    std::vector<Printed> printed;
    // One buffer serves every call; each result is copied out before the next call overwrites it.
    Line merged;
    for (std::size_t y = 0; y < lines.size(); ++y)
        if (auto done = merger.add(static_cast<int>(y), lines[y], merged))
            printed.push_back({*done, merged});
    if (auto last = merger.finish(merged)) printed.push_back({*last, merged});
    return printed;
}

// Sets just the three fields the merger's constructor reads.
RasterPage pageOf(int bitsPerPixel, Ink ink, int bytesPerLine) {
    RasterPage page;
    page.bitsPerPixel = bitsPerPixel;
    page.ink = ink;
    page.bytesPerLine = bytesPerLine;
    return page;
}

TEST(LineMerger, EachPrintedLineTakesTheLinesThatStartInIt) {
    // Where a set bit is white, black dots join by AND: 0x7F and 0xFE give 0x7E. Grey 0 and 255
    // give (255 + 1) / 2 = 128. In the last case, 1 and 2 give (3 + 1) / 2 = 2.
    const struct {
        const char* what;
        int fromDpi, toDpi;
        RasterPage page;
        std::vector<Line> lines;
        std::vector<Printed> printed;
    } cases[] = {
        {"1-bit black dots of either line",
         360,
         180,
         pageOf(1, Ink::OneIsBlack, 1),
         {{0x80}, {0x01}, {0x00}, {0x10}, {0xF0}},
         {{0, {0x81}}, {1, {0x10}}, {2, {0xF0}}}},
        {"1-bit where a set bit is white",
         360,
         180,
         pageOf(1, Ink::OneIsWhite, 1),
         {{0x7F}, {0xFE}},
         {{0, {0x7E}}}},
        {"grey as the mean, rounded",
         360,
         180,
         pageOf(8, Ink::OneIsWhite, 2),
         {{0, 255}, {255, 255}, {10, 20}, {11, 20}},
         {{0, {128, 255}}, {1, {11, 20}}}},
        {"ten lines to nine: the first two share one",
         240,
         216,
         pageOf(8, Ink::OneIsWhite, 1),
         {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {11}, {50}},
         {{0, {2}},
          {1, {3}},
          {2, {4}},
          {3, {5}},
          {4, {6}},
          {5, {7}},
          {6, {8}},
          {7, {9}},
          {8, {11}},
          {9, {50}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(merge(c.fromDpi, c.toDpi, c.page, c.lines), c.printed) << c.what;
}

TEST(LineMerger, ThePageKeepsItsPrintedLinesAndOrigin) {
    RasterPage page = pageOf(8, Ink::OneIsWhite, 2480);
    page.yDpi = 240;
    page.height = 2806;  // A4 at 240 dpi
    page.originY = 120;  // half an inch
    const RasterPage merged = mergedPage(page, 216);
    EXPECT_EQ(merged.yDpi, 216);
    EXPECT_EQ(merged.height, 2525);  // line 2805 falls in printed line 2524
    // 120 * 216 / 240 = 108, still half an inch at the new pitch.
    EXPECT_EQ(merged.originY, 108);
}

}  // namespace
}  // namespace glypho

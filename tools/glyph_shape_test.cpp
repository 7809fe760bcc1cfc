// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/glyph_shape.h"

#include <gtest/gtest.h>

namespace glypho::tools {
namespace {

TEST(GlyphShape, CountsStrokesByCornersAndCountersBySides) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::size_t strokes;
        int counters;
    } const cases[] = {
        {"a ring", {".###.", "#...#", "#...#", ".###."}, 1, 1},
        {"dots that meet at a corner are one stroke", {"#..", ".#.", "..#"}, 1, 0},
        {"a mark one white dot above its letter", {".#.", "...", "###"}, 2, 0},
        // White that meets the outside only at a corner is still enclosed.
        {"a ring closed by a diagonal", {".##.", "#..#", "#.#.", ".#.."}, 1, 1},
        {"two counters", {"###", "#.#", "###", "#.#", "###"}, 1, 2},
        {"an open bowl", {"#.#", "#.#", "###"}, 1, 0},
    };
    for (const Case& c : cases) {
        DotImage image = DotImage::fromRows(c.rows);
        EXPECT_EQ(inkComponents(image).size(), c.strokes) << c.what;
        EXPECT_EQ(counterCount(image), c.counters) << c.what;
    }
}

TEST(GlyphShape, MergedRowsAreOredIntoOne) {
    DotImage image = DotImage::fromRows({"#..", ".#.", "..#", "#.."});
    EXPECT_EQ(withRowsMerged(image, 1), DotImage::fromRows({"#..", ".##", "#.."}));
    EXPECT_EQ(dotsApart(image, DotImage::fromRows({"#..", ".#.", "...", "#.#"})), 2);
    EXPECT_EQ(boundingBox(DotImage::fromRows({"...", ".#.", "#..", "..."})), (DotBox{1, 2, 0, 1}));
}

TEST(GlyphShape, BoxesArePartedByTheirWiderGap) {
    struct Case {
        DotBox a, b;
        int lines;
    } const cases[] = {
        {{0, 2, 0, 3}, {4, 6, 0, 3}, 1},  // one white row between
        {{4, 6, 0, 3}, {0, 2, 0, 3}, 1},  // either order
        {{0, 2, 0, 3}, {3, 6, 0, 3}, 0},  // rows touch
        {{0, 6, 0, 3}, {2, 4, 6, 7}, 2},  // side by side, two white columns
        {{0, 6, 0, 3}, {5, 9, 3, 7}, 0},  // overlapping
        {{0, 1, 0, 1}, {3, 4, 5, 6}, 3},  // apart both ways: the wider gap counts
    };
    for (const Case& c : cases) EXPECT_EQ(whiteLinesBetween(c.a, c.b), c.lines);
}

}  // namespace
}  // namespace glypho::tools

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
    EXPECT_EQ(rowSpan(DotImage::fromRows({"...", ".#.", "#..", "..."})), std::make_pair(1, 2));
}

}  // namespace
}  // namespace glypho::tools

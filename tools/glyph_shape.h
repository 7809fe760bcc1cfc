// SPDX-License-Identifier: GPL-3.0-or-later
// Shape measures of a glyph image, for the checks that keep the built-in glyphs legible: the
// separate strokes and marks of a glyph, the white counters it encloses, and how far two glyphs
// are apart. Ink is 8-connected (dots that touch at a corner print as one stroke) and white is
// 4-connected (white that meets only at a corner is no passage), the pairing under which every
// white region is either a counter or open to the outside.
#pragma once

#include <string>
#include <vector>

namespace glypho::tools {

struct DotImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> dots;  // 1 for a dot, 0 for none; row by row, top row first

    DotImage() = default;
    DotImage(int width, int height) : width(width), height(height), dots(width * height) {}
    /// From rows of '#' (dot) and '.' (no dot), all of one width.
    static DotImage fromRows(const std::vector<std::string>& rows);

    bool dot(int x, int y) const { return dots[y * width + x] != 0; }
    void set(int x, int y, bool value = true) { dots[y * width + x] = value; }
    bool operator==(const DotImage&) const = default;
};

/// A set of dots of one image, as a mask of the image's size.
using DotSet = DotImage;

/// The image with rows row and row + 1 printed on one dot line: one row less, those two OR-ed.
DotImage withRowsMerged(const DotImage& image, int row);

/// The strokes and marks of the image: its 8-connected groups of dots, in the order of their
/// first dot, row by row.
std::vector<DotSet> inkComponents(const DotImage& image);

/// The number of counters: 4-connected white regions that do not reach the image's edge.
int counterCount(const DotImage& image);

/// The number of dots of the image.
int dotCount(const DotImage& image);

/// The number of dots in which two images of one size differ.
int dotsApart(const DotImage& a, const DotImage& b);

/// The smallest rectangle around a set of dots; all -1 for an empty set.
struct DotBox {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool operator==(const DotBox&) const = default;
};
DotBox boundingBox(const DotSet& set);

/// How many white rows or columns, whichever is more, part two boxes: 0 when they overlap or
/// touch in both directions.
int whiteLinesBetween(const DotBox& a, const DotBox& b);

/// The image as text art, for messages: its rows of '#' and '.', one per line.
std::string asArt(const DotImage& image);

}  // namespace glypho::tools

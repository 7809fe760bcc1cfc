// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/glyph_shape.h"

#include <algorithm>
#include <utility>

namespace glypho::tools {
namespace {

// Marks every dot of value reachable from (x, y) through dots of the same value; 8-connected
// when diagonals is set, else 4-connected. Returns whether the region reaches the image's edge.
bool flood(const DotImage& image, int x, int y, bool diagonals, DotSet& region) {
    // The starting dot's value picks what is flooded, so one routine serves both ink and white.
    const bool value = image.dot(x, y);
    bool reachesEdge = false;
    std::vector<std::pair<int, int>> pending = {{x, y}};
    // Dots are marked when they are queued, not when they are taken, so each one enters pending at
    // most once and the loop ends.
    region.set(x, y);
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        // Reaching the edge does not stop the flood: counterCount needs the whole region marked,
        // or its remaining dots would later start a region of their own.
        if (px == 0 || py == 0 || px == image.width - 1 || py == image.height - 1)
            reachesEdge = true;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!diagonals && dx != 0 && dy != 0)) continue;
                int nx = px + dx, ny = py + dy;
                if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                if (image.dot(nx, ny) != value || region.dot(nx, ny)) continue;
                region.set(nx, ny);
                pending.push_back({nx, ny});
            }
    }
    return reachesEdge;
}

}  // namespace

// The first row sets the width, so no later row may be shorter. Any character other than '#'
// becomes white.
DotImage DotImage::fromRows(const std::vector<std::string>& rows) {
    DotImage image(rows.empty() ? 0 : static_cast<int>(rows.front().size()),
                   static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.set(x, y, rows[y][x] == '#');
    return image;
}

// Needs 0 <= row < height - 1, so that row + 1 exists.
DotImage withRowsMerged(const DotImage& image, int row) {
    DotImage merged(image.width, image.height - 1);
    for (int y = 0; y < merged.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Rows below the merged pair move up by one. With four rows and row 1, the result
            // takes row 0, rows 1 and 2 together, then row 3.
            int from = y <= row ? y : y + 1;
            merged.set(x, y, image.dot(x, from) || (y == row && image.dot(x, row + 1)));
        }
    return merged;
}

std::vector<DotSet> inkComponents(const DotImage& image) {
    std::vector<DotSet> components;
    DotSet seen(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!image.dot(x, y) || seen.dot(x, y)) continue;
            // A fresh mask for each component, since it is handed to the caller; seen gathers them
            // all so that no component is found twice.
            DotSet component(image.width, image.height);
            flood(image, x, y, true, component);
            for (std::size_t i = 0; i < component.dots.size(); ++i)
                if (component.dots[i]) seen.dots[i] = true;
            components.push_back(std::move(component));
        }
    return components;
}

int counterCount(const DotImage& image) {
    int counters = 0;
    DotSet seen(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.dot(x, y) || seen.dot(x, y)) continue;
            DotSet region(image.width, image.height);
            // White is flooded without diagonals, so a gap that is open only at a corner still
            // closes a counter. Open regions are not counted, but are marked as seen below like
            // the others.
            if (!flood(image, x, y, false, region)) ++counters;
            for (std::size_t i = 0; i < region.dots.size(); ++i)
                if (region.dots[i]) seen.dots[i] = true;
        }
    return counters;
}

int dotCount(const DotImage& image) {
    // Counting the value 1 works because set() stores a bool, which leaves only 0 or 1 in dots.
    return static_cast<int>(std::count(image.dots.begin(), image.dots.end(), 1));
}

int dotsApart(const DotImage& a, const DotImage& b) {
    int apart = 0;
    // The index runs over a's dots alone, so b must have the same size.
    for (std::size_t i = 0; i < a.dots.size(); ++i) apart += a.dots[i] != b.dots[i];
    return apart;
}

DotBox boundingBox(const DotSet& set) {
    DotBox box;
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.width; ++x) {
            if (!set.dot(x, y)) continue;
            // A negative top means that no dot has been found yet. The first dot sets all four
            // sides; the scan goes down row by row, so top is then final and bottom is simply the
            // current row.
            if (box.top < 0) box = {y, y, x, x};
            box.bottom = y;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
        }
    return box;
}

int whiteLinesBetween(const DotBox& a, const DotBox& b) {
    // Box sides are inclusive, hence the - 1: a bottom at 2 and a top at 4 leave one row, 4 - 2 -
    // 1. The larger difference is the one for the boxes' actual order, and overlap makes it
    // negative, which the 0 below absorbs. Both boxes must be non-empty, as -1 would count as a
    // position.
    int rows = std::max(b.top - a.bottom, a.top - b.bottom) - 1;
    int columns = std::max(b.left - a.right, a.left - b.right) - 1;
    return std::max({rows, columns, 0});
}

std::string asArt(const DotImage& image) {
    std::string art;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) art += image.dot(x, y) ? '#' : '.';
        art += '\n';
    }
    return art;
}

}  // namespace glypho::tools

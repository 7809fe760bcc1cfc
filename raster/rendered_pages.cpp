// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/rendered_pages.h"

#include <algorithm>

#include "raster/bands_ahead.h"

namespace glypho {

// Pulls bands until one comes with no lines, which ends the page, and leaves in the middle of a
// band when take returns false.
bool drawPageLines(const RenderedPages& pages, int index, const DrawnLines& lines,
                   const TakeLine& take) {
    // Row y starts y * width bytes into its band: at width 300, row 2 starts at byte 600.
    const std::size_t width = static_cast<std::size_t>(std::max(1, lines.width));
    BandsAhead bands(pages);
    bands.startPage(index, lines);
    for (auto band = bands.next(); band.lineCount > 0; band = bands.next())
        for (int y = 0; y < band.lineCount; ++y)
            if (!take(band.firstLine + y, band.grey + static_cast<std::size_t>(y) * width))
                return false;
    return true;
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/rendered_pages.h"

#include <algorithm>

namespace glypho {

bool drawPageLines(const RenderedPages& pages, int index, const DrawnLines& lines,
                   const TakeLine& take) {
    const std::size_t width = static_cast<std::size_t>(std::max(1, lines.width));
    const int bandHeight = bandLines(lines.width);
    std::vector<std::uint8_t> band;
    for (int first = 0; first < lines.height; first += bandHeight) {
        const int count = std::min(bandHeight, lines.height - first);
        pages.renderBand(index, lines.firstLine + first, count, lines.width, lines.xDpi,
                         lines.yDpi, band);
        for (int y = 0; y < count; ++y)
            if (!take(first + y, band.data() + static_cast<std::size_t>(y) * width)) return false;
    }
    return true;
}

}  // namespace glypho

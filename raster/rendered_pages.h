// SPDX-License-Identifier: GPL-3.0-or-later
// Pages that a job draws rather than sends as raster (a PDF's pages, a picture placed on a
// page): each rendered into grey raster lines at a printer's resolution, one band of lines at a
// time, so that a page costs the memory of a band, not of the page.
#pragma once

#include <cstdint>
#include <vector>

namespace glypho {

/// An area of the sheet, in points (1/72 inch) from its top left corner.
struct SheetArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

class RenderedPages {
public:
    virtual ~RenderedPages() = default;

    virtual int pageCount() const = 0;

    /// Renders lines [firstLine, firstLine + lineCount) of page index (0 first), drawn from the
    /// top left corner of the sheet at xDpi x yDpi, as lineCount lines of width bytes into grey:
    /// 0 black, 255 white, white where nothing is drawn.
    virtual void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                            std::vector<std::uint8_t>& grey) const = 0;
};

}  // namespace glypho

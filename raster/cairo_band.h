// SPDX-License-Identifier: GPL-3.0-or-later
// One band of a drawn page: a cairo image of its lines, white at first, that a drawing paints
// into, turned into grey raster lines; and where a picture or a page goes on the sheet.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "raster/rendered_pages.h"

namespace glypho {

/// Paints lines [firstLine, firstLine + lineCount) of a page width dots wide: draw gets a
/// context whose user space is the page in points (1/72 inch) at xDpi x yDpi. The band is drawn
/// onto image, cairo RGB24 pixels (4 bytes a dot), which is white (every byte 0xFF) before and
/// after the call, so that no band is cleared as a whole: kept from band to band, it grows as a
/// band needs. The band's luminance goes to grey, lineCount lines of width bytes.
void drawGreyBand(int firstLine, int lineCount, int width, int xDpi, int yDpi,
                  const std::function<void(cairo_t*)>& draw, std::vector<std::uint8_t>& image,
                  std::vector<std::uint8_t>& grey);

/// Where something of width x height units (pixels, points) goes in an area of the sheet:
/// turned a quarter left (its top to the left) when it is wider than high and the area higher
/// than wide, or the other way round; scaled to the largest size that fits, centred.
struct Placement {
    double left = 0, top = 0;  // the top left corner of its box on the sheet, in points
    double scale = 1;          // points per unit
    bool turned = false;
    double across = 0;  // its width in units, which runs up the box when turned
};

/// Placed as large as it fits into area, turned when that fits better.
Placement fitted(double width, double height, const SheetArea& area);

/// Placed as large as it covers area, turned when that covers it with less cut off, centred:
/// what lies outside the area is not printed.
Placement filled(double width, double height, const SheetArea& area);

/// Placed at its own size, centred; turned when it fits only turned, or, fitting neither way,
/// when turned it is cut less; what lies outside the area is not printed.
Placement kept(double width, double height, const SheetArea& area);

/// Placed as it is at the area's top left corner when it fits there; otherwise as fitted, but
/// never larger than it is.
Placement keptOrShrunk(double width, double height, const SheetArea& area);

/// Placed as scaling asks; Auto is taken as AutoFit.
Placement scaled(double width, double height, const SheetArea& area, PageScaling scaling);

/// Makes the context's units those of what is placed.
void applyPlacement(cairo_t* cr, const Placement& placement);

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// One band of a drawn page: a cairo image of its lines, white at first, that a drawing paints
// into, turned into grey raster lines.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace glypho {

/// Paints lines [firstLine, firstLine + lineCount) of a page width dots wide: draw gets a
/// context whose user space is the page in points (1/72 inch) at xDpi x yDpi. The band's
/// luminance goes to grey, lineCount lines of width bytes.
void drawGreyBand(int firstLine, int lineCount, int width, int xDpi, int yDpi,
                  const std::function<void(cairo_t*)>& draw, std::vector<std::uint8_t>& grey);

}  // namespace glypho

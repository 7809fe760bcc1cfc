// SPDX-License-Identifier: GPL-3.0-or-later
// The page raster: a printed page drawn at a chosen resolution as the share of each pixel that
// is inked (0 paper to 255 full ink), through cairo, so that the dots of a head are round and
// a laser raster or a font keeps its shapes at any resolution.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "preview/printed_page.h"

namespace glypho::preview {

class PageRaster {
public:
    /// A blank raster of the page's paper at dpi pixels per inch.
    PageRaster(PaperSize paper, int dpi);
    ~PageRaster();
    PageRaster(const PageRaster&) = delete;
    PageRaster& operator=(const PageRaster&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int dpi() const { return dpi_; }
    /// The ink of the pixel, 0 (paper) to 255 (full ink).
    std::uint8_t ink(int x, int y) const;
    /// The raster as a cairo A8 surface, alpha being the ink; flushed.
    cairo_surface_t* surface() const { return surface_; }

private:
    int width_;
    int height_;
    int dpi_;
    cairo_surface_t* surface_;
};

/// Draws the page: dots as discs of their diameter, the laser raster scaled (kept square when
/// enlarged, averaged when reduced), text in a monospace font through fontconfig.
void drawPage(const PrintedPage& page, PageRaster& raster);

struct PixelBox {
    int left;
    int top;
    int right;  // one past the last column
    int bottom;
};

/// The smallest box that holds every pixel with ink; nothing when the page is blank.
std::optional<PixelBox> inkedArea(const PageRaster& raster);

}  // namespace glypho::preview

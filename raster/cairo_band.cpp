// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/cairo_band.h"

#include <algorithm>
#include <memory>
#include <numbers>

namespace glypho {
namespace {

struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// A cairo RGB24 pixel (0x00RRGGBB in a 32-bit word) to its luminance, weighted as the raster
// encoder weighs colour.
std::uint8_t luminance(std::uint32_t pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF,
                        blue = pixel & 0xFF;
    return static_cast<std::uint8_t>((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

}  // namespace

void drawGreyBand(int firstLine, int lineCount, int width, int xDpi, int yDpi,
                  const std::function<void(cairo_t*)>& draw, std::vector<std::uint8_t>& grey) {
    grey.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(lineCount), 0xFF);
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, lineCount));
    std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, 0, -firstLine);
    cairo_scale(cr, xDpi / 72.0, yDpi / 72.0);
    draw(cr);
    cairo_surface_flush(surface.get());

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    if (data == nullptr) return;  // cairo could not make the image: the band stays white
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < lineCount; ++y) {
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* line =
            grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::transform(pixels, pixels + width, line, luminance);
    }
}

Placement fitted(double width, double height, const SheetArea& area) {
    Placement placement;
    placement.across = width;
    placement.turned = (width > height) != (area.width > area.height) && width != height;
    const double boxAcross = placement.turned ? height : width;
    const double boxDown = placement.turned ? width : height;
    placement.scale = std::min(area.width / boxAcross, area.height / boxDown);
    placement.left = area.left + (area.width - boxAcross * placement.scale) / 2;
    placement.top = area.top + (area.height - boxDown * placement.scale) / 2;
    return placement;
}

Placement keptOrShrunk(double width, double height, const SheetArea& area) {
    // Half a point of slack: a page of A4 on A4 paper, sizes rounded apart.
    if (width <= area.width + 0.5 && height <= area.height + 0.5)
        return {area.left, area.top, 1, false, width};
    Placement placement = fitted(width, height, area);
    if (placement.scale > 1) {
        const double boxAcross = placement.turned ? height : width;
        const double boxDown = placement.turned ? width : height;
        placement.scale = 1;
        placement.left = area.left + (area.width - boxAcross) / 2;
        placement.top = area.top + (area.height - boxDown) / 2;
    }
    return placement;
}

void applyPlacement(cairo_t* cr, const Placement& placement) {
    cairo_translate(cr, placement.left, placement.top);
    if (placement.turned) {
        // Its top to the left: its left edge runs up the box's bottom edge.
        cairo_translate(cr, 0, placement.across * placement.scale);
        cairo_rotate(cr, -std::numbers::pi / 2);
    }
    cairo_scale(cr, placement.scale, placement.scale);
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/cairo_band.h"

#include <algorithm>
#include <cstring>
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

// A cairo RGB24 pixel (0x00RRGGBB in a 32-bit word, the top byte unused) to its luminance,
// weighted as the raster encoder weighs colour: 0 for black, 255 for white.
std::uint8_t luminance(std::uint32_t pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF,
                        blue = pixel & 0xFF;
    return static_cast<std::uint8_t>((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

// Four RGB24 pixels, as the processor's vector instructions take them.
using FourPixels = std::uint32_t __attribute__((vector_size(16)));
// The colour of two RGB24 pixels read as one 64-bit word.
constexpr std::uint64_t kTwoColours = 0x00FFFFFF00FFFFFF;

using FourGreys = std::uint8_t __attribute__((vector_size(4)));

// The luminance of four pixels at once, as of one.
FourGreys luminance(FourPixels four) {
    const FourPixels red = (four >> 16) & 0xFF, green = (four >> 8) & 0xFF, blue = four & 0xFF;
    return __builtin_convertvector((77 * red + 150 * green + 29 * blue + 128) >> 8, FourGreys);
}

// The lanes of four pixels ANDed, as two pixels in a 64-bit word.
std::uint64_t folded(FourPixels four) {
    std::uint64_t halves[2];
    std::memcpy(halves, &four, sizeof halves);
    return halves[0] & halves[1];
}

// Turns count RGB24 pixels of image into their grey, a byte a dot, and makes image white again
// where it was drawn on. Most of a page is paper, untouched, and most of the rest full black:
// sixteen pixels of either are told apart in a few vector steps.
void takeGrey(std::uint8_t* image, std::size_t count, std::uint8_t* grey) {
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        FourPixels four[4];
        std::memcpy(four, image + 4 * i, sizeof four);
        const FourPixels all = four[0] & four[1] & four[2] & four[3];
        if ((folded(all) & kTwoColours) == kTwoColours) {
            std::memset(grey + i, 0xFF, 16);
            continue;
        }
        std::memset(image + 4 * i, 0xFF, sizeof four);
        const FourPixels any = ~(four[0] | four[1] | four[2] | four[3]);
        if ((folded(any) & kTwoColours) == kTwoColours) {
            std::memset(grey + i, 0x00, 16);
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const FourGreys greys = luminance(four[k]);
            std::memcpy(grey + i + 4 * k, &greys, sizeof greys);
        }
    }
    for (; i < count; ++i) {
        std::uint32_t pixel;
        std::memcpy(&pixel, image + 4 * i, sizeof pixel);
        grey[i] = luminance(pixel);
        std::memset(image + 4 * i, 0xFF, sizeof pixel);
    }
}

// Draws the band onto image, width x lineCount RGB24 pixels, unless cairo cannot draw into an
// image of that size.
void drawRgb(std::uint8_t* image, int firstLine, int lineCount, int width, int xDpi, int yDpi,
             const std::function<void(cairo_t*)>& draw) {
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_image_surface_create_for_data(
        image, CAIRO_FORMAT_RGB24, width, lineCount, 4 * width));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
    std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_translate(cr, 0, -firstLine);
    cairo_scale(cr, xDpi / 72.0, yDpi / 72.0);
    draw(cr);
    cairo_surface_flush(surface.get());
}

}  // namespace

void drawGreyBand(int firstLine, int lineCount, int width, int xDpi, int yDpi,
                  const std::function<void(cairo_t*)>& draw, std::vector<std::uint8_t>& image,
                  std::vector<std::uint8_t>& grey) {
    const std::size_t dots = static_cast<std::size_t>(width) * static_cast<std::size_t>(lineCount);
    // Bytes the image gains are white; those it has are white from the band before.
    if (image.size() < 4 * dots) image.resize(4 * dots, 0xFF);
    grey.resize(dots);
    // A band that cairo could not draw stays white.
    drawRgb(image.data(), firstLine, lineCount, width, xDpi, yDpi, draw);
    takeGrey(image.data(), dots, grey.data());
}

namespace {

// Turned when its longer side would lie along the area's shorter one.
bool turnedFor(double width, double height, const SheetArea& area) {
    return (width > height) != (area.width > area.height) && width != height;
}

// At scale, turned or not, centred in area.
Placement centred(double width, double height, const SheetArea& area, double scale, bool turned) {
    Placement placement;
    placement.across = width;
    placement.turned = turned;
    placement.scale = scale;
    const double boxAcross = turned ? height : width;
    const double boxDown = turned ? width : height;
    placement.left = area.left + (area.width - boxAcross * scale) / 2;
    placement.top = area.top + (area.height - boxDown * scale) / 2;
    return placement;
}

// Whether width x height fits into area; half a point of slack (a page of A4 on A4 paper,
// sizes rounded apart).
bool fits(double width, double height, const SheetArea& area) {
    return width <= area.width + 0.5 && height <= area.height + 0.5;
}

}  // namespace

namespace {

// As large as it fits into area (or, covering, as large as it covers it), turned when that
// fits better, centred.
Placement stretched(double width, double height, const SheetArea& area, bool covering) {
    const bool turned = turnedFor(width, height, area);
    const double across = area.width / (turned ? height : width);
    const double down = area.height / (turned ? width : height);
    return centred(width, height, area, covering ? std::max(across, down) : std::min(across, down),
                   turned);
}

}  // namespace

Placement fitted(double width, double height, const SheetArea& area) {
    return stretched(width, height, area, false);
}

Placement filled(double width, double height, const SheetArea& area) {
    return stretched(width, height, area, true);
}

Placement kept(double width, double height, const SheetArea& area) {
    if (fits(width, height, area)) return centred(width, height, area, 1, false);
    if (fits(height, width, area)) return centred(width, height, area, 1, true);
    return centred(width, height, area, 1, turnedFor(width, height, area));
}

Placement keptOrShrunk(double width, double height, const SheetArea& area) {
    if (fits(width, height, area)) return {area.left, area.top, 1, false, width};
    Placement placement = fitted(width, height, area);
    if (placement.scale > 1) placement = centred(width, height, area, 1, placement.turned);
    return placement;
}

Placement scaled(double width, double height, const SheetArea& area, PageScaling scaling) {
    switch (scaling) {
        case PageScaling::Fit:
            return fitted(width, height, area);
        case PageScaling::Fill:
            return filled(width, height, area);
        case PageScaling::None:
            return kept(width, height, area);
        case PageScaling::Auto:
        case PageScaling::AutoFit:
            break;
    }
    if (fits(width, height, area) || fits(height, width, area)) return kept(width, height, area);
    return fitted(width, height, area);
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

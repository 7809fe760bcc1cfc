// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/page_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace glypho::preview {
namespace {

// Dots go into one path per batch, so that a page of a few hundred thousand dots does not
// build one huge path; dots of one batch that overlap make one shape.
constexpr std::size_t kDotsPerFill = 20000;

// Dot positions are in units of 1/kDotUnitsPerInch inch. The scale maps them to pixels, so the
// radius is worked out in those units too and grows with dpi by itself.
void drawDots(const PrintedPage& page, cairo_t* cr, int dpi) {
    cairo_save(cr);
    cairo_scale(cr, double(dpi) / kDotUnitsPerInch, double(dpi) / kDotUnitsPerInch);
    const double radius = page.dotDiameterInches * kDotUnitsPerInch / 2;
    std::size_t inPath = 0;
    for (const Dot& dot : page.dots) {
        // Without a new sub-path, cairo would join the end of the previous circle to the start of
        // this one with a straight line, and the fill would ink the area between them.
        cairo_new_sub_path(cr);
        cairo_arc(cr, dot.x, dot.y, radius, 0, 2 * std::numbers::pi);
        // cairo_fill also clears the path, so the count starts again at zero with it. The fill
        // after the loop draws the last, partly filled batch; if that batch is empty, it draws
        // nothing.
        if (++inPath == kDotsPerFill) {
            cairo_fill(cr);
            inPath = 0;
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Copies the bitmap into a temporary image of one byte per dot and paints that scaled: a 300 dpi
// bitmap on a 600 dpi raster turns each dot into 2 x 2 pixels.
void drawBitmap(const Bitmap& bitmap, cairo_t* cr, int dpi) {
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_A8, bitmap.width, bitmap.height);
    // Writing pixels behind cairo's back needs a flush before and a mark_dirty after, or cairo may
    // work from stale contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    // Cairo pads rows for alignment, so a row starts at y * stride and not at y * width.
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) data[y * stride + x] = bitmap.at(x, y) ? 255 : 0;
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_scale(cr, double(dpi) / bitmap.dpi, double(dpi) / bitmap.dpi);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the source pattern, so it can be set only once the image is the
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             dpi >= bitmap.dpi ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

// Each character is moved to its own place, so the column spacing comes from the page and not from
// the advance widths of the font that is found.
void drawCharacters(const PrintedPage& page, cairo_t* cr, int dpi) {
    cairo_save(cr);
    cairo_scale(cr, double(dpi) / kTextUnitsPerInch, double(dpi) / kTextUnitsPerInch);
    cairo_select_font_face(cr, "FreeMono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kTextPoints / 72 * kTextUnitsPerInch);
    for (const PlacedCharacter& character : page.characters) {
        cairo_move_to(cr, character.x, character.baseline);
        cairo_show_text(cr, character.utf8.c_str());
    }
    cairo_restore(cr);
}

}  // namespace

// The sizes are rounded to whole pixels: 8.5 x 11 inches at 300 dpi gives 2550 x 3300. The surface
// is created from width_ and height_, so those members must stay declared before surface_.
PageRaster::PageRaster(PaperSize paper, int dpi)
    : width_(int(std::lround(paper.widthInches * dpi))),
      height_(int(std::lround(paper.heightInches * dpi))),
      dpi_(dpi),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, width_, height_)) {
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface, not a null pointer. The destructor does
        // not run when a constructor throws, so the surface is released here.
        cairo_surface_destroy(surface_);
        throw std::runtime_error("a page raster of " + std::to_string(width_) + " x " +
                                 std::to_string(height_) +
                                 " pixels: " + cairo_status_to_string(status));
    }
}

PageRaster::~PageRaster() {
    cairo_surface_destroy(surface_);
}

// The coordinates are not checked: x and y must lie inside the raster.
std::uint8_t PageRaster::ink(int x, int y) const {
    return cairo_image_surface_get_data(
        surface_)[std::size_t(y) * cairo_image_surface_get_stride(surface_) + x];
}

void drawPage(const PrintedPage& page, PageRaster& raster) {
    cairo_t* cr = cairo_create(raster.surface());
    if (!page.dots.empty()) drawDots(page, cr, raster.dpi());
    // A resolution of 0 marks a page that has no laser raster.
    if (page.bitmap.dpi > 0) drawBitmap(page.bitmap, cr, raster.dpi());
    if (!page.characters.empty()) drawCharacters(page, cr, raster.dpi());
    cairo_destroy(cr);
    // ink() reads the surface's memory directly, so pending drawing has to reach it first.
    cairo_surface_flush(raster.surface());
}

std::optional<PixelBox> inkedArea(const PageRaster& raster) {
    // The box starts inside out, so the first inked pixel sets all its edges. A single pixel at
    // (75, 188) gives 75, 188, 76, 189.
    PixelBox box{raster.width(), raster.height(), 0, 0};
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            if (!raster.ink(x, y)) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x + 1);
            box.top = std::min(box.top, y);
            // Rows are visited from the top down, so the latest inked row is the lowest one and
            // needs no max.
            box.bottom = y + 1;
        }
    // An inked pixel makes right at least 1, so 0 means that none was found.
    if (box.right == 0) return std::nullopt;
    return box;
}

}  // namespace glypho::preview

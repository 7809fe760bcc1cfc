// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/png_picture.h"

#include <algorithm>
#include <fstream>

#include "raster/cairo_band.h"

namespace glypho {
namespace {

// The size a PNG file's header gives: the 8-byte signature, then the IHDR chunk (length, type,
// width and height as 4-byte big-endian numbers).
bool pngSize(const std::string& path, long long& width, long long& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    // A file shorter than these 24 bytes fails the read and counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        !std::equal(head + 12, head + 16, "IHDR"))
        return false;
    // The top byte is widened before its shift, so a number with its highest bit set does not turn
    // negative. The bytes 00 00 01 2C give 300.
    auto number = [&](int at) {
        return (static_cast<long long>(head[at]) << 24) | (head[at + 1] << 16) |
               (head[at + 2] << 8) | head[at + 3];
    };
    width = number(16);
    height = number(20);
    return true;
}

}  // namespace

// Owns the cairo surface, so an early return from open frees it as surely as the end of the
// picture does.
struct PngPicture::Image {
    cairo_surface_t* surface = nullptr;
    ~Image() {
        if (surface != nullptr) cairo_surface_destroy(surface);
    }
};

PngPicture::PngPicture(std::unique_ptr<Image> image) : image_(std::move(image)) {}
PngPicture::~PngPicture() = default;

std::unique_ptr<PngPicture> PngPicture::open(const std::string& path, std::string& error) {
    long long width = 0, height = 0;
    if (!pngSize(path, width, height)) {
        error = "no PNG header";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width * height > kMostPicturePixels) {
        error = "it has " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the " + std::to_string(kMostPicturePixels) + " printed";
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    image->surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo hands back a surface object even when reading fails, with the reason in its status, so
    // the status is tested and not the pointer.
    if (cairo_surface_status(image->surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(image->surface));
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique, hence the plain new.
    return std::unique_ptr<PngPicture>(new PngPicture(std::move(image)));
}

int PngPicture::pixelsAcross() const {
    return cairo_image_surface_get_width(image_->surface);
}

int PngPicture::pixelsDown() const {
    return cairo_image_surface_get_height(image_->surface);
}

// Only stores the wish: placement works it out anew at each call, so a later placeInto holds from
// the next band on.
void PngPicture::placeInto(const SheetArea& area, PageScaling scaling) {
    area_ = area;
    scaling_ = scaling;
}

Placement PngPicture::placement() const {
    // Auto is turned into Fit before scaled is called, which makes a small picture grow to the
    // area.
    return scaled(pixelsAcross(), pixelsDown(), area_,
                  scaling_ == PageScaling::Auto ? PageScaling::Fit : scaling_);
}

bool PngPicture::turned() const {
    return placement().turned;
}

// The page index is ignored, as there is one page.
void PngPicture::renderBand(int, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                            std::vector<std::uint8_t>& grey) const {
    const Placement placement = this->placement();
    drawGreyBand(
        firstLine, lineCount, width, xDpi, yDpi,
        [&](cairo_t* cr) {
            applyPlacement(cr, placement);
            // Cairo ties a source to the coordinates in force when it is set, so the placement has
            // to be applied first. The filter below belongs to the pattern made here and would be
            // lost if set earlier.
            cairo_set_source_surface(cr, image_->surface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        },
        band_, grey);
}

}  // namespace glypho

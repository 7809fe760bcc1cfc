// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pdf_document.h"

#include <cairo.h>
#include <poppler.h>

#include <algorithm>

namespace glypho {
namespace {

struct GObjectFree {
    void operator()(void* object) const { g_object_unref(object); }
};
struct SurfaceFree {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// Takes poppler's error and frees it.
std::string messageOf(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return message;
}

// A cairo RGB24 pixel (0x00RRGGBB in a 32-bit word) to its luminance, weighted as the raster
// encoder weighs colour.
std::uint8_t luminance(std::uint32_t pixel) {
    const std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    return static_cast<std::uint8_t>((77 * red + 150 * green + 29 * blue + 128) >> 8);
}

}  // namespace

struct PdfDocument::Poppler {
    std::unique_ptr<PopplerDocument, GObjectFree> document;
    std::vector<std::unique_ptr<PopplerPage, GObjectFree>> pages;  // opened as they are asked for
};

PdfDocument::PdfDocument(std::unique_ptr<Poppler> poppler) : poppler_(std::move(poppler)) {}
PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::open(const std::string& path, std::string& error) {
    GError* failure = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &failure);
    if (uri == nullptr) {
        error = messageOf(failure);
        return nullptr;
    }
    auto poppler = std::make_unique<Poppler>();
    poppler->document.reset(poppler_document_new_from_file(uri, nullptr, &failure));
    g_free(uri);
    if (poppler->document == nullptr) {
        error = messageOf(failure);
        return nullptr;
    }
    poppler->pages.resize(static_cast<std::size_t>(poppler_document_get_n_pages(poppler->document.get())));
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(poppler)));
}

int PdfDocument::pageCount() const {
    return static_cast<int>(poppler_->pages.size());
}

PdfPageSize PdfDocument::pageSize(int index) const {
    auto& page = poppler_->pages.at(static_cast<std::size_t>(index));
    if (page == nullptr) page.reset(poppler_document_get_page(poppler_->document.get(), index));
    PdfPageSize size;
    if (page != nullptr) poppler_page_get_size(page.get(), &size.width, &size.height);
    return size;
}

void PdfDocument::renderBand(int index, int firstLine, int lineCount, int width, int xDpi,
                             int yDpi, std::vector<std::uint8_t>& grey) const {
    grey.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(lineCount), 0xFF);
    pageSize(index);  // opens the page
    PopplerPage* page = poppler_->pages[static_cast<std::size_t>(index)].get();
    if (page == nullptr) return;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, lineCount));
    std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, 0, -firstLine);
    cairo_scale(cr, xDpi / 72.0, yDpi / 72.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    poppler_page_render_for_printing(page, cr);
    cairo_surface_flush(surface.get());

    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    if (data == nullptr) return;
    for (int y = 0; y < lineCount; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* line = grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::transform(pixels, pixels + width, line, luminance);
    }
}

}  // namespace glypho

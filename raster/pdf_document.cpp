// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pdf_document.h"

#include <poppler.h>

#include <vector>

#include "raster/cairo_band.h"

namespace glypho {
namespace {

struct GObjectFree {
    void operator()(void* object) const { g_object_unref(object); }
};

// Takes poppler's error and frees it.
std::string messageOf(GError* error) {
    std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return message;
}

// Shapes and text drawn without anti-aliasing, each dot inked or not, as a printer's dots are:
// grey edges would be dithered into scattered dots, which blur letters on the dot-matrix heads
// and cost the PCL compression half as many bytes again.
void sharpEdges(cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Where a page of that size goes on the sheet (none given: as it is).
Placement placementOf(const PdfPageSize& size, const SheetArea& sheet, PageScaling scaling) {
    if (sheet.width <= 0) return {0, 0, 1, false, size.width};
    if (scaling == PageScaling::Auto) return keptOrShrunk(size.width, size.height, sheet);
    return scaled(size.width, size.height, sheet, scaling);
}

}  // namespace

struct BytesFree {
    void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

struct PdfDocument::Poppler {
    /// A document read from bytes, which it keeps; nullptr, with poppler's reason in error,
    /// when they are no PDF.
    static std::unique_ptr<Poppler> open(GBytes* bytes, std::string& error);

    std::unique_ptr<GBytes, BytesFree> bytes;  // the mapped file
    std::unique_ptr<PopplerDocument, GObjectFree> document;
    std::vector<std::unique_ptr<PopplerPage, GObjectFree>> pages;  // opened as they are asked for
};

PdfDocument::PdfDocument(std::unique_ptr<Poppler> poppler) : poppler_(std::move(poppler)) {}
PdfDocument::~PdfDocument() = default;

std::unique_ptr<PdfDocument> PdfDocument::open(const std::string& path, std::string& error) {
    // The file is mapped, not read: poppler goes through a page's drawing again for every band,
    // and from a file it reads it in small pieces, a system call each (thousands a page).
    GError* failure = nullptr;
    GMappedFile* mapped = g_mapped_file_new(path.c_str(), FALSE, &failure);
    if (mapped == nullptr) {
        error = messageOf(failure);
        return nullptr;
    }
    GBytes* bytes = g_mapped_file_get_bytes(mapped);
    g_mapped_file_unref(mapped);  // the bytes hold the mapping
    std::unique_ptr<Poppler> poppler = Poppler::open(bytes, error);
    g_bytes_unref(bytes);
    if (poppler == nullptr) return nullptr;
    return std::unique_ptr<PdfDocument>(new PdfDocument(std::move(poppler)));
}

std::unique_ptr<PdfDocument::Poppler> PdfDocument::Poppler::open(GBytes* bytes,
                                                                 std::string& error) {
    GError* failure = nullptr;
    auto poppler = std::make_unique<Poppler>();
    poppler->bytes.reset(g_bytes_ref(bytes));
    poppler->document.reset(poppler_document_new_from_bytes(bytes, nullptr, &failure));
    if (poppler->document == nullptr) {
        error = messageOf(failure);
        return nullptr;
    }
    poppler->pages.resize(
        static_cast<std::size_t>(poppler_document_get_n_pages(poppler->document.get())));
    return poppler;
}

const RenderedPages* PdfDocument::twin() const {
    if (twin_ == nullptr && !twinTried_) {
        twinTried_ = true;
        std::string error;
        std::unique_ptr<Poppler> poppler = Poppler::open(poppler_->bytes.get(), error);
        if (poppler != nullptr) twin_.reset(new PdfDocument(std::move(poppler)));
    }
    if (twin_ != nullptr) {
        twin_->sheet_ = sheet_;
        twin_->scaling_ = scaling_;
    }
    return twin_.get();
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

void PdfDocument::placeOn(double sheetWidth, double sheetHeight, PageScaling scaling) {
    sheet_ = {0, 0, sheetWidth, sheetHeight};
    scaling_ = scaling;
}

void PdfDocument::renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                             std::vector<std::uint8_t>& grey) const {
    const PdfPageSize size = pageSize(index);  // opens the page
    PopplerPage* page = poppler_->pages[static_cast<std::size_t>(index)].get();
    const Placement placement = placementOf(size, sheet_, scaling_);
    drawGreyBand(
        firstLine, lineCount, width, xDpi, yDpi,
        [&](cairo_t* cr) {
            if (page == nullptr) return;
            applyPlacement(cr, placement);
            sharpEdges(cr);
            poppler_page_render_for_printing(page, cr);
        },
        band_, grey);
}

}  // namespace glypho

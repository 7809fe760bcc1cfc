// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/page_writers.h"

#include <cairo-pdf.h>

#include <algorithm>

#include "preview/page_raster.h"
#include "preview/png_file.h"

namespace glypho::preview {
namespace {

// Turns printed pages into files by drawing each one into a temporary raster of its own paper
// size. The PNG writer then crops the raster if asked, inverts ink to grey and writes a numbered
// file at once. The PDF writer instead keeps one cairo surface open across pages and uses each
// raster as a mask for black ink, so finish() has to follow the last page to complete the file.
// Failures in either become a WriteError that starts with the path.
constexpr double kPointsPerInch = 72.0;

// Ink and grey run in opposite directions: full ink 255 becomes black 0, and bare paper 0 becomes
// white 255. The rows are packed without the surface's padding, and area must lie within the
// raster.
GreyPicture greyPicture(const PageRaster& raster, const PixelBox& area) {
    GreyPicture picture;
    picture.width = area.right - area.left;
    picture.height = area.bottom - area.top;
    picture.pixels.resize(std::size_t(picture.width) * picture.height);
    std::size_t i = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) picture.pixels[i++] = 255 - raster.ink(x, y);
    return picture;
}

}  // namespace

void PngPageWriter::writePage(const PrintedPage& page) {
    PageRaster raster(paperSize(page.paper), dpi_);
    drawPage(page, raster);
    // Right and bottom are one past the last pixel. This full-page box also stays in use when
    // cropping finds no ink.
    PixelBox area{0, 0, raster.width(), raster.height()};
    if (crop_ == Crop::InkedArea) {
        if (std::optional<PixelBox> inked = inkedArea(raster)) {
            // Whole-number division: 300 / 8 is 37. Ink in columns 1000 to 1009 gives a box from
            // 963 to 1047, 84 pixels wide; near a paper edge the margin is cut short.
            const int margin = dpi_ / 8;
            area = {std::max(0, inked->left - margin), std::max(0, inked->top - margin),
                    std::min(raster.width(), inked->right + margin),
                    std::min(raster.height(), inked->bottom + margin)};
        }
    }
    const GreyPicture picture = greyPicture(raster, area);
    // The count goes up before the write, so names start at 1 and a failed page still uses up its
    // number.
    const std::string path = prefix_ + "-" + std::to_string(++written_) + ".png";
    std::string error;
    if (!writeGreyPng(picture, path, error)) throw WriteError(path + ": " + error);
    report_ += path + ": " + std::to_string(picture.width) + " x " +
               std::to_string(picture.height) + " pixels at " + std::to_string(dpi_) + " dpi\n";
}

PdfPageWriter::~PdfPageWriter() {
    // No surface exists if no page was ever written.
    if (surface_) cairo_surface_destroy(surface_);
}

// A cairo surface keeps its first error, so one check after a series of calls catches a failure in
// any of them on that surface.
void PdfPageWriter::check() {
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS)
        throw WriteError(path_ + ": " + cairo_status_to_string(status));
}

void PdfPageWriter::writePage(const PrintedPage& page) {
    const PaperSize paper = paperSize(page.paper);
    const double width = paper.widthInches * kPointsPerInch;
    const double height = paper.heightInches * kPointsPerInch;
    if (!surface_) {
        surface_ = cairo_pdf_surface_create(path_.c_str(), width, height);
        check();
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title_.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "glypho-preview");
    } else {
        // A new size applies to the current page and must be set before anything is drawn on it;
        // the previous page was closed by cairo_show_page.
        cairo_pdf_surface_set_size(surface_, width, height);
    }
    PageRaster raster(paper, dpi_);
    drawPage(page, raster);
    cairo_t* cr = cairo_create(surface_);
    // Maps raster pixels to PDF points: at 300 dpi a pixel is 0.24 points, so 2550 pixels span 612
    // points, or 8.5 inches.
    cairo_scale(cr, kPointsPerInch / dpi_, kPointsPerInch / dpi_);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The raster's alpha decides how much black is laid down, so partly inked edge pixels come out
    // grey and paper stays unpainted.
    cairo_mask_surface(cr, raster.surface(), 0, 0);
    cairo_show_page(cr);
    cairo_destroy(cr);
    check();
    lastPaper_ = page.paper;
    ++written_;
}

void PdfPageWriter::finish() {
    if (!surface_) return;
    // Finishing writes out the rest of the PDF, so some write errors show up only in the check
    // that follows. No page can be drawn after this.
    cairo_surface_finish(surface_);
    check();
}

// The paper named is that of the last page written.
std::string PdfPageWriter::report() const {
    return path_ + ": " + std::to_string(written_) + (written_ == 1 ? " page" : " pages") + " of " +
           (lastPaper_ == Paper::A4 ? "A4" : "letter") + " paper, drawn at " +
           std::to_string(dpi_) + " dpi\n";
}

}  // namespace glypho::preview

// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF file opened for printing: its pages rendered with poppler through cairo into grey
// raster lines at a printer's resolution, one band of lines at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "raster/rendered_pages.h"

namespace glypho {

/// The size of a page in points (1/72 inch), as it is shown: rotated when the page says so.
struct PdfPageSize {
    double width = 0;
    double height = 0;
};

class PdfDocument : public RenderedPages {
public:
    /// Opens the PDF file at path; nullptr when it cannot be read as a PDF (damaged, encrypted,
    /// not a PDF), with poppler's reason in error.
    static std::unique_ptr<PdfDocument> open(const std::string& path, std::string& error);
    ~PdfDocument() override;

    int pageCount() const override;
    /// The size of page index (0 first).
    PdfPageSize pageSize(int index) const;

    /// Pages go onto a sheet of that size (points), sized as scaling asks. Auto: a page that
    /// fits is drawn from its top left corner at its own size; one that does not (a page wider
    /// than high on an upright sheet, Letter on A4) is turned a quarter left when that fits
    /// better, and shrunk to fit, centred. Until this is called, every page is drawn as it is.
    void placeOn(double sheetWidth, double sheetHeight, PageScaling scaling = PageScaling::Auto);

    /// The page as it prints (annotations that do not print left out). Shapes and text are drawn
    /// without anti-aliasing, each dot inked or not; grey fills and pictures stay grey.
    void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                    std::vector<std::uint8_t>& grey) const override;

    /// A second poppler document of the same file (mapped once), so that two threads draw
    /// bands of a page at once.
    const RenderedPages* twin() const override;

private:
    struct Poppler;
    explicit PdfDocument(std::unique_ptr<Poppler> poppler);
    std::unique_ptr<Poppler> poppler_;
    SheetArea sheet_;  // empty: pages are drawn as they are
    PageScaling scaling_ = PageScaling::Auto;
    // The band's image, white between bands (drawGreyBand), kept from band to band.
    mutable std::vector<std::uint8_t> band_;
    mutable std::unique_ptr<PdfDocument> twin_;
    mutable bool twinTried_ = false;
};

}  // namespace glypho

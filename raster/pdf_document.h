// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF file opened for printing: its pages rendered with poppler through cairo into grey
// raster lines at a printer's resolution, one band of lines at a time, so that a page costs the
// memory of a band, not of the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glypho {

/// The size of a page in points (1/72 inch), as it is shown: rotated when the page says so.
struct PdfPageSize {
    double width = 0;
    double height = 0;
};

class PdfDocument {
public:
    /// Opens the PDF file at path; nullptr when it cannot be read as a PDF (damaged, encrypted,
    /// not a PDF), with poppler's reason in error.
    static std::unique_ptr<PdfDocument> open(const std::string& path, std::string& error);
    ~PdfDocument();

    int pageCount() const;
    /// The size of page index (0 first).
    PdfPageSize pageSize(int index) const;

    /// Renders lines [firstLine, firstLine + lineCount) of page index, drawn from the top left
    /// corner at xDpi x yDpi, as lineCount lines of width bytes into grey: 0 black, 255 white,
    /// white beyond the page. The page is drawn as a printer draws it: shapes and text keep
    /// their grey edges for the dither, which keeps them sharp.
    void renderBand(int index, int firstLine, int lineCount, int width, int xDpi, int yDpi,
                    std::vector<std::uint8_t>& grey) const;

private:
    struct Poppler;
    explicit PdfDocument(std::unique_ptr<Poppler> poppler);
    std::unique_ptr<Poppler> poppler_;
};

}  // namespace glypho

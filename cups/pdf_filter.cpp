// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/pdf_filter.h"

#include <optional>

#include "cups/raster_filter.h"
#include "raster/pdf_page_limit.h"

namespace glypho {
namespace {

// What of each page is drawn for a PPD's page: from the sheet's left edge to the imageable
// area's right edge and from the area's top to its bottom.
DrawnLines drawnLinesOf(const cups_page_header2_t& header) {
    const unsigned xDpi = header.HWResolution[0], yDpi = header.HWResolution[1];
    return {dotsOf(header.cupsPageSize[1] - header.cupsImagingBBox[3], yDpi),
            static_cast<int>(header.cupsHeight),
            dotsOf(header.cupsImagingBBox[0], xDpi) + static_cast<int>(header.cupsWidth),
            static_cast<int>(xDpi), static_cast<int>(yDpi)};
}

}  // namespace

std::unique_ptr<PdfDocument> openPdf(const std::string& path, std::string& error) {
    std::unique_ptr<PdfDocument> document = PdfDocument::open(path, error);
    if (document == nullptr) {
        error = "The job cannot be read as a PDF: " + error;
        return nullptr;
    }
    if (std::string refused = pdfRefusal(*document); !refused.empty()) {
        error = "The PDF is not printed: " + refused;
        return nullptr;
    }
    return document;
}

bool printPdf(PdfDocument& document, const cups_page_header2_t& header, PrinterFormat format,
              int copies, DeviceStream& device, std::string& error) {
    // The page as cups-filters would send it, with the columns left of the imageable area
    // drawn too and cut off again by the encoder, so that each dot lands where it would.
    std::optional<RasterPage> page = rasterPageOf(header, format, error);
    if (!page) return false;
    const DrawnLines lines = drawnLinesOf(header);
    page->originX = lines.width - page->width;
    page->width = lines.width;
    page->bytesPerLine = lines.width;
    if (page->bitsPerPixel != 8 || page->ink != Ink::OneIsWhite) {
        error = "The PPD's page is not 8-bit grey";
        return false;
    }
    document.placeOn(header.cupsPageSize[0], header.cupsPageSize[1]);

    FilterEncoder encoder(format, device, error);
    if (!encoder.startJob()) return false;
    for (int copy = 0; copy < copies; ++copy) {
        for (int index = 0; index < document.pageCount(); ++index) {
            if (!encoder.startPage(*page)) return false;
            if (!drawPageLines(document, index, lines, [&](int y, const std::uint8_t* line) {
                    return encoder.writeLine(y, {line, static_cast<std::size_t>(lines.width)});
                }))
                return false;
            if (!encoder.endPage()) return false;
        }
    }
    return encoder.endJob("PDF");
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/pdf_job.h"

#include <memory>
#include <string>

#include "printer_app/rendered_job.h"
#include "raster/pdf_document.h"

namespace glypho {
namespace {

// The millimetres of a length in points, for messages.
int millimetres(double points) {
    return static_cast<int>(points * 25.4 / 72 + 0.5);
}

// The first page that no printer takes: larger than kLongestPdfPage, or empty.
std::string refusedPage(const PdfDocument& document) {
    for (int index = 0; index < document.pageCount(); ++index) {
        const PdfPageSize size = document.pageSize(index);
        if (size.width > 0 && size.height > 0 && size.width <= kLongestPdfPage &&
            size.height <= kLongestPdfPage)
            continue;
        return "page " + std::to_string(index + 1) + " is " +
               std::to_string(millimetres(size.width)) + " x " +
               std::to_string(millimetres(size.height)) +
               " mm; pages up to 1000 mm a side are printed";
    }
    return {};
}

}  // namespace

bool printPdfJob(pappl_job_t* job, pappl_device_t* device, void*) {
    std::string error;
    std::unique_ptr<PdfDocument> document = PdfDocument::open(papplJobGetFilename(job), error);
    if (document == nullptr) {
        reportDrawnJobAbort(job, "PDF", "the file cannot be read as a PDF: " + error);
        return false;
    }
    if (document->pageCount() == 0) {
        reportDrawnJobAbort(job, "PDF", "the PDF has no pages");
        return false;
    }
    if (std::string refused = refusedPage(*document); !refused.empty()) {
        reportDrawnJobAbort(job, "PDF", refused);
        return false;
    }
    PrintOptions options = greyPrintOptions(job, "PDF", document->pageCount());
    if (options == nullptr) return false;
    document->placeOn(options->media.size_width * 72.0 / 2540,
                      options->media.size_length * 72.0 / 2540);
    return printRenderedPages(job, *options, device, *document);
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/pdf_job.h"

#include <memory>
#include <string>

#include "printer_app/rendered_job.h"
#include "raster/pdf_document.h"
#include "raster/pdf_page_limit.h"

namespace glypho {

// Prints a job's PDF file: opens it, checks whether it is refused, gets the grey print options,
// places the document on the media and passes it to printRenderedPages. A failure before that last
// call returns false with no page drawn.
bool printPdfJob(pappl_job_t* job, pappl_device_t* device, void*) {
    std::string error;
    std::unique_ptr<PdfDocument> document = PdfDocument::open(papplJobGetFilename(job), error);
    if (document == nullptr) {
        reportDrawnJobAbort(job, "PDF", "the file cannot be read as a PDF: " + error);
        return false;
    }
    if (std::string refused = pdfRefusal(*document); !refused.empty()) {
        reportDrawnJobAbort(job, "PDF", refused);
        return false;
    }
    PrintOptions options = greyPrintOptions(job, "PDF", document->pageCount());
    if (options == nullptr) return false;
    // Media sizes are in hundredths of a millimetre, 2540 to the inch: 21000 becomes about 595
    // points.
    document->placeOn(options->media.size_width * 72.0 / 2540,
                      options->media.size_length * 72.0 / 2540, pageScalingOf(*options));
    return printRenderedPages(job, "PDF", *options, device, *document);
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/pdf_job.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/pdf_document.h"

namespace glypho {
namespace {

// The lines of a band are held as grey and as the cairo image they are drawn in: 5 bytes a dot.
// A band of at most 16 MiB keeps a 600 dpi page of A4 to 9 bands.
constexpr std::size_t kBandBytes = 16 << 20;

struct OptionsFree {
    void operator()(pappl_pr_options_t* options) const { papplJobDeletePrintOptions(options); }
};

void reportAbort(pappl_job_t* job, const std::string& reason) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "PDF job aborted: %s", reason.c_str());
    papplJobSetMessage(job, "PDF job aborted: %s", reason.c_str());
}

// Sets the raster header for the pages: the job's media at its resolution, 8-bit grey, which
// the raster encoder dithers to the printer's dots.
bool setGreyHeader(pappl_pr_options_t& options) {
    pwg_media_t* media = pwgMediaForPWG(options.media.size_name);
    return media != nullptr &&
           cupsRasterInitPWGHeader(&options.header, media, "sgray_8",
                                   options.printer_resolution[0], options.printer_resolution[1],
                                   "one-sided", nullptr) != 0;
}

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
        return "page " + std::to_string(index + 1) + " is " + std::to_string(millimetres(size.width)) +
               " x " + std::to_string(millimetres(size.height)) +
               " mm; pages up to 1000 mm a side are printed";
    }
    return {};
}

// Prints one page through the driver's raster callbacks, rendered a band at a time.
bool printPage(pappl_job_t* job, pappl_pr_options_t& options, pappl_device_t* device,
               const pappl_pr_driver_data_t& driver, const PdfDocument& document, int index,
               unsigned sheet) {
    const auto& header = options.header;
    const int width = static_cast<int>(header.cupsWidth);
    const int height = static_cast<int>(header.cupsHeight);
    const int bandLines = std::max(1, static_cast<int>(kBandBytes / (5 * static_cast<std::size_t>(width))));
    if (!driver.rstartpage_cb(job, &options, device, sheet)) return false;
    std::vector<std::uint8_t> band;
    for (int first = 0; first < height; first += bandLines) {
        if (papplJobIsCanceled(job)) return false;
        const int lines = std::min(bandLines, height - first);
        document.renderBand(index, first, lines, width, static_cast<int>(header.HWResolution[0]),
                            static_cast<int>(header.HWResolution[1]), band);
        for (int y = 0; y < lines; ++y)
            if (!driver.rwriteline_cb(job, &options, device, static_cast<unsigned>(first + y),
                                      band.data() + static_cast<std::size_t>(y) * width))
                return false;
    }
    if (!driver.rendpage_cb(job, &options, device, sheet)) return false;
    papplJobSetImpressionsCompleted(job, 1);
    return true;
}

// Prints the pages of the job's page-ranges, as many copies as it asks for.
bool printPages(pappl_job_t* job, pappl_pr_options_t& options, pappl_device_t* device,
                const PdfDocument& document) {
    pappl_pr_driver_data_t driver;
    papplPrinterGetDriverData(papplJobGetPrinter(job), &driver);
    const int first = std::max(1, static_cast<int>(options.first_page)) - 1;
    const int last = std::min(document.pageCount(), static_cast<int>(options.last_page));
    papplJobSetImpressions(job, (last - first) * std::max(1, options.copies));
    bool printed = driver.rstartjob_cb(job, &options, device);
    unsigned sheet = 0;
    for (int copy = 0; printed && copy < std::max(1, options.copies); ++copy)
        for (int index = first; printed && index < last; ++index)
            printed = printPage(job, options, device, driver, document, index, sheet++);
    // The job's end goes out even after a failure, so that the driver lets go of the job.
    const bool ended = driver.rendjob_cb(job, &options, device);
    return printed && ended;
}

}  // namespace

bool printPdfJob(pappl_job_t* job, pappl_device_t* device, void*) {
    std::string error;
    std::unique_ptr<PdfDocument> document = PdfDocument::open(papplJobGetFilename(job), error);
    if (document == nullptr) {
        reportAbort(job, "the file cannot be read as a PDF: " + error);
        return false;
    }
    if (document->pageCount() == 0) {
        reportAbort(job, "the PDF has no pages");
        return false;
    }
    if (std::string refused = refusedPage(*document); !refused.empty()) {
        reportAbort(job, refused);
        return false;
    }
    std::unique_ptr<pappl_pr_options_t, OptionsFree> options(
        papplJobCreatePrintOptions(job, static_cast<unsigned>(document->pageCount()), false));
    if (options == nullptr || !setGreyHeader(*options)) {
        reportAbort(job, "the job's media and resolution make no raster page");
        return false;
    }
    papplLogJob(job, PAPPL_LOGLEVEL_INFO, "Printing %d pages of PDF at %dx%d dpi",
                document->pageCount(), options->printer_resolution[0],
                options->printer_resolution[1]);
    return printPages(job, *options, device, *document);
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/rendered_job.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace glypho {
namespace {

// Prints one page through the driver's raster callbacks, rendered a band at a time; a cancelled
// job stops at the next line.
bool printPage(pappl_job_t* job, pappl_pr_options_t& options, pappl_device_t* device,
               const pappl_pr_driver_data_t& driver, const RenderedPages& pages, int index,
               unsigned sheet) {
    const auto& header = options.header;
    const DrawnLines lines{
        0, static_cast<int>(header.cupsHeight), static_cast<int>(header.cupsWidth),
        static_cast<int>(header.HWResolution[0]), static_cast<int>(header.HWResolution[1])};
    if (!driver.rstartpage_cb(job, &options, device, sheet)) return false;
    // Returning false stops the drawing, so after a cancellation or a failed write the page gets
    // no rendpage_cb; printRenderedPages still ends the job.
    if (!drawPageLines(pages, index, lines, [&](int y, const std::uint8_t* line) {
            return !papplJobIsCanceled(job) &&
                   driver.rwriteline_cb(job, &options, device, static_cast<unsigned>(y), line);
        }))
        return false;
    if (!driver.rendpage_cb(job, &options, device, sheet)) return false;
    // PAPPL adds this 1 to the job's count, so a page counts only once its end has succeeded.
    papplJobSetImpressionsCompleted(job, 1);
    return true;
}

}  // namespace

void reportDrawnJobAbort(pappl_job_t* job, const char* kind, const std::string& reason) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s job aborted: %s", kind, reason.c_str());
    papplJobSetMessage(job, "%s job aborted: %s", kind, reason.c_str());
}

PrintOptions greyPrintOptions(pappl_job_t* job, const char* kind, int pageCount) {
    PrintOptions options(papplJobCreatePrintOptions(job, static_cast<unsigned>(pageCount), false));
    // A null media stands for missing options as well as for a size name that cannot be resolved,
    // so the test below covers both before the header is touched.
    pwg_media_t* media = options != nullptr ? pwgMediaForPWG(options->media.size_name) : nullptr;
    // Fills the header as one-sided sgray_8, the 8 bits a dot that refusedRasterPage also demands
    // of a client's pages.
    if (media == nullptr ||
        !cupsRasterInitPWGHeader(&options->header, media, "sgray_8", options->printer_resolution[0],
                                 options->printer_resolution[1], "one-sided", nullptr)) {
        reportDrawnJobAbort(job, kind, "the job's media and resolution make no raster page");
        return nullptr;
    }
    papplLogJob(job, PAPPL_LOGLEVEL_INFO, "Printing %d pages of %s at %dx%d dpi", pageCount, kind,
                options->printer_resolution[0], options->printer_resolution[1]);
    return options;
}

PageScaling pageScalingOf(const pappl_pr_options_t& options) {
    switch (options.print_scaling) {
        case PAPPL_SCALING_AUTO_FIT:
            return PageScaling::AutoFit;
        case PAPPL_SCALING_FILL:
            return PageScaling::Fill;
        case PAPPL_SCALING_FIT:
            return PageScaling::Fit;
        case PAPPL_SCALING_NONE:
            return PageScaling::None;
        // PAPPL_SCALING_AUTO and any value not listed come here.
        default:
            return PageScaling::Auto;
    }
}

bool printRenderedPages(pappl_job_t* job, const char* kind, pappl_pr_options_t& options,
                        pappl_device_t* device, const RenderedPages& pages) {
    pappl_pr_driver_data_t driver;
    papplPrinterGetDriverData(papplJobGetPrinter(job), &driver);
    // Page numbers count from 1 and include the last; indexes count from 0 and stop before it.
    // Pages 2 to 4 give first = 1 and last = 4, so indexes 1, 2 and 3; a three-page document cuts
    // last to 3.
    const int first = std::max(1, static_cast<int>(options.first_page)) - 1;
    const int last = std::min(pages.pageCount(), static_cast<int>(options.last_page));
    const int copies = std::max(1, options.copies);
    // A range that starts past the document's end makes last - first negative: it counts as 0
    // impressions, and the loop below prints nothing.
    papplJobSetImpressions(job, std::max(0, last - first) * copies);
    // When the start fails, no page is tried, yet rendjob_cb still runs; endRasterJob copes, as it
    // returns false when the job has no state.
    bool printed = driver.rstartjob_cb(job, &options, device);
    unsigned sheet = 0;
    try {
        // Copies come out collated (1, 2, 1, 2), while sheet runs on across them.
        for (int copy = 0; printed && copy < copies; ++copy)
            for (int index = first; printed && index < last; ++index)
                printed = printPage(job, options, device, driver, pages, index, sheet++);
    } catch (const std::bad_alloc&) {
        // The server goes on with its other jobs; this one ends aborted.
        reportDrawnJobAbort(job, kind, "not enough memory to draw its pages");
        printed = false;
    }
    // The job's end goes out even after a failure, so that the driver lets go of the job.
    const bool ended = driver.rendjob_cb(job, &options, device);
    // The end can fail after every page went out, as when printerTookJob says no, so both results
    // count.
    return printed && ended;
}

}  // namespace glypho

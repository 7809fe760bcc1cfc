// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/raster_job.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "printer_app/driver_resolutions.h"
#include "printer_app/job_io.h"
#include "printer_app/line_merger.h"
#include "printer_app/printer_delivery.h"
#include "printer_app/printer_format.h"
#include "raster/raster_encoder.h"
#include "raster/raster_page.h"

namespace glypho {
namespace {

// The raster encoder of a job, kept as the job's data from its start to its end, which the
// server calls for every job whose start succeeded.
struct RasterJobState {
    RasterJobState(pappl_device_t* device, PrinterFormat format) : stream(device), format(format) {}
    PapplDeviceStream stream;
    PrinterFormat format;
    std::unique_ptr<RasterEncoder> encoder;
    std::optional<LineMerger> merger;  // for a page at a line pitch the printer lacks
    std::vector<std::uint8_t> merged;
    bool reported = false;
};

RasterJobState* stateOf(pappl_job_t* job) {
    return static_cast<RasterJobState*>(papplJobGetData(job));
}

// Reports why the job cannot go on, in its log and as its message; the callback then returns
// false and the server ends the job as aborted.
void reportAbort(pappl_job_t* job, const std::string& reason) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "Raster job aborted: %s", reason.c_str());
    papplJobSetMessage(job, "Raster job aborted: %s", reason.c_str());
}

// Reports the encoder's first failure; every later step fails the same way, silently.
bool succeeded(pappl_job_t* job, RasterJobState& state, RasterStatus status) {
    if (status == RasterStatus::Ok) return true;
    if (!state.reported) {
        state.reported = true;
        reportAbort(job, state.encoder->failure());
    }
    return false;
}

// Hundredths of a millimetre to dots.
int dotsOf(int hundredthsOfMm, int dpi) {
    return static_cast<int>(static_cast<long long>(hundredthsOfMm) * dpi / 2540);
}

// The page as the server hands it over. The raster covers the whole sheet; the printer starts
// at the left margin (a dot-matrix head's left margin, the left edge of the PCL logical page,
// both a quarter inch in), and a dot-matrix printer at the top of the form, the top margin.
RasterPage pageOf(const pappl_pr_options_t& options, PrinterFormat format) {
    const auto& header = options.header;
    RasterPage page = sizedRasterPage(header);
    page.originX = dotsOf(options.media.left_margin, page.xDpi);
    page.originY =
        format == PrinterFormat::HpLaser ? 0 : dotsOf(options.media.top_margin, page.yDpi);
    // Black (K) rasters set a bit for black; the grey ones (W, SW) for white.
    page.ink = header.cupsColorSpace == CUPS_CSPACE_K ? Ink::OneIsBlack : Ink::OneIsWhite;
    page.paper = paperNamed(options.media.size_name);
    return page;
}

bool startRasterJob(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
    auto state = std::make_unique<RasterJobState>(device, formatOfPrinter(papplJobGetPrinter(job)));
    state->encoder = createRasterEncoder(state->format, state->stream);
    if (state->encoder == nullptr) {
        reportAbort(job, "the printer prints no raster");
        return false;
    }
    if (!succeeded(job, *state, state->encoder->startJob())) return false;
    papplJobSetData(job, state.release());
    return true;
}

bool startRasterPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*, unsigned) {
    RasterJobState* state = stateOf(job);
    if (state == nullptr) return false;
    const auto& header = options->header;
    if (header.cupsColorSpace != CUPS_CSPACE_K && header.cupsColorSpace != CUPS_CSPACE_W &&
        header.cupsColorSpace != CUPS_CSPACE_SW) {
        reportAbort(job,
                    "colour space " + std::to_string(header.cupsColorSpace) + " is not printed");
        state->reported = true;
        return false;
    }
    const PrinterFormat format = state->format;
    RasterPage page = pageOf(*options, format);
    const RasterResolution printed = printedResolution(format, page.xDpi, page.yDpi);
    state->merger.reset();
    if (printed.yDpi != page.yDpi) {
        papplLogJob(job, PAPPL_LOGLEVEL_INFO, "Raster lines of %d dpi merged to %d dpi", page.yDpi,
                    printed.yDpi);
        state->merger.emplace(page.yDpi, printed.yDpi, page);
        page = mergedPage(page, printed.yDpi);
    }
    papplLogJob(job, PAPPL_LOGLEVEL_DEBUG,
                "Raster page of %dx%d dots at %dx%d dpi, %d bytes per line, printed from %d,%d",
                page.width, page.height, page.xDpi, page.yDpi, page.bytesPerLine, page.originX,
                page.originY);
    return succeeded(job, *state, state->encoder->startPage(page));
}

bool writeRasterLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*, unsigned y,
                     const unsigned char* line) {
    RasterJobState* state = stateOf(job);
    if (state == nullptr) return false;
    // A cancelled job stops at its next line, before the band that holds it goes out.
    if (papplJobIsCanceled(job)) {
        if (!state->reported) papplLogJob(job, PAPPL_LOGLEVEL_INFO, "Printing cancelled");
        state->reported = true;
        return false;
    }
    std::span<const std::uint8_t> bytes(line, options->header.cupsBytesPerLine);
    if (!state->merger)
        return succeeded(job, *state, state->encoder->writeLine(static_cast<int>(y), bytes));
    const std::optional<int> done = state->merger->add(static_cast<int>(y), bytes, state->merged);
    return !done || succeeded(job, *state, state->encoder->writeLine(*done, state->merged));
}

bool endRasterPage(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t*, unsigned) {
    RasterJobState* state = stateOf(job);
    if (state == nullptr) return false;
    if (state->merger) {
        const std::optional<int> last = state->merger->finish(state->merged);
        if (last && !succeeded(job, *state, state->encoder->writeLine(*last, state->merged)))
            return false;
    }
    return succeeded(job, *state, state->encoder->endPage());
}

bool endRasterJob(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
    std::unique_ptr<RasterJobState> state(stateOf(job));
    if (state == nullptr) return false;
    papplJobSetData(job, nullptr);
    // A page header refused after the first page ends the stream early (pappl_overrides.h).
    if (papplJobGetReasons(job) & PAPPL_JREASON_DOCUMENT_FORMAT_ERROR) return false;
    if (!succeeded(job, *state, state->encoder->endJob())) return false;
    std::string reason;
    if (printerTookJob(job, device, reason)) return true;
    reportAbort(job, reason);
    return false;
}

}  // namespace

void setRasterCallbacks(pappl_pr_driver_data_t& data) {
    data.rstartjob_cb = startRasterJob;
    data.rstartpage_cb = startRasterPage;
    data.rwriteline_cb = writeRasterLine;
    data.rendpage_cb = endRasterPage;
    data.rendjob_cb = endRasterJob;
}

}  // namespace glypho

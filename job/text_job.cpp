// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/text_job.h"

#include "base/format_names.h"
#include "driver/document_loop.h"
#include "output/printer_strings.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// The run as glypho would make it for this job: quiet, the printer stream on the device that
// the empty name stands for.
void settleRun(const TextJob& job) {
    settings = RunSettings{};
    settings.verbose = false;
    settings.sourceIsFiles = true;
    settings.stdinRedirected = true;
    settings.stdoutRedirected = true;
    settings.outputDevice.clear();
    settings.format = job.format;
    settings.wideMode = job.wide;
    selectPrinterStrings();
}

}  // namespace

std::string describeTextJob(const TextJob& job) {
    return "Printing " + std::to_string(job.copies) + (job.copies == 1 ? " copy" : " copies") +
           " as " + std::string(formatName(job.format)) + (job.wide ? " wide" : "") + " on " +
           std::string(sheetOf(job.paper).ppdName) + ", text in " + job.charset;
}

std::string describeReplacements(std::uint64_t replaced) {
    if (replaced == 0) return {};
    return std::to_string(replaced) + (replaced == 1 ? " character" : " characters") +
           " could not be printed in VISCII and printed as \"?\"";
}

void printTextJob(const TextJob& job, JobDocument& document) {
    settleRun(job);
    std::string error;
    for (int copy = 1; copy <= job.copies; ++copy) {
        if (copy > 1 && !document.open(error)) endRun(kExitCannotOpenDocument, error);
        printDocument("");
    }
}

}  // namespace glypho

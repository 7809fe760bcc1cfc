// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/text_job.h"

#include "driver/document_loop.h"
#include "options/command_line.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// The run as glypho would make it for this job: quiet, the printer stream on the device that
// the empty name stands for.
void settleRun(const TextJob& job) {
    // Starting from the defaults drops whatever an earlier run left behind, so every assignment
    // has to come after this line.
    settings = RunSettings{};
    settings.verbose = false;
    settings.sourceIsFiles = true;
    settings.stdinRedirected = true;
    settings.stdoutRedirected = true;
    settings.outputDevice.clear();
    settings.format = job.format;
    settings.wideMode = job.wide;
    // Comes last because it reads the format and wide mode set just above.
    selectPrinterStrings();
}

}  // namespace

std::string_view mediaTypeOf(std::string_view documentFormat) {
    // Without a semicolon find gives npos and substr keeps the whole text. Spaces before the
    // semicolon are trimmed below.
    std::string_view type = documentFormat.substr(0, documentFormat.find(';'));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    return type;
}

std::string charsetOf(std::string_view documentFormat) {
    // The search runs on a capitalised copy, so the parameter's case does not matter. upperCased
    // works byte for byte, so the position also fits the original, from which the value is cut
    // with its own case.
    std::size_t at = upperCased(documentFormat).find("CHARSET=");
    if (at == std::string_view::npos) return {};
    std::string_view value = documentFormat.substr(at + 8);
    value = value.substr(0, value.find(';'));
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string describeTextJob(const TextJob& job) {
    // Indexed by the enum's numeric value, so the order must follow PrinterFormat, and a new
    // format needs an entry here.
    constexpr const char* kFormatNames[] = {"", "TEXT", "HPLASER", "EPSONLX", "EPSONLQ", "IBMPRO"};
    return "Printing " + std::to_string(job.copies) + (job.copies == 1 ? " copy" : " copies") +
           " as " + kFormatNames[static_cast<int>(job.format)] + (job.wide ? " wide" : "") +
           (job.paper == PaperSize::A4 ? " on A4" : " on Letter") + ", text in " + job.charset;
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
        // The first copy is already open. Opening it again would throw away the block read ahead,
        // which standard input cannot supply twice.
        if (copy > 1 && !document.open(error)) endRun(kExitCannotOpenDocument, error);
        printDocument("");
    }
}

}  // namespace glypho

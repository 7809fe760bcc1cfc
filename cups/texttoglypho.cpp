// SPDX-License-Identifier: GPL-3.0-or-later
// texttoglypho: the CUPS filter of glypho's printers. It prints a plain-text job (UTF-8 or any
// character set iconv knows, or VISCII) on the queue's printer format: the text is prepared as a
// VISCII document (CR LF line ends, a form feed at every page end, lines no longer than the page)
// and printed through glypho's own document loop, quietly, to standard output.
//
//   texttoglypho job user title copies options [file]
//
// Log lines go to standard error; the exit status is 0, or 1 after one ERROR: line.
#include <cstdlib>
#include <string>

#include "base/run_settings.h"
#include "cups/filter_job.h"
#include "cups/filter_log.h"
#include "cups/job_document.h"
#include "driver/document_loop.h"
#include "options/command_line.h"
#include "platform/interrupt.h"
#include "platform/platform.h"
#include "platform/posix_platform.h"
#include "platform/run_end.h"

namespace {

using namespace glypho;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The run as glypho would make it for this job: quiet, the printer stream on standard output.
void settleRun(const FilterJob& job) {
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

std::string describeJob(const FilterJob& job) {
    constexpr const char* kFormatNames[] = {"", "TEXT", "HPLASER", "EPSONLX", "EPSONLQ", "IBMPRO"};
    return "Printing " + std::to_string(job.copies) + (job.copies == 1 ? " copy" : " copies") +
           " as " + kFormatNames[static_cast<int>(job.format)] + (job.wide ? " wide" : "") +
           (job.paper == PaperSize::A4 ? " on A4" : " on Letter") + ", text in " + job.charset;
}

void reportReplacements(std::uint64_t replaced) {
    if (replaced == 0) return;
    writeLog(LogLevel::Warning, std::to_string(replaced) +
                                    (replaced == 1 ? " character" : " characters") +
                                    " could not be printed in VISCII and printed as \"?\"");
}

}  // namespace

int main(int argc, char** argv) {
    // A printer that goes away closes the pipe: with SIGPIPE ignored the write fails and ends
    // the job with its ERROR: line.
    installSignalHandlers();

    FilterEnvironment environment{environmentValue("PPD"), environmentValue("CONTENT_TYPE"),
                                  environmentValue("CHARSET")};
    FilterJob job;
    std::string error;
    if (!readFilterJob(argc, argv, environment, job, error)) {
        writeLog(LogLevel::Error, error);
        return 1;
    }
    // Copies of a job read from standard input are made before the filter, by the scheduler.
    if (job.inputPath.empty() && job.copies > 1) {
        writeLog(LogLevel::Debug, "Printing one copy of standard input");
        job.copies = 1;
    }

    JobDocument document(job.inputPath, job.charset,
                         pageLayoutFor(job.format, job.wide, job.paper));
    if (!document.open(error)) {
        writeLog(LogLevel::Error, error);
        return 1;
    }

    // A job reads and writes no settings file: where one would live does not matter.
    char* noArguments[] = {argv[0], nullptr};
    installPosixPlatform(1, noArguments, SettingsPlace::BesideProgram);
    static LogConsole console;
    platform().console = &console;
    platform().files = &document;
    setRunEndHandler(endJob);
    settleRun(job);
    writeLog(LogLevel::Debug, describeJob(job));

    for (int copy = 1; copy <= job.copies; ++copy) {
        if (copy > 1 && !document.open(error)) endRun(kExitCannotOpenDocument, error);
        printDocument("");
    }
    reportReplacements(document.replaced());
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// texttoglypho: the CUPS filter of glypho's printers. It prints a plain-text job (UTF-8 or any
// character set iconv knows, or VISCII) on the queue's printer format: the text is prepared as a
// VISCII document (CR LF line ends, a form feed at every page end, lines no longer than the page)
// and printed through glypho's own document loop, quietly, to standard output.
//
//   texttoglypho job user title copies options [file]
//
// Log lines go to standard error, with a PAGE: line for each page of the document (and its
// copies); the exit status is 0, or 1 after one ERROR: line. A job in a character set that no
// one knows ends with its ERROR: line and status 0: CUPS keeps a job whose filter fails stopped,
// for someone to start it again, and such a job would never print.
#include <cstdlib>
#include <string>

#include "base/charset_names.h"
#include "cups/filter_job.h"
#include "cups/filter_log.h"
#include "job/job_input.h"
#include "job/text_job.h"
#include "platform/interrupt.h"
#include "platform/posix_device.h"
#include "platform/worker_thread.h"
#include "text/text_preparation.h"

namespace {

using namespace glypho;

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    // The filter runs one job, its text prepared on a second thread: one malloc arena for both,
    // so that a filter under a memory limit still has the address space.
    shareOneMallocArena();
    // A printer that goes away closes the pipe: with SIGPIPE ignored the write fails and ends
    // the job with its ERROR: line.
    installSignalHandlers();

    FilterEnvironment environment{environmentValue("PPD"), environmentValue("CONTENT_TYPE"),
                                  environmentValue("CHARSET")};
    TextJob job;
    std::string error;
    if (!readFilterJob(argc, argv, environment, job, error)) {
        writeLog(LogLevel::Error, error);
        return 1;
    }
    if (!TextPreparer::knows(job.charset)) {
        writeLog(LogLevel::Error, unknownCharsetError(job.charset));
        return 0;
    }
    if (copiesToMake(job) != job.copies) {
        writeLog(LogLevel::Debug, "Printing one copy of standard input");
        job.copies = copiesToMake(job);
    }

    FileInput input(job.inputPath);
    PosixDevice standardOutput;  // the library opens it by the empty name
    FilterLog log;
    const JobOutcome outcome = runTextJob(job, input, standardOutput, log);
    if (outcome.result != JobResult::Printed) return 1;
    for (int page = 1; page <= outcome.pages; ++page) writePageLog(page, job.copies);
    return 0;
}

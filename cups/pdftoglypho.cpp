// SPDX-License-Identifier: GPL-3.0-or-later
// pdftoglypho: the CUPS filter of glypho's printers for PDF, and so for everything that
// cups-filters turns into PDF (images, CUPS's test page). It renders each page of the job's PDF
// (from pdftopdf, which has applied the job's page ranges, number-up, scaling and copies, or
// from imagetopdf, which has placed a picture on the page) at
// the resolution the queue's PPD chose, onto its page size and imageable area, and prints it on
// the queue's printer format, grey dithered to black dots, to standard output.
//
//   pdftoglypho job user title copies options [file]
//
// Copies come as pages from pdftopdf; the filter makes them of a file it is given. Log lines and a
// PAGE: line per page printed go to standard error; the exit status is 0, or 1 after one ERROR:
// line.
#include <csignal>
#include <memory>
#include <new>
#include <string>

#include "cups/filter_job.h"
#include "cups/filter_log.h"
#include "cups/pdf_filter.h"
#include "cups/pdf_spool.h"
#include "platform/posix_device.h"
#include "platform/worker_thread.h"

using namespace glypho;

namespace {

int printJob(int argc, char** argv) {
    // A printer that goes away closes the pipe: the write fails and ends the job with its
    // ERROR: line.
    std::signal(SIGPIPE, SIG_IGN);
    const FilterEnvironment environment = filterEnvironment();
    TextJob job;
    cups_page_header2_t header;
    std::string error;
    if (!readFilterJob(argc, argv, environment, job, error, &header)) return failJob(error);
    PdfSpool spool;
    if (!spool.take(job.inputPath, error)) return failJob(error);
    std::unique_ptr<PdfDocument> document = openPdf(spool.path(), error);
    spool.removeFile();  // poppler keeps it open
    if (document == nullptr) return failJob(error);
    const int copies = copiesToMake(job);
    PosixDevice device;
    device.open("");
    return printPdf(*document, header, job.format, copies, device, error) ? 0 : failJob(error);
}

}  // namespace

int main(int argc, char** argv) {
    // The bands are drawn on a second thread: in the process's one malloc arena, so that the
    // filter under a memory limit does not fall back to a system call for every allocation.
    shareOneMallocArena();
    try {
        return printJob(argc, argv);
    } catch (const std::bad_alloc&) {
        return failJob("Not enough memory to print the PDF");
    }
}

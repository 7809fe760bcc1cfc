// SPDX-License-Identifier: GPL-3.0-or-later
// rastertoglypho: the CUPS filter of glypho's printers for everything that is not text. It
// prints a job of CUPS raster (from cups-filters, at the resolution the queue's PPD chose) on
// the queue's printer format, grey dithered to black dots, to standard output.
//
//   rastertoglypho job user title copies options [file]
//
// Copies come as pages from the filters before. Log lines and a PAGE: line per page printed go
// to standard error; the exit status is 0, or 1 after one ERROR: line.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "cups/filter_job.h"
#include "cups/filter_log.h"
#include "cups/raster_filter.h"
#include "platform/posix_device.h"

using namespace glypho;

int main(int argc, char** argv) {
    // A printer that goes away closes the pipe: the write fails and ends the job with its
    // ERROR: line.
    std::signal(SIGPIPE, SIG_IGN);
    const FilterEnvironment environment = filterEnvironment();
    TextJob job;
    std::string error;
    if (!readFilterJob(argc, argv, environment, job, error)) return failJob(error);

    const int input = job.inputPath.empty() ? 0 : open(job.inputPath.c_str(), O_RDONLY);
    if (input < 0)
        return failJob("Unable to open the job " + job.inputPath + ": " + std::strerror(errno));
    cups_raster_t* raster = cupsRasterOpen(input, CUPS_RASTER_READ);
    if (raster == nullptr) return failJob("The job is not CUPS raster");
    PosixDevice device;
    device.open("");
    const bool printed = printRaster(raster, job.format, device, error);
    cupsRasterClose(raster);
    if (input != 0) close(input);
    return printed ? 0 : failJob(error);
}

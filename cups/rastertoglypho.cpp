// SPDX-License-Identifier: GPL-3.0-or-later
// rastertoglypho: the CUPS filter of glypho's printers for CUPS raster. It prints a job of CUPS
// raster (from a program, or from cups-filters at the resolution the queue's PPD chose) on the
// queue's printer format, grey dithered to black dots, to standard output.
//
//   rastertoglypho job user title copies options [file]
//
// Copies come as pages from the filters before; the filter makes them of a file it is given.
// Log lines and a PAGE: line per page printed go to standard error; the exit status is 0, or 1
// after one ERROR: line.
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

namespace {

// The job's raster, opened for reading: the file named, or standard input.
class RasterInput {
public:
    RasterInput() = default;
    RasterInput(const RasterInput&) = delete;
    RasterInput& operator=(const RasterInput&) = delete;
    ~RasterInput() { close(); }

    /// Opens it (again, for another copy of a file); false with the reason in error.
    bool open(const std::string& path, std::string& error) {
        close();
        fd_ = path.empty() ? 0 : ::open(path.c_str(), O_RDONLY);
        if (fd_ < 0) {
            error = "Unable to open the job " + path + ": " + std::strerror(errno);
            return false;
        }
        raster_ = cupsRasterOpen(fd_, CUPS_RASTER_READ);
        if (raster_ == nullptr) error = "The job is not CUPS raster";
        return raster_ != nullptr;
    }

    cups_raster_t* raster() const { return raster_; }

private:
    void close() {
        if (raster_ != nullptr) cupsRasterClose(raster_);
        if (fd_ > 0) ::close(fd_);
        raster_ = nullptr;
        fd_ = -1;
    }

    int fd_ = -1;
    cups_raster_t* raster_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    // A printer that goes away closes the pipe: the write fails and ends the job with its
    // ERROR: line.
    std::signal(SIGPIPE, SIG_IGN);
    const FilterEnvironment environment = filterEnvironment();
    TextJob job;
    std::string error;
    if (!readFilterJob(argc, argv, environment, job, error)) return failJob(error);

    RasterInput input;
    if (!input.open(job.inputPath, error)) return failJob(error);
    const int copies = copiesToMake(job);
    PosixDevice device;
    device.open("");
    FilterEncoder encoder(job.format, device, error);
    if (!encoder.startJob()) return failJob(error);
    for (int copy = 1;; ++copy) {
        if (!printRasterPages(input.raster(), job.format, encoder, error)) return failJob(error);
        if (copy >= copies) break;
        if (!input.open(job.inputPath, error)) return failJob(error);
    }
    return encoder.endJob("raster") ? 0 : failJob(error);
}

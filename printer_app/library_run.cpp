// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/library_run.h"

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix_errors.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// Gives one job at a time the library's program-wide state and turns the end of its run into a
// result. The LibraryRun constructor takes the mutex, points the platform services at the job's
// device, console and files, and installs throwRunEnded. run catches what that handler throws and
// reports the reason unless the status is success. The destructor clears the services while the
// lock is still held.
std::mutex libraryMutex;

/// What ends a failing run of a job: thrown by the run-end handler, caught by LibraryRun::run.
struct RunEnded {
    int status;
    std::string reason;
};

void throwRunEnded(int status, std::string_view reason) {
    throw RunEnded{status, std::string(reason)};
}

}  // namespace

// The device buffers what it is given; flushing it right after each block and comparing the
// bytes it reports written tells whether the block reached the printer.
BlockWrite PapplDeviceStream::write(const std::uint8_t* bytes, std::size_t count) {
    // Bytes buffered earlier would otherwise count towards this block, so they go out before the
    // first reading.
    papplDeviceFlush(device_);
    pappl_devmetrics_t before;
    papplDeviceGetMetrics(device_, &before);
    errno = 0;
    ssize_t accepted = papplDeviceWrite(device_, bytes, count);
    papplDeviceFlush(device_);
    int failure = errno;
    pappl_devmetrics_t after;
    papplDeviceGetMetrics(device_, &after);
    std::size_t written = after.write_bytes - before.write_bytes;
    if (accepted == static_cast<ssize_t>(count) && written == count) return {count, 0};
    // EIO stands in when the count falls short but errno stayed 0, so that a failed block still
    // has an error to convert.
    return {written, dosErrorNumber(failure != 0 ? failure : EIO, false)};
}

JobLogConsole::~JobLogConsole() {
    if (!line_.empty()) papplLogJob(job_, PAPPL_LOGLEVEL_DEBUG, "%s", line_.c_str());
}

void JobLogConsole::write(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            if (!line_.empty()) papplLogJob(job_, PAPPL_LOGLEVEL_DEBUG, "%s", line_.c_str());
            line_.clear();
        } else {
            line_.push_back(c);
        }
    }
}

// lock_ is the first member, so it is locked before the others are built and unlocked only after
// console_ has logged its last line.
LibraryRun::LibraryRun(pappl_job_t* job, pappl_device_t* device, FileSystem* files)
    : lock_(libraryMutex), job_(job), device_(device), console_(job) {
    platform().device = &device_;
    platform().console = &console_;
    platform().files = files;
    setRunEndHandler(throwRunEnded);
}

LibraryRun::~LibraryRun() {
    setRunEndHandler(nullptr);
    platform().device = nullptr;
    platform().console = nullptr;
    platform().files = nullptr;
}

bool LibraryRun::run(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const RunEnded& ended) {
        if (ended.status == kExitSuccess) return true;
        std::string reason = ended.reason.empty() ? "Printing stopped with glypho status " +
                                                        std::to_string(ended.status)
                                                  : ended.reason;
        papplLogJob(job_, PAPPL_LOGLEVEL_ERROR, "%s", reason.c_str());
        papplJobSetMessage(job_, "%s", reason.c_str());
        return false;
    }
}

}  // namespace glypho

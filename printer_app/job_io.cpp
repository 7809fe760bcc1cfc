// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/job_io.h"

#include <cerrno>
#include <string>

#include "platform/posix_errors.h"

namespace glypho {

// The device buffers what it is given; flushing it right after each block and comparing the
// bytes it reports written tells whether the block reached the printer.
BlockWrite PapplDeviceStream::write(const std::uint8_t* bytes, std::size_t count) {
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
    return {written, dosErrorNumber(failure != 0 ? failure : EIO, false)};
}

void PapplJobLog::write(LogLevel level, std::string_view line) {
    constexpr pappl_loglevel_t kLevels[] = {PAPPL_LOGLEVEL_DEBUG, PAPPL_LOGLEVEL_INFO,
                                            PAPPL_LOGLEVEL_WARN, PAPPL_LOGLEVEL_ERROR};
    std::string text(line);
    papplLogJob(job_, kLevels[static_cast<int>(level)], "%s", text.c_str());
    if (level == LogLevel::Error) papplJobSetMessage(job_, "%s", text.c_str());
}

}  // namespace glypho

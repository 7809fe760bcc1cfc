// SPDX-License-Identifier: GPL-3.0-or-later
// A job's device and log in the printer application, as glypho's library takes them: the
// printer's device as glypho's device stream, the job's log as a job log.
#pragma once

#include <pappl/pappl.h>

#include "job/job_log.h"
#include "platform/device.h"

namespace glypho {

/// The printer's device as glypho's device stream. Every block is handed on at once and is
/// counted as written only when the device took all of it.
class PapplDeviceStream : public DeviceStream {
public:
    explicit PapplDeviceStream(pappl_device_t* device) : device_(device) {}
    /// The device is open already; every name stands for it.
    int open(std::string_view) override { return 0; }
    BlockWrite write(const std::uint8_t* bytes, std::size_t count) override;

private:
    pappl_device_t* device_;
};

/// The job's log lines, at the server's levels; an error is the job's message too, which a
/// client reads in job-state-message.
class PapplJobLog : public JobLog {
public:
    explicit PapplJobLog(pappl_job_t* job) : job_(job) {}
    void write(LogLevel level, std::string_view line) override;

private:
    pappl_job_t* job_;
};

}  // namespace glypho

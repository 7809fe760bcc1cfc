// SPDX-License-Identifier: GPL-3.0-or-later
// One job's use of glypho's library inside the printer application. The library keeps one run's
// state program-wide (the run settings, the platform services) and ends a failing run through
// endRun; the server prints several printers' jobs at once on threads of its own. A LibraryRun
// takes the library for one job (the other jobs wait for it), points the platform services at
// the job's device and log, and turns the end of a failing run into an outcome the job reports,
// so that the server keeps serving.
#pragma once

#include <pappl/pappl.h>

#include <functional>
#include <mutex>
#include <string>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/screen_text.h"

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

/// Screen text of the library (only its run-time error report reaches a quiet job) as the job's
/// debug lines.
class JobLogConsole : public TextConsole {
public:
    explicit JobLogConsole(pappl_job_t* job) : job_(job) {}
    ~JobLogConsole() override;
    void write(std::string_view bytes) override;

private:
    pappl_job_t* job_;
    std::string line_;
};

class LibraryRun {
public:
    /// Waits for the library, then gives it the job's device, log and files (files may be null:
    /// a raster job reads none).
    LibraryRun(pappl_job_t* job, pappl_device_t* device, FileSystem* files);
    ~LibraryRun();
    LibraryRun(const LibraryRun&) = delete;
    LibraryRun& operator=(const LibraryRun&) = delete;

    /// Runs work; false when the library ended the run, with the reason (the library's message,
    /// "Failure to write to outputdevice", ...) logged as the job's error.
    bool run(const std::function<void()>& work);

private:
    std::unique_lock<std::mutex> lock_;
    pappl_job_t* job_;
    PapplDeviceStream device_;
    JobLogConsole console_;
};

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The services of the host system that the rest of glypho uses. The program entry fills it with
// the POSIX implementations; tests fill it with fakes.
#pragma once

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/host_memory.h"
#include "platform/screen_text.h"

namespace glypho {

struct Platform {
    /// The arguments as DOS would have split the command tail (argument 1 first).
    std::vector<std::string> arguments;
    /// The running program's full path; empty when the system reports none.
    std::string programPath;
    bool stdinIsTerminal = true;
    bool stdoutIsTerminal = true;
    TextConsole* console = nullptr;
    FileSystem* files = nullptr;
    DeviceStream* device = nullptr;
    HostMemory* hostMemory = nullptr;
};

/// The services in use. Constant-initialised, so that it is there before any other start-up code
/// runs; inline, because every block write of the printer stream looks up the device.
extern constinit Platform platformServices;
inline Platform& platform() {
    return platformServices;
}

}  // namespace glypho

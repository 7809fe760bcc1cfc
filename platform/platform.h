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

/// Where the settings file lives.
enum class SettingsPlace {
    BesideProgram,  // in the program's own folder: a glypho run from its build tree or a folder
                    // of its own
    ConfigFolder,   // in the user's configuration folder: an installed glypho, whose folder
                    // (/usr/bin) is not the user's to write
};

struct Platform {
    /// The arguments as DOS would have split the command tail (argument 1 first).
    std::vector<std::string> arguments;
    /// The running program's full path; empty when the system reports none.
    std::string programPath;
    SettingsPlace settingsPlace = SettingsPlace::BesideProgram;
    /// For SettingsPlace::ConfigFolder, the folder that holds the settings file; empty when the
    /// user has none.
    std::string configFolder;
    bool stdinIsTerminal = true;
    bool stdoutIsTerminal = true;
    TextConsole* console = nullptr;
    FileSystem* files = nullptr;
    DeviceStream* device = nullptr;
    HostMemory* hostMemory = nullptr;
};

/// The services in use, one record per thread as the run's settings are: each job of a server
/// prints to its own device and writes to its own log. A thread's record is made at its first
/// use, so that start-up code may use it too.
extern thread_local Platform platformServices;
inline Platform& platform() {
    return platformServices;
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_platform.h"

#include <fcntl.h>

#include <string_view>

#include "platform/platform.h"
#include "platform/posix_console.h"
#include "platform/posix_device.h"
#include "platform/posix_files.h"
#include "platform/posix_host_memory.h"
#include "platform/posix_system.h"

namespace glypho {

std::vector<std::string> splitArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        std::string_view element(argv[i]);
        std::string piece;
        for (char c : element) {
            if (static_cast<unsigned char>(c) <= 0x20) {
                if (!piece.empty()) arguments.push_back(piece);
                piece.clear();
            } else {
                piece += c;
            }
        }
        if (!piece.empty()) arguments.push_back(piece);
    }
    return arguments;
}

std::string findProgramPath(const char* argv0) {
    std::string path = sysReadLink("/proc/self/exe");
    if (!path.empty()) return path;
    if (argv0 == nullptr || *argv0 == '\0') return {};
    path = sysRealPath(argv0);
    if (!path.empty()) return path;
    if (*argv0 == '/') return argv0;
    std::string current = sysCurrentDirectory();
    if (current.empty()) return {};
    return current + "/" + argv0;
}

std::string findConfigFolder(const std::string& xdgConfigHome, const std::string& home) {
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') return xdgConfigHome + "/glypho";
    if (!home.empty() && home.front() == '/') return home + "/.config/glypho";
    return {};
}

namespace {

// A standard descriptor that the program was started without is held by /dev/null, so that no
// file glypho opens lands on it: the printer stream or a document on descriptor 2 would receive
// the screen text. Descriptor 1 is held read-only, so that printing into a closed standard output
// fails like any write into a closed handle.
void reserveStandardDescriptors() {
    const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (sysIsOpen(fd)) continue;
        int error = 0;
        int held = sysOpen("/dev/null", modes[fd], 0, error);
        if (held >= 0 && held != fd) {
            sysDuplicate(held, fd, error);
            sysClose(held, error);
        }
    }
}

}  // namespace

void installPosixPlatform(int argc, char** argv, SettingsPlace settingsPlace) {
    static PosixConsole console;
    static PosixFileSystem files;
    static PosixDevice device;
    static PosixHostMemory hostMemory;

    reserveStandardDescriptors();
    reserveHostMemoryDescriptor();
    Platform& services = platform();
    services.arguments = splitArguments(argc, argv);
    services.programPath = findProgramPath(argc > 0 ? argv[0] : nullptr);
    services.settingsPlace = settingsPlace;
    if (settingsPlace == SettingsPlace::ConfigFolder) {
        services.configFolder =
            findConfigFolder(sysEnvironment("XDG_CONFIG_HOME"), sysEnvironment("HOME"));
    }
    services.stdinIsTerminal = sysIsTerminal(0);
    services.stdoutIsTerminal = sysIsTerminal(1);
    services.console = &console;
    services.files = &files;
    services.device = &device;
    services.hostMemory = &hostMemory;
}

}  // namespace glypho

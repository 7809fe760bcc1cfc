// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_platform.h"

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

void installPosixPlatform(int argc, char** argv) {
    static PosixConsole console;
    static PosixFileSystem files;
    static PosixDevice device;
    static PosixHostMemory hostMemory;

    reserveHostMemoryDescriptor();
    Platform& services = platform();
    services.arguments = splitArguments(argc, argv);
    services.programPath = findProgramPath(argc > 0 ? argv[0] : nullptr);
    services.stdinIsTerminal = sysIsTerminal(0);
    services.stdoutIsTerminal = sysIsTerminal(1);
    services.console = &console;
    services.files = &files;
    services.device = &device;
    services.hostMemory = &hostMemory;
}

}  // namespace glypho

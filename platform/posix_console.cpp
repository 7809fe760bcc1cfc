// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_console.h"

#include <cerrno>

#include "platform/posix_system.h"

namespace glypho {
namespace {

constexpr int kStandardError = 2;

}  // namespace

void PosixConsole::write(std::string_view bytes) {
    while (!bytes.empty()) {
        int error = 0;
        long put = sysWrite(kStandardError, bytes.data(), bytes.size(), error);
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
        } else if (put < 0 && error == EINTR) {
            continue;  // the break flag is acted on by the caller's next screen write
        } else {
            return;
        }
    }
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_host_memory.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/posix_system.h"

namespace glypho {

// Reads the host's memory image and keeps its descriptor number occupied. A read repeats pread
// from where the last one stopped, so short transfers add up; after a false result, bytes may
// already be partly filled.
bool PosixHostMemory::read(std::uint32_t address, std::uint8_t* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        int error = 0;
        long got =
            sysPread(fd_, bytes + done, count - done, static_cast<off_t>(address) + done, error);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got < 0 && error == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

void reserveHostMemoryDescriptor() {
    if (sysIsOpen(kHostMemoryDescriptor)) return;
    int error = 0;
    int fd = sysOpen("/dev/null", O_RDONLY, 0, error);
    // With 0 to 2 taken, open's lowest free number is 3 itself, and there is nothing to copy or
    // close.
    if (fd < 0 || fd == kHostMemoryDescriptor) return;
    sysDuplicate(fd, kHostMemoryDescriptor, error);
    sysClose(fd, error);
}

}  // namespace glypho

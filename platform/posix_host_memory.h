// SPDX-License-Identifier: GPL-3.0-or-later
// The host program's memory on a POSIX host: an image of its real-mode memory that it hands over
// as the inherited, readable descriptor 3 (a file or a memfd), read by linear address.
#pragma once

#include "platform/host_memory.h"

namespace glypho {

/// The descriptor that carries the host program's memory image.
inline constexpr int kHostMemoryDescriptor = 3;

class PosixHostMemory : public HostMemory {
public:
    explicit PosixHostMemory(int fd = kHostMemoryDescriptor) : fd_(fd) {}
    /// Reads count bytes at the linear address with pread; false when the image ends before them,
    /// or the descriptor is missing or cannot be read.
    bool read(std::uint32_t address, std::uint8_t* bytes, std::size_t count) override;

private:
    int fd_;
};

/// Keeps descriptor 3 from being handed to a file the program opens itself when the host passed
/// none: puts /dev/null there, which reads as an empty image.
void reserveHostMemoryDescriptor();

}  // namespace glypho

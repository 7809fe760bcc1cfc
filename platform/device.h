// SPDX-License-Identifier: GPL-3.0-or-later
// The stream that carries the printer data: a device, a file or standard output. No buffering:
// every block goes to the system at once so that its status reflects the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace glypho {

/// The outcome of one block write: the bytes written and the error number (0: none). Error
/// numbers are MS-DOS numbers where one exists (access denied 5, ...), device faults 150 + the
/// fault code (not ready 152, out of paper 159, write fault 160), else the host's errno.
struct BlockWrite {
    std::size_t written = 0;
    int error = 0;
};

class DeviceStream {
public:
    virtual ~DeviceStream() = default;
    /// Opens the stream on a DOS-style device or file name; the empty name is standard output,
    /// and nothing is opened for it. Returns 0, or the error number when it cannot be opened.
    virtual int open(std::string_view dosName) = 0;
    /// One block write of exactly count bytes (continued after signals).
    virtual BlockWrite write(const std::uint8_t* bytes, std::size_t count) = 0;
    /// The file that the stream writes: the open one, or before open the one that dosName names
    /// now (standard output for the empty name). Known only for a regular file; unknown by
    /// default.
    virtual FileIdentity target([[maybe_unused]] std::string_view dosName) const { return {}; }
};

}  // namespace glypho

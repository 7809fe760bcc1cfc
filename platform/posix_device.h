// SPDX-License-Identifier: GPL-3.0-or-later
// The printer stream on a POSIX host: standard output, a DOS device mapped to its host device, or
// a file. Every block goes to write(2) at once; its status carries the MS-DOS error number.
#pragma once

#include "platform/device.h"

namespace glypho {

class PosixDevice : public DeviceStream {
public:
    ~PosixDevice() override;
    /// The empty name is standard output (nothing opened); a DOS device name opens its host device
    /// for writing without truncation; any other name creates or truncates a file (0666 before the
    /// umask). Returns 0, or the MS-DOS error number of the failure.
    int open(std::string_view dosName) override;
    /// Writes the whole block, continuing after signals and partial writes. A failure, or a write
    /// that makes no progress (error 0), ends the block early. An interrupted write returns as a
    /// failure once Ctrl-Break has been pressed, so that the caller's break check ends the run.
    /// Before open, every write fails with invalid handle (6).
    BlockWrite write(const std::uint8_t* bytes, std::size_t count) override;
    /// The open descriptor's file, else standard output's or the file that dosName resolves to.
    FileIdentity target(std::string_view dosName) const override;

private:
    void release();

    int fd_ = -1;
    bool owned_ = false;
    bool characterDevice_ = false;
};

}  // namespace glypho

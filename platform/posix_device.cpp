// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_device.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "platform/dos_names.h"
#include "platform/interrupt.h"
#include "platform/posix_errors.h"
#include "platform/posix_system.h"

namespace glypho {
namespace {

constexpr int kStandardOutput = 1;

}  // namespace

PosixDevice::~PosixDevice() {
    release();
}

void PosixDevice::release() {
    int ignored = 0;
    if (owned_ && fd_ >= 0) sysClose(fd_, ignored);
    fd_ = -1;
    owned_ = false;
    characterDevice_ = false;
}

int PosixDevice::open(std::string_view dosName) {
    release();
    if (dosName.empty()) {
        fd_ = kStandardOutput;
        characterDevice_ = sysDescriptorKind(fd_) == FileKind::CharacterDevice;
        return 0;
    }
    HostName target = resolveDosName(dosName);
    int error = 0;
    int fd = -1;
    if (target.isDevice) {
        // O_NONBLOCK only for the open itself: a serial port would otherwise wait for its carrier
        // signal, possibly forever.
        fd = sysOpen(target.path, O_WRONLY | O_NOCTTY | O_NONBLOCK, 0, error);
        if (fd >= 0 && !sysMakeBlocking(fd, error)) {
            int ignored = 0;
            sysClose(fd, ignored);
            fd = -1;
        }
    } else {
        fd = sysOpen(target.path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0666, error);
    }
    if (fd < 0) return dosErrorNumber(error, target.isDevice);
    fd_ = fd;
    owned_ = true;
    characterDevice_ = sysDescriptorKind(fd_) == FileKind::CharacterDevice;
    return 0;
}

FileIdentity PosixDevice::target(std::string_view dosName) const {
    if (fd_ >= 0) return sysDescriptorIdentity(fd_);
    if (dosName.empty()) return sysDescriptorIdentity(kStandardOutput);
    return sysPathIdentity(resolveDosName(dosName).path);
}

BlockWrite PosixDevice::write(const std::uint8_t* bytes, std::size_t count) {
    BlockWrite result;
    if (fd_ < 0) {
        result.error = dosErrorNumber(EBADF, false);
        return result;
    }
    while (result.written < count) {
        // A signal may also cut a write short without EINTR; after Ctrl-Break the rest of the
        // block is not waited for.
        if (result.written > 0 && breakRequested()) {
            result.error = dosErrorNumber(EINTR, characterDevice_);
            return result;
        }
        int error = 0;
        long put = sysWrite(fd_, bytes + result.written, count - result.written, error);
        if (put > 0) {
            result.written += static_cast<std::size_t>(put);
            continue;
        }
        if (put == 0) return result;  // no progress: a short block, as a full disk gives on DOS
        if (error == EINTR && !breakRequested()) continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            // An inherited non-blocking standard output: wait until it takes more.
            int waitError = 0;
            if (sysWaitReady(fd_, true, waitError)) continue;
            if (waitError == EINTR && !breakRequested()) continue;
            error = waitError;
        }
        result.error = dosErrorNumber(error, characterDevice_);
        return result;
    }
    return result;
}

}  // namespace glypho

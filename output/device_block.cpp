// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/device_block.h"

#include "base/run_settings.h"
#include "platform/interrupt.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// The failure of a block write stays pending until the next test; each thread's run has its own.
thread_local bool writeFailed = false;

// The one path from a block of the printer stream to the device, kept short because every line
// takes it: the break test, the device's write, the break test again.
inline void writeBlock(const std::uint8_t* bytes, std::size_t count) {
    checkBreak();
    BlockWrite result = platform().device->write(bytes, count);
    // Ctrl-Break interrupts a waiting write; it ends the run as a break, not as a failure.
    checkBreak();
    if (result.error != 0 || result.written < count) writeFailed = true;
}

[[noreturn]] void endRunOnWriteFailure() {
    writeFailed = false;
    constexpr std::string_view kWriteFailure = "Failure to write to outputdevice";
    if (settings.verbose) screenWriteLine(kWriteFailure);
    endRun(kExitDeviceFailure, kWriteFailure);
}

}  // namespace

void openOutputDevice() {
    int error = platform().device->open(settings.outputDevice);
    // Ctrl-Break interrupts an open that waits (a FIFO, a slow device) as well.
    checkBreak();
    if (error != 0) writeFailed = true;
    checkDeviceWrite();
}

void blockWrite(const std::uint8_t* bytes, std::size_t count) {
    writeBlock(bytes, count);
}

void blockWrite(std::string_view bytes) {
    writeBlock(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void writeDeviceBlock(const std::uint8_t* bytes, std::size_t count) {
    writeBlock(bytes, count);
    if (writeFailed) endRunOnWriteFailure();
}

void checkDeviceWrite() {
    if (writeFailed) endRunOnWriteFailure();
}

bool deviceWriteFailed() {
    return writeFailed;
}

void setDeviceWriteFailed(bool failed) {
    writeFailed = failed;
}

}  // namespace glypho

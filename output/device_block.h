// SPDX-License-Identifier: GPL-3.0-or-later
// The output device's block writes and their pending write status. The device writer and the
// dot-matrix renderer both write through here, so neither calls the other to reach the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace glypho {

/// Opens the output device on the run's device name (the empty name is standard output), then
/// checkDeviceWrite: a device that cannot be opened ends the run with status 3.
void openOutputDevice();

/// One block write of exactly count bytes, untested: a failure stays pending until the next
/// checkDeviceWrite, and later successful writes do not clear it.
void blockWrite(const std::uint8_t* bytes, std::size_t count);
void blockWrite(std::string_view bytes);

/// One block write of exactly count bytes to the device, followed at once by checkDeviceWrite.
void writeDeviceBlock(const std::uint8_t* bytes, std::size_t count);
inline void writeDeviceBlock(std::string_view bytes) {
    writeDeviceBlock(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

/// Returns when the writes since the last test succeeded; otherwise reports (when verbose)
/// "Failure to write to outputdevice" and ends the run with status 3.
void checkDeviceWrite();

/// The pending write status: true while a failed write waits for its test. Tests save, set and
/// restore it around a run.
bool deviceWriteFailed();
void setDeviceWriteFailed(bool failed);

}  // namespace glypho

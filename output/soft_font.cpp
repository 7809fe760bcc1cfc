// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/soft_font.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/run_settings.h"
#include "output/explode.h"
#include "platform/interrupt.h"
#include "platform/platform.h"
#include "platform/run_end.h"
#include "platform/screen_text.h"

namespace glypho {
namespace {

// The read state of one expansion.
struct FontStreamCursor {
    const std::uint8_t* image = nullptr;
    std::uint16_t remaining = 0;  // image bytes not yet handed to the decoder
    std::uint16_t position = 1;   // the next byte to hand over, counted from 1
};

// Each thread's run sends the font on its own.
thread_local FontStreamCursor cursor;

// The decoder's memory, reserved for the whole run and lent to it for each expansion.
thread_local ExplodeWorkArea workArea;

// Where the run-time error report says the failure happened: a fixed location inside the font
// writer, the same in every run, so that reports can be compared.
constexpr const char* kFontWriteLocation = "0001:0A3C";

[[noreturn]] void endRunOnWriteError(int error) {
    char report[64];
    std::snprintf(report, sizeof report, "Runtime error %03d at %s.", error % 1000,
                  kFontWriteLocation);
    screenWriteLine(report);
    endRun(error, report);
}

}  // namespace

void startFontStream(std::span<const std::uint8_t> image) {
    cursor.image = image.data();
    cursor.remaining = static_cast<std::uint16_t>(image.size());
    cursor.position = 1;
}

std::uint16_t readFontData(std::uint8_t* buffer, std::uint16_t& requested) {
    if (cursor.remaining == 0) return 0;
    std::uint16_t n = cursor.remaining < requested ? cursor.remaining : requested;
    std::memcpy(buffer, cursor.image + (cursor.position - 1), n);
    cursor.position += n;
    cursor.remaining -= n;
    return n;
}

std::uint16_t writeFontData(std::uint8_t* buffer, std::uint16_t& count) {
    // The font takes a while on a slow port; the interrupt key must stop it like any write.
    checkBreak();
    BlockWrite result = platform().device->write(buffer, count);
    // A write cut short by the interrupt key ends the run as a break, not as a write error.
    checkBreak();
    if (result.error != 0) endRunOnWriteError(result.error);
    return static_cast<std::uint16_t>(result.written);
}

bool expandSoftFontImage(std::span<const std::uint8_t> image) {
    startFontStream(image);
    return explode(readFontData, writeFontData, workArea) == kExplodeOk;
}

bool expandSoftFont() {
    return expandSoftFontImage(kSoftFontImage);
}

void sendSoftFontImage(std::span<const std::uint8_t> image) {
    if (expandSoftFontImage(image)) return;
    constexpr std::string_view kDamagedFont = "Error in fontdata";
    if (settings.verbose) screenWriteLine(kDamagedFont);
    endRun(kExitDeviceFailure, kDamagedFont);
}

void sendSoftFont() {
    sendSoftFontImage(kSoftFontImage);
}

}  // namespace glypho

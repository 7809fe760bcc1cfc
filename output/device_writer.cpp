// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/device_writer.h"

#include <array>

#include "driver/run_settings.h"
#include "output/graphics_renderer.h"
#include "output/soft_font.h"
#include "platform/interrupt.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// The fixed bytes of the stream; each event takes its slice: page end FF CR, line end CR LF,
// document end FF.
constexpr char kStreamEvents[] = "\x0C\x0D\x0D\x0A\x0C";
constexpr std::string_view kPageEnd(kStreamEvents, 2);
constexpr std::string_view kDocumentEnd(kStreamEvents + 4, 1);

std::string_view lineEnd() {
    return std::string_view(kStreamEvents + 2, 1 + settings.lineFeedAfterCr);
}

// PCL: font ID 0; then font control 5 (make it permanent) and primary font 0 by ID, in one write.
constexpr std::string_view kFontIdZero = "\x1B*c0D";
constexpr std::string_view kMakePermanentAndSelect = "\x1B*c5F\x1B(0X";

// The failure of a block write stays pending until the next test.
bool writeFailed = false;

void blockWrite(const std::uint8_t* bytes, std::size_t count) {
    checkBreak();
    BlockWrite result = platform().device->write(bytes, count);
    // Ctrl-Break interrupts a waiting write; it ends the run as a break, not as a failure.
    checkBreak();
    if (result.error != 0 || result.written < count) writeFailed = true;
}

void blockWrite(std::string_view bytes) {
    blockWrite(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool isDotMatrix(PrinterFormat format) {
    return format == PrinterFormat::EpsonLx || format == PrinterFormat::EpsonLq ||
           format == PrinterFormat::IbmPro;
}

}  // namespace

void resetDeviceWriter() {
    writeFailed = false;
}

void checkDeviceWrite() {
    bool failed = writeFailed;
    writeFailed = false;
    if (!failed) return;
    if (settings.verbose) screenWriteLine("Failure to write to outputdevice");
    endRun(kExitDeviceFailure);
}

void writeDeviceBlock(const std::uint8_t* bytes, std::size_t count) {
    blockWrite(bytes, count);
    checkDeviceWrite();
}

void writeDeviceBlock(std::string_view bytes) {
    writeDeviceBlock(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void beginDocumentOutput() {
    if (!settings.deviceOpened) {
        int error = platform().device->open(settings.outputDevice.view());
        // Ctrl-Break interrupts an open that waits (a FIFO, a slow device) as well.
        checkBreak();
        if (error != 0) writeFailed = true;
        checkDeviceWrite();
        settings.deviceOpened = true;
        if (settings.format == PrinterFormat::HpLaser) {
            writeDeviceBlock(kFontIdZero);
            sendSoftFont();
            writeDeviceBlock(kFontIdZero);
            writeDeviceBlock(kMakePermanentAndSelect);
        }
    }
    if (isDotMatrix(settings.format)) {
        writeDeviceBlock(settings.printerInit.data(), settings.printerInit.size());
    }
}

void writeTextLine(std::string_view line) {
    if (isDotMatrix(settings.format)) {
        renderGraphicsLine(line);
        return;
    }
    // The line and its line end go out as one block of at most 257 bytes.
    std::array<char, 255 + 2> block;
    std::size_t length = line.size() < 255 ? line.size() : 255;
    line.copy(block.data(), length);
    std::string_view end = lineEnd();
    end.copy(block.data() + length, end.size());
    writeDeviceBlock(std::string_view(block.data(), length + end.size()));
}

void writeBlankLines(std::int16_t& count) {
    while (count > 0) {
        blockWrite(lineEnd());
        --count;
    }
    checkDeviceWrite();
}

void endPage() {
    writeDeviceBlock(kPageEnd);
}

void endDocumentOutput() {
    writeDeviceBlock(kDocumentEnd);
}

}  // namespace glypho

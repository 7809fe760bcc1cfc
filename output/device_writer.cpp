// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/device_writer.h"

#include <array>
#include <cstring>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "output/graphics_renderer.h"
#include "output/soft_font.h"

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

bool isDotMatrix(PrinterFormat format) {
    return format == PrinterFormat::EpsonLx || format == PrinterFormat::EpsonLq ||
           format == PrinterFormat::IbmPro;
}

}  // namespace

void beginDocumentOutput() {
    if (!settings.deviceOpened) {
        openOutputDevice();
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
    std::array<std::uint8_t, 255 + 2> block;
    std::size_t length = line.size() < 255 ? line.size() : 255;
    std::memcpy(block.data(), line.data(), length);
    // Both bytes of CR LF are put down; the block takes the LF only when the flag is set.
    std::string_view end = lineEnd();
    block[length] = static_cast<std::uint8_t>(end.data()[0]);
    block[length + 1] = static_cast<std::uint8_t>(end.data()[1]);
    writeDeviceBlock(block.data(), length + end.size());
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

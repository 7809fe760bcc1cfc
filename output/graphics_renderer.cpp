// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/graphics_renderer.h"

#include <cstddef>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "output/glyphs/glyph_table.h"

namespace glypho {

const std::array<std::uint8_t, 5> kNormalGraphicsPrefix{0x09, 0x1B, 0x4C, 0x80, 0x02};
const std::array<std::uint8_t, 5> kWideGraphicsPrefix{0x1B, 0x2A, 0x06, 0x80, 0x02};
const std::array<std::uint8_t, 5> kEpsonLqPrinterInit{0x1B, 0x40, 0x1B, 0x30, 0x0D};
const std::array<std::uint8_t, 5> kEpsonLxPrinterInit{0x1B, 0x40, 0x1B, 0x31, 0x0D};

namespace {

constexpr std::size_t kLongestLine = 255;
constexpr int kColumnsPerGlyph = 8;
// One pass of the longest line: its graphics bytes and the line end CR LF.
constexpr std::size_t kPassCapacity = kLongestLine * kColumnsPerGlyph + 2;

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;

// A printer device written in the system's text mode expands 09 as a tab and stops at 1A as
// the end of the data, so these two bytes never go out whole: the first print keeps their two
// low dots, an overprint on the same line adds the rest (09 = 01 + 08, 1A = 02 + 18).
constexpr std::uint8_t kFirstPrintDots = 0x03;

bool needsSplit(std::uint8_t dots) {
    return dots == 0x09 || dots == 0x1A;
}

void sendPrefix() {
    writeDeviceBlock(settings.graphicsPrefix.data(), settings.graphicsPrefix.size());
}

void renderPass(std::string_view line, int pass) {
    std::array<std::uint8_t, kPassCapacity> passBytes;
    std::array<std::uint8_t, kPassCapacity> overprint{};
    bool split = false;
    std::size_t position = 0;
    for (char character : line) {
        auto code = static_cast<std::uint8_t>(character);
        for (int column = 0; column < kColumnsPerGlyph; ++column) {
            std::uint8_t dots = glyphByte(code, column, pass);
            if (needsSplit(dots)) {
                overprint[position] = dots & ~kFirstPrintDots;
                dots &= kFirstPrintDots;
                split = true;
            }
            passBytes[position++] = dots;
        }
    }
    const std::size_t columns = position;
    const std::size_t lineEnd = 1 + static_cast<std::size_t>(settings.lineFeedAfterCr);
    passBytes[columns] = kCarriageReturn;
    passBytes[columns + 1] = kLineFeed;

    sendPrefix();
    if (!split) {
        writeDeviceBlock(passBytes.data(), columns + lineEnd);
        return;
    }
    // The first print returns the head without feeding the paper, so the overprint lands on
    // the same dot rows.
    writeDeviceBlock(passBytes.data(), columns + 1);
    overprint[columns] = kCarriageReturn;
    overprint[columns + 1] = kLineFeed;
    sendPrefix();
    writeDeviceBlock(overprint.data(), columns + lineEnd);
}

}  // namespace

void renderGraphicsLine(std::string_view line) {
    if (line.size() > kLongestLine) line = line.substr(0, kLongestLine);
    const std::size_t columns = line.size() * kColumnsPerGlyph;
    settings.graphicsPrefix[3] = static_cast<std::uint8_t>(columns % 256);
    settings.graphicsPrefix[4] = static_cast<std::uint8_t>(columns / 256);
    renderPass(line, 0);
    renderPass(line, 1);
}

}  // namespace glypho

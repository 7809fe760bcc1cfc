// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/graphics_renderer.h"

#include <cstddef>
#include <cstring>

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

// Which codes hold a 09 or 1A in the bytes of a pass: splits[pass][code].
using SplitCodes = std::array<std::array<bool, 256>, 2>;

SplitCodes findSplitCodes(GlyphSet set) {
    SplitCodes splits{};
    for (int pass = 0; pass < 2; ++pass)
        for (int code = 0; code < 256; ++code)
            for (std::uint8_t dots : glyphPasses(set)[pass][code])
                if (needsSplit(dots)) splits[pass][code] = true;
    return splits;
}

void sendPrefix() {
    writeDeviceBlock(settings.graphicsPrefix.data(), settings.graphicsPrefix.size());
}

// Sends a pass whose graphics bytes hold a 09 or 1A: the first print with those bytes cut to
// their low dots and only CR at the end, which returns the head without feeding the paper;
// then the overprint with the rest of their dots on the same dot rows, 00 everywhere else. Only
// the characters that split are looked at byte by byte.
void sendSplitPass(std::string_view line, const std::array<bool, 256>& splits,
                   std::uint8_t* passBytes, std::size_t lineEnd) {
    const std::size_t columns = line.size() * kColumnsPerGlyph;
    std::array<std::uint8_t, kPassCapacity> overprint;
    std::memset(overprint.data(), 0, columns);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!splits[static_cast<std::uint8_t>(line[i])]) continue;
        for (std::size_t k = i * kColumnsPerGlyph; k < (i + 1) * kColumnsPerGlyph; ++k) {
            if (!needsSplit(passBytes[k])) continue;
            overprint[k] = passBytes[k] & ~kFirstPrintDots;
            passBytes[k] &= kFirstPrintDots;
        }
    }
    overprint[columns] = kCarriageReturn;
    overprint[columns + 1] = kLineFeed;
    sendPrefix();
    writeDeviceBlock(passBytes, columns + 1);
    sendPrefix();
    writeDeviceBlock(overprint.data(), columns + lineEnd);
}

// Sends one pass of the line, drawn in the run's glyph set.
void renderPass(std::string_view line, int pass) {
    static const SplitCodes splitCodes[] = {findSplitCodes(GlyphSet::Dos),
                                            findSplitCodes(GlyphSet::NinePin)};
    const std::array<GlyphPassColumns, 256>& glyphs = glyphPasses(settings.glyphs)[pass];
    const std::array<bool, 256>& splits = splitCodes[static_cast<int>(settings.glyphs)][pass];
    std::array<std::uint8_t, kPassCapacity> passBytes;
    std::uint8_t* next = passBytes.data();
    bool split = false;
    for (char character : line) {
        auto code = static_cast<std::uint8_t>(character);
        std::memcpy(next, glyphs[code].data(), kColumnsPerGlyph);
        next += kColumnsPerGlyph;
        split |= splits[code];
    }
    const std::size_t columns = line.size() * kColumnsPerGlyph;
    const std::size_t lineEnd = 1 + static_cast<std::size_t>(settings.lineFeedAfterCr);
    passBytes[columns] = kCarriageReturn;
    passBytes[columns + 1] = kLineFeed;
    if (split) {
        sendSplitPass(line, splits, passBytes.data(), lineEnd);
        return;
    }
    sendPrefix();
    writeDeviceBlock(passBytes.data(), columns + lineEnd);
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

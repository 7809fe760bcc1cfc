// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/front_end_stream.h"

#include <cstdint>
#include <optional>

#include "testing/printer_bytes.h"

namespace glypho {
namespace {

// A pass of a dot-matrix line as the printer receives it: its prefix and its graphics bytes,
// the first print and overprint of a split pass put together.
struct Pass {
    std::string prefix;
    std::string graphics;
};

constexpr std::size_t kPrefixSize = 5;
constexpr std::size_t kCellColumns = 8;

bool isSplitByte(char dots) {
    return dots == HT[0] || dots == SUB[0];
}

// The block at at when it is a graphics prefix (normal or wide) with its bytes and CR, moving at
// past it and an LF after it; nothing otherwise.
std::optional<Pass> readBlock(std::string_view stream, std::size_t& at, bool& lineFeed) {
    std::string_view rest = stream.substr(at);
    if (rest.size() < kPrefixSize) return std::nullopt;
    std::string_view kind = rest.substr(0, 3);
    if (kind != HT + ESC + "L" && kind != ESC + "*" + bytes({6})) return std::nullopt;
    std::size_t columns =
        static_cast<std::uint8_t>(rest[3]) + 256u * static_cast<std::uint8_t>(rest[4]);
    if (rest.size() < kPrefixSize + columns + 1 || rest[kPrefixSize + columns] != CR[0])
        return std::nullopt;
    Pass block{std::string(rest.substr(0, kPrefixSize)),
               std::string(rest.substr(kPrefixSize, columns))};
    at += kPrefixSize + columns + 1;
    lineFeed = at < stream.size() && stream[at] == LF[0];
    if (lineFeed) ++at;
    return block;
}

// The pass at at, a split one's first print and overprint OR-ed together.
std::optional<Pass> readPass(std::string_view stream, std::size_t& at) {
    bool lineFeed = false;
    std::size_t start = at;
    std::optional<Pass> whole = readBlock(stream, at, lineFeed);
    if (!whole || lineFeed) return whole;
    std::optional<Pass> overprint = readBlock(stream, at, lineFeed);
    if (!overprint || !lineFeed || overprint->prefix != whole->prefix) {
        at = start;
        return std::nullopt;
    }
    for (std::size_t k = 0; k < whole->graphics.size(); ++k)
        whole->graphics[k] = static_cast<char>(whole->graphics[k] | overprint->graphics[k]);
    return whole;
}

void redrawZeros(Pass& upper, Pass& lower) {
    for (std::size_t k = 0; k + kCellColumns <= upper.graphics.size(); k += kCellColumns) {
        if (upper.graphics.compare(k, kCellColumns, DOS_ZERO_UPPER) != 0 ||
            lower.graphics.compare(k, kCellColumns, DOS_ZERO_LOWER) != 0)
            continue;
        upper.graphics.replace(k, kCellColumns, NINE_PIN_ZERO_UPPER);
        lower.graphics.replace(k, kCellColumns, NINE_PIN_ZERO_LOWER);
    }
}

// A pass whose bytes hold 09 or 1A goes as a first print of their two low dots and an
// overprint of the rest.
std::string sendPass(const Pass& line) {
    std::string first = line.graphics, overprint(line.graphics.size(), '\0');
    bool split = false;
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (!isSplitByte(first[k])) continue;
        split = true;
        overprint[k] = static_cast<char>(first[k] & ~3);
        first[k] = static_cast<char>(first[k] & 3);
    }
    if (!split) return pass(line.prefix, line.graphics);
    return firstPrint(line.prefix, first) + pass(line.prefix, overprint);
}

}  // namespace

std::string frontEndStream(std::string_view glyphoStream, PrinterFormat format) {
    if (format != PrinterFormat::EpsonLx && format != PrinterFormat::IbmPro)
        return std::string(glyphoStream);
    std::string out;
    std::optional<Pass> upper;
    for (std::size_t at = 0; at < glyphoStream.size();) {
        std::optional<Pass> next = readPass(glyphoStream, at);
        if (!next) {
            if (upper) out += sendPass(*upper);
            upper.reset();
            out += glyphoStream[at++];
        } else if (!upper) {
            upper = std::move(next);
        } else {
            redrawZeros(*upper, *next);
            out += sendPass(*upper) + sendPass(*next);
            upper.reset();
        }
    }
    if (upper) out += sendPass(*upper);
    return out;
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/raster_streams.h"

#include <algorithm>
#include <stdexcept>

namespace glypho {
namespace {

// Reads the stream byte by byte; running out is an error.
class Bytes {
public:
    explicit Bytes(const std::string& stream) : stream_(stream) {}
    bool atEnd() const { return at_ == stream_.size(); }
    std::size_t position() const { return at_; }
    std::uint8_t next() {
        if (atEnd()) throw std::runtime_error("the stream ends inside a command");
        return static_cast<std::uint8_t>(stream_[at_++]);
    }
    std::uint8_t peek() const { return atEnd() ? 0 : static_cast<std::uint8_t>(stream_[at_]); }

private:
    const std::string& stream_;
    std::size_t at_ = 0;
};

void ink(Dots& page, int x, int y) {
    if (static_cast<int>(page.size()) <= y) page.resize(y + 1);
    std::string& row = page[y];
    if (static_cast<int>(row.size()) <= x) row.resize(x + 1, '.');
    if (row[x] == '#')
        throw std::runtime_error("the dot at column " + std::to_string(x) + ", row " +
                                 std::to_string(y) + " is printed twice");
    row[x] = '#';
}

[[noreturn]] void unknown(const Bytes& in, const std::string& what) {
    throw std::runtime_error(what + " at byte " + std::to_string(in.position()));
}

}  // namespace

std::vector<std::uint8_t> packedLine(const std::string& row, int bytesPerLine, bool oneIsWhite) {
    std::vector<std::uint8_t> line(bytesPerLine, oneIsWhite ? 0xFF : 0x00);
    for (std::size_t x = 0; x < row.size(); ++x) {
        bool black = row[x] == '#';
        if (black != oneIsWhite)
            line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        else
            line[x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    }
    return line;
}

std::vector<std::uint8_t> toneLine(const std::string& row, int bitsPerPixel, int bytesPerLine,
                                   bool oneIsBlack) {
    const std::uint8_t paper = oneIsBlack ? 0x00 : 0xFF;
    std::vector<std::uint8_t> line(bytesPerLine, paper);
    const std::size_t channels = static_cast<std::size_t>(bitsPerPixel / 8);
    for (std::size_t x = 0; x < row.size(); ++x)
        if (row[x] == '#')
            std::fill_n(line.begin() + x * channels, channels, static_cast<std::uint8_t>(~paper));
    return line;
}

Dots trimmed(const Dots& dots) {
    Dots out;
    std::size_t width = 0;
    for (const std::string& row : dots) {
        std::size_t last = row.find_last_of('#');
        if (last != std::string::npos) width = std::max(width, last + 1);
    }
    for (const std::string& row : dots) {
        std::string kept = row.substr(0, std::min(row.size(), width));
        kept.resize(width, '.');
        out.push_back(kept);
    }
    while (!out.empty() && out.back().find('#') == std::string::npos) out.pop_back();
    return out;
}

Dots cutOff(const Dots& dots, int x, int y) {
    Dots out;
    for (std::size_t r = y; r < dots.size(); ++r)
        out.push_back(static_cast<int>(dots[r].size()) > x ? dots[r].substr(x) : "");
    return out;
}

Dots rasterColumns(const Dots& printed, int printedDpi, int rasterDpi) {
    if (printedDpi == rasterDpi) return printed;
    Dots out;
    for (const std::string& row : printed) {
        std::string columns;
        for (std::size_t x = 0;; ++x) {
            const std::size_t at = (x * printedDpi + rasterDpi - 1) / rasterDpi;
            if (at >= row.size()) break;
            columns.push_back(row[at]);
        }
        out.push_back(columns);
    }
    return out;
}

namespace {

// The columns per inch of a bit-image command, and its dots per column.
struct BitImage {
    int dpi;
    int wires;
};

BitImage bitImageOf(Bytes& in, std::uint8_t command) {
    switch (command) {
        case 'K':
            return {60, 8};
        case 'L':
            return {120, 8};
        case 'Z':
            return {240, 8};
        default:
            break;
    }
    const int mode = in.next();
    switch (mode) {
        case 0:
            return {60, 8};
        case 1:
            return {120, 8};
        case 3:
            return {240, 8};
        case 5:
            return {72, 8};
        case 39:
            return {180, 24};
        case 40:
            return {360, 24};
        default:
            unknown(in, "ESC * " + std::to_string(mode));
    }
}

// Positions across in 1/720 inch, which holds every column pitch, ESC $ and a space exactly.
constexpr int kAcross = 720;

}  // namespace

DotMatrixPages decodeDotMatrix(const std::string& stream, int unitsPerRow) {
    DotMatrixPages result;
    Bytes in(stream);
    Dots page;
    int spacing = 36;  // 1/6 inch after a reset on the 9-pin head
    int x = 0;         // in 1/720 inch
    int y = 0;         // in units of ESC 3 and ESC J
    bool oneWay = false;
    auto inkAt = [&](int column, int unitsDown) {
        if (unitsDown % unitsPerRow != 0) unknown(in, "a dot between dot rows");
        ink(page, column, unitsDown / unitsPerRow);
    };
    while (!in.atEnd()) {
        std::uint8_t byte = in.next();
        if (byte == '\r') {
            x = 0;
        } else if (byte == '\n') {
            y += spacing;
            ++result.lineFeeds;
        } else if (byte == ' ') {
            x += kAcross / 10;
        } else if (byte == '\f') {
            result.pages.push_back(page);
            page.clear();
            x = y = 0;
        } else if (byte == 0x1B) {
            std::uint8_t command = in.next();
            if (command == '@') {
                spacing = 36;
                oneWay = false;
                continue;
            } else if (command == '3') {
                spacing = in.next();
                continue;
            } else if (command == 'J') {
                y += in.next();
                continue;
            } else if (command == 'U') {
                oneWay = in.next() == 1;
                continue;
            } else if (command == '$') {
                const int low = in.next();
                x = (low + 256 * in.next()) * kAcross / 60;
                continue;
            } else if (command != 'K' && command != 'L' && command != 'Z' && command != '*') {
                unknown(in, "ESC " + std::to_string(command));
            }
            const BitImage image = bitImageOf(in, command);
            if (result.xDpi != 0 && result.xDpi != image.dpi)
                unknown(in, "a pass at " + std::to_string(image.dpi) + " dpi among passes at " +
                                std::to_string(result.xDpi));
            result.xDpi = image.dpi;
            if (x * image.dpi % kAcross != 0) unknown(in, "a pass between columns");
            const int columns = in.next();
            const int count = columns + 256 * in.next();
            const int pitch = image.wires == 24 ? 1 : 3;
            int previous = 0;  // the dots of the column before
            for (int c = 0; c < count; ++c) {
                const int column = x * image.dpi / kAcross + c;
                int dots = 0;
                for (int k = 0; k < image.wires / 8; ++k) {
                    const std::uint8_t byte = in.next();
                    for (int r = 0; r < 8; ++r)
                        if (byte & (0x80 >> r)) inkAt(column, y + (8 * k + r) * pitch);
                    dots = dots << 8 | byte;
                }
                if (previous & dots) result.neighbouringDots = true;
                previous = dots;
            }
            x += count * kAcross / image.dpi;
            ++result.passes;
            if (oneWay) ++result.oneWayPasses;
        } else {
            unknown(in, "byte " + std::to_string(byte));
        }
    }
    if (!page.empty()) unknown(in, "dots after the last page end");
    return result;
}

namespace {

// One PCL escape sequence: ESC, a group character, a parameter letter, a value, a final
// upper-case letter; ESC E alone.
struct PclCommand {
    std::string name;  // group, letter and final: "*bW"
    long value = 0;
};

PclCommand readPclCommand(Bytes& in) {
    PclCommand command;
    std::uint8_t group = in.next();
    if (group == 'E') return {"E", 0};
    if (group != '&' && group != '*') unknown(in, "ESC " + std::to_string(group));
    command.name.push_back(static_cast<char>(group));
    command.name.push_back(static_cast<char>(in.next()));
    std::string digits;
    while (in.peek() >= '0' && in.peek() <= '9') digits.push_back(static_cast<char>(in.next()));
    if (!digits.empty()) command.value = std::stol(digits);
    std::uint8_t final = in.next();
    if (final < 'A' || final > 'Z') unknown(in, "a combined or lower-case PCL command");
    command.name.push_back(static_cast<char>(final));
    return command;
}

// Decodes one row of data in the mode in force onto the seed row.
void decodeRow(Bytes& in, long count, int mode, std::vector<std::uint8_t>& seed) {
    std::vector<std::uint8_t> data;
    for (long i = 0; i < count; ++i) data.push_back(in.next());
    auto tooLong = [&] { unknown(in, "a row longer than the raster width"); };
    if (mode == 0) {
        if (data.size() > seed.size()) tooLong();
        std::fill(seed.begin(), seed.end(), 0);
        std::copy(data.begin(), data.end(), seed.begin());
    } else if (mode == 2) {
        std::vector<std::uint8_t> row;
        for (std::size_t i = 0; i < data.size();) {
            int control = static_cast<std::int8_t>(data[i++]);
            if (control >= 0) {
                if (i + control + 1 > data.size()) unknown(in, "literals beyond the row data");
                row.insert(row.end(), data.begin() + i, data.begin() + i + control + 1);
                i += control + 1;
            } else if (control != -128) {
                if (i >= data.size()) unknown(in, "a repeat without its byte");
                row.insert(row.end(), 1 - control, data[i++]);
            }
        }
        if (row.size() > seed.size()) tooLong();
        std::fill(seed.begin(), seed.end(), 0);
        std::copy(row.begin(), row.end(), seed.begin());
    } else if (mode == 3) {
        std::size_t cursor = 0;
        for (std::size_t i = 0; i < data.size();) {
            const int replaced = (data[i] >> 5) + 1;
            std::size_t offset = data[i++] & 0x1F;
            if (offset == 31) {
                std::uint8_t more;
                do {
                    if (i >= data.size()) unknown(in, "an offset beyond the row data");
                    more = data[i++];
                    offset += more;
                } while (more == 255);
            }
            cursor += offset;
            for (int k = 0; k < replaced; ++k) {
                if (i >= data.size()) unknown(in, "replacement bytes beyond the row data");
                if (cursor >= seed.size()) tooLong();
                seed[cursor++] = data[i++];
            }
        }
    } else {
        unknown(in, "compression mode " + std::to_string(mode));
    }
}

}  // namespace

PclPages decodePcl(const std::string& stream) {
    PclPages result;
    Bytes in(stream);
    Dots page;
    bool inRaster = false;
    long width = 0;
    int mode = 0;
    int y = 0;
    std::vector<std::uint8_t> seed;
    while (!in.atEnd()) {
        std::uint8_t byte = in.next();
        if (byte == '\f') {
            if (inRaster) unknown(in, "a page end inside raster graphics");
            result.pages.push_back(page);
            page.clear();
            continue;
        }
        if (byte != 0x1B) unknown(in, "byte " + std::to_string(byte));
        PclCommand command = readPclCommand(in);
        const std::string& name = command.name;
        if (name == "E") {
            ++result.resets;
            mode = 0;
        } else if (name == "&lA") {
            result.pageSizes.push_back(static_cast<int>(command.value));
        } else if (name == "&lE" || name == "*pY") {
            if (command.value != 0) unknown(in, "a raster away from the top of the page");
        } else if (name == "*tR") {
            result.dpi = static_cast<int>(command.value);
        } else if (name == "*rS") {
            width = command.value;
        } else if (name == "*rA") {
            if (width <= 0) unknown(in, "a raster without its width");
            inRaster = true;
            y = 0;
            seed.assign((width + 7) / 8, 0);
        } else if (name == "*rC") {
            inRaster = false;
        } else if (name == "*bM") {
            mode = static_cast<int>(command.value);
        } else if (name == "*bY" && inRaster) {
            y += static_cast<int>(command.value);
            result.rowsSkipped += static_cast<int>(command.value);
            std::fill(seed.begin(), seed.end(), 0);
        } else if (name == "*bW" && inRaster) {
            decodeRow(in, command.value, mode, seed);
            result.modes.insert(mode);
            for (long x = 0; x < width; ++x)
                if (seed[x / 8] & (0x80 >> (x % 8))) ink(page, static_cast<int>(x), y);
            ++y;
            ++result.rowsSent;
        } else {
            unknown(in, "ESC " + name);
        }
    }
    if (!page.empty()) unknown(in, "dots after the last page end");
    return result;
}

}  // namespace glypho

#include "raster/raster_encoder.h"
#include "testing/fakes.h"

namespace glypho {

RasterPage pageFor(const Dots& dots, int xDpi, int yDpi, int bitsPerPixel) {
    RasterPage page;
    page.width = dots.empty() ? 0 : static_cast<int>(dots[0].size());
    page.height = static_cast<int>(dots.size());
    page.bitsPerPixel = bitsPerPixel;
    page.bytesPerLine = (page.width * bitsPerPixel + 7) / 8 + 1;
    page.xDpi = xDpi;
    page.yDpi = yDpi;
    return page;
}

Dots scatteredDots(int width, int height, unsigned seed) {
    Dots dots(height, std::string(width, '.'));
    unsigned state = seed;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int y = 0; y < height; ++y) {
        if (y % 40 >= 25) continue;  // 15 blank rows in every 40
        for (int x = 0; x < width; ++x)
            if (next() % 3 == 0) dots[y][x] = '#';
    }
    return dots;
}

std::string printPicture(PrinterFormat format, const Dots& dots, const RasterPage& page) {
    FakeDevice device;
    auto encoder = createRasterEncoder(format, device);
    auto check = [&](RasterStatus status) {
        if (status != RasterStatus::Ok) throw std::runtime_error(encoder->failure());
    };
    check(encoder->startJob());
    check(encoder->startPage(page));
    const bool oneIsWhite = page.ink == Ink::OneIsWhite;
    for (int y = 0; y < page.height; ++y)
        check(encoder->writeLine(
            y, page.bitsPerPixel == 1
                   ? packedLine(dots[y], page.bytesPerLine, oneIsWhite)
                   : toneLine(dots[y], page.bitsPerPixel, page.bytesPerLine, !oneIsWhite)));
    check(encoder->endPage());
    check(encoder->endJob());
    return device.bytes;
}

}  // namespace glypho

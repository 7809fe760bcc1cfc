// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/raster_streams.h"

#include <algorithm>
#include <stdexcept>

#include "preview/dot_matrix_interpreter.h"
#include "preview/laser_page.h"
#include "preview/pcl_interpreter.h"
#include "preview/stream_format.h"

namespace glypho {
namespace {

// Carries test pictures to printer bytes and back. printPicture packs each row with packedLine or
// toneLine, drives a raster encoder over a FakeDevice and returns the bytes it collected;
// decodeDotMatrix and decodePcl run such bytes through the preview's interpreters and rebuild rows
// of '#' and '.'. Decoded rows end at their last dot, so their lengths differ, and trimmed brings
// two pictures to a comparable shape. Errors from either direction surface as std::runtime_error.
std::vector<std::uint8_t> bytesOf(const std::string& stream) {
    return std::vector<std::uint8_t>(stream.begin(), stream.end());
}

// Called from the decoders' catch blocks; since it cannot return, the code after each try block
// runs only when the whole stream was interpreted.
[[noreturn]] void rejected(const preview::StreamError& error) {
    throw std::runtime_error(error.message + " at byte " + std::to_string(error.offset));
}

}  // namespace

// The line starts out all white, so the padding after the row is white in either polarity. The row
// must fit in bytesPerLine * 8 dots, as the writes are not bounds-checked. For "#.#" in one byte
// the result is A0, or 5F when oneIsWhite.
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
    // Ink is the complement of paper, so this one value settles both colours.
    const std::uint8_t paper = oneIsBlack ? 0x00 : 0xFF;
    std::vector<std::uint8_t> line(bytesPerLine, paper);
    // 8 bits give one channel and 24 give three: at 24 bits, dot 1 fills bytes 3 to 5.
    const std::size_t channels = static_cast<std::size_t>(bitsPerPixel / 8);
    for (std::size_t x = 0; x < row.size(); ++x)
        if (row[x] == '#')
            std::fill_n(line.begin() + x * channels, channels, static_cast<std::uint8_t>(~paper));
    return line;
}

// Blank rows at the top and blank columns at the left stay, so a shifted picture still compares
// unequal. A picture without any dot becomes empty.
Dots trimmed(const Dots& dots) {
    Dots out;
    std::size_t width = 0;
    for (const std::string& row : dots) {
        std::size_t last = row.find_last_of('#');
        if (last != std::string::npos) width = std::max(width, last + 1);
    }
    // A second loop, because the common width is known only after every row was seen: "#.." and
    // ".#" both come out 2 wide.
    for (const std::string& row : dots) {
        std::string kept = row.substr(0, std::min(row.size(), width));
        kept.resize(width, '.');
        out.push_back(kept);
    }
    while (!out.empty() && out.back().find('#') == std::string::npos) out.pop_back();
    return out;
}

// A row that ends at or before x becomes an empty string instead of being dropped, which keeps the
// rows below it in place; substr alone would throw for a row shorter than x.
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
            // Division rounded up. From 180 printed to 120 raster dots per inch, x = 0, 1, 2, 3
            // reads columns 0, 2, 3, 5. printedDpi must be above zero, since the growth of this
            // index is what ends the loop.
            const std::size_t at = (x * printedDpi + rasterDpi - 1) / rasterDpi;
            if (at >= row.size()) break;
            columns.push_back(row[at]);
        }
        out.push_back(columns);
    }
    return out;
}

DotMatrixPages decodeDotMatrix(const std::string& stream, int unitsPerRow) {
    const std::vector<std::uint8_t> bytes = bytesOf(stream);
    const preview::Head head = preview::tellHead(bytes);
    std::vector<preview::PrintedPage> printed;
    preview::Warnings warnings;
    preview::DotMatrixCounts counts;
    try {
        // A4, the longer sheet, so that no page of a test is split by the paper's length.
        preview::interpretDotMatrix(
            bytes, head, preview::Paper::A4,
            [&](preview::PrintedPage&& page) { printed.push_back(std::move(page)); }, warnings,
            &counts);
    } catch (const preview::StreamError& error) {
        rejected(error);
    }
    // Columns on the grid of the finest bit image: a dot of one at half its density lies on the
    // column under its cell's left edge.
    const int column = counts.finestColumnUnits;
    DotMatrixPages result;
    // Halved because dot positions count in half steps: a centre is stored as twice the corner
    // plus the size.
    result.xDpi = column == 0 ? 0 : preview::kDotUnitsPerInch / 2 / column;
    result.passes = counts.passes;
    result.lineFeeds = counts.lineFeeds;
    result.oneWayPasses = counts.oneWayPasses;
    result.neighbouringDots = counts.neighbouringDots;
    // The preview keeps an overprinted dot once and counts it: passes that abut print none.
    if (counts.overprintedDots > 0)
        throw std::runtime_error(std::to_string(counts.overprintedDots) + " dots printed twice");
    // The height of one output row in the units of the dots' corners, which depends on the head.
    const int rowGrid = unitsPerRow * preview::feedUnit(head);
    for (const preview::PrintedPage& page : printed) {
        Dots dots;
        for (const preview::Dot& dot : page.dots) {
            // A dot's centre is twice its cell's corner plus the cell's size.
            const int top = (dot.y - counts.rowUnits) / 2;
            if (top % rowGrid != 0) throw std::runtime_error("a dot between dot rows");
            // With column 6, a dot of the finest image at corner 36 has its centre at 78, and (78
            // - 6) / 12 = 6. A dot twice as wide at the same corner has its centre at 84, and the
            // division drops the half, giving 6 again.
            const std::size_t x = static_cast<std::size_t>((dot.x - column) / (2 * column));
            const std::size_t y = static_cast<std::size_t>(top / rowGrid);
            // Dots may come in any order, so the picture grows on demand; rows skipped over stay
            // empty strings.
            if (dots.size() <= y) dots.resize(y + 1);
            if (dots[y].size() <= x) dots[y].resize(x + 1, '.');
            dots[y][x] = '#';
        }
        // A page without dots is kept as an empty picture, so the number of pages still matches
        // the stream.
        result.pages.push_back(dots);
    }
    return result;
}

PclPages decodePcl(const std::string& stream) {
    const std::vector<std::uint8_t> bytes = bytesOf(stream);
    std::vector<preview::PrintedPage> printed;
    preview::Warnings warnings;
    preview::PclCounts counts;
    try {
        preview::interpretPcl(
            bytes, preview::Paper::A4,
            [&](preview::PrintedPage&& page) { printed.push_back(std::move(page)); }, warnings,
            &counts);
    } catch (const preview::StreamError& error) {
        rejected(error);
    }
    PclPages result;
    result.dpi = counts.dpi;
    result.rowsSent = counts.rowsSent;
    result.rowsSkipped = counts.rowsSkipped;
    result.modes = counts.modes;
    result.resets = counts.resets;
    result.pageSizes = counts.pageSizes;
    for (const preview::PrintedPage& page : printed) {
        Dots dots;
        const preview::Bitmap& bitmap = page.bitmap;
        if (bitmap.dpi != 0 && counts.dpi != 0) {
            // Raster dots from the logical page's left edge and the sheet's top, each the
            // bitmap's pixel at its top left corner.
            const int scale = bitmap.dpi / counts.dpi;
            // The margin is held in dots of kLaserDpi and is converted here to raster dots. With a
            // 300 dpi bitmap and a 150 dpi raster, scale is 2 and raster dot (x, y) is read at
            // pixel (2 * (left + x), 2 * y).
            const int left =
                preview::laserPage(preview::Paper::A4).leftMargin * counts.dpi / preview::kLaserDpi;
            for (int y = 0; y * scale < bitmap.height; ++y)
                for (int x = 0; (left + x) * scale < bitmap.width; ++x) {
                    if (!bitmap.at((left + x) * scale, y * scale)) continue;
                    if (static_cast<int>(dots.size()) <= y) dots.resize(y + 1);
                    if (static_cast<int>(dots[y].size()) <= x) dots[y].resize(x + 1, '.');
                    dots[y][x] = '#';
                }
        }
        result.pages.push_back(dots);
    }
    return result;
}

}  // namespace glypho

#include "raster/raster_encoder.h"
#include "testing/fakes.h"

namespace glypho {

RasterPage pageFor(const Dots& dots, int xDpi, int yDpi, int bitsPerPixel) {
    RasterPage page;
    // Taken from the first row alone, so every row must be that long.
    page.width = dots.empty() ? 0 : static_cast<int>(dots[0].size());
    page.height = static_cast<int>(dots.size());
    page.bitsPerPixel = bitsPerPixel;
    // Rounded up to whole bytes, then the spare one: 10 dots take 2 + 1 = 3 bytes at 1 bit and 30
    // + 1 = 31 at 24 bits.
    page.bytesPerLine = (page.width * bitsPerPixel + 7) / 8 + 1;
    page.xDpi = xDpi;
    page.yDpi = yDpi;
    return page;
}

Dots scatteredDots(int width, int height, unsigned seed) {
    Dots dots(height, std::string(width, '.'));
    unsigned state = seed;
    auto next = [&] {
        // Unsigned arithmetic wraps by definition, so a seed gives the same picture on platforms
        // with a 32-bit unsigned. The upper bits are used because the low bits of such a generator
        // repeat quickly.
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int y = 0; y < height; ++y) {
        // Rows 25 to 39 are the first blank stretch, so a picture needs more than 25 rows to have
        // one. Blank rows draw no numbers.
        if (y % 40 >= 25) continue;  // 15 blank rows in every 40
        for (int x = 0; x < width; ++x)
            if (next() % 3 == 0) dots[y][x] = '#';
    }
    return dots;
}

// The dots need at least page.height rows, and the page must describe the same picture, as pageFor
// makes it.
std::string printPicture(PrinterFormat format, const Dots& dots, const RasterPage& page) {
    // Declared before the encoder that is given it, so that it is destroyed after it.
    FakeDevice device;
    auto encoder = createRasterEncoder(format, device);
    // Stops at the first step that fails, with the encoder's own message, so later steps never run
    // on a broken job.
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
    // Read only after endJob, so that what the encoder writes on closing the job is included.
    return device.bytes;
}

}  // namespace glypho

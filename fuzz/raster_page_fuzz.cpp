// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the raster encoders of raster/: one 1-bit page of any size, origin and ink
// polarity, its lines taken from the input, encoded in a dot-matrix format or HPLASER at the
// format's first resolution, then read back by the tests' decoders. The input's first bytes
// choose the format, the page and whether one line comes with the wrong length. What must hold:
// - a whole page is taken, every step Ok, and its stream decodes: only the commands a raster
//   job sends, no dot printed twice;
// - a blank page prints no ink, and a page printed at the raster's resolution across holds no
//   more black dots than the raster gave;
// - a line of the wrong length is refused as BadLine, and every later step fails the same way.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "raster/raster_encoder.h"
#include "testing/fakes.h"
#include "testing/raster_streams.h"

namespace glypho::fuzz {
namespace {

const PrinterFormat kFormats[] = {PrinterFormat::EpsonLq, PrinterFormat::EpsonLx,
                                  PrinterFormat::IbmPro, PrinterFormat::HpLaser};

std::size_t blackDots(const std::vector<Dots>& pages) {
    std::size_t count = 0;
    for (const Dots& page : pages)
        for (const std::string& row : page)
            for (char dot : row) count += dot == '#';
    return count;
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size < 5) return 0;
    const PrinterFormat format = kFormats[data[0] % 4];
    const std::uint8_t flags = data[1];
    const RasterResolution resolution = rasterResolutions(format)[0];
    RasterPage page;
    page.width = 1 + (data[2] | data[3] << 8) % 640;
    page.height = 1 + data[4] % 96;
    page.bytesPerLine = (page.width + 7) / 8 + (flags & 1);
    page.xDpi = resolution.xDpi;
    page.yDpi = resolution.yDpi;
    page.ink = flags & 2 ? Ink::OneIsWhite : Ink::OneIsBlack;
    page.originX = std::min((flags >> 2) & 7, page.width - 1);  // within the page
    page.originY = std::min((flags >> 5) & 3, page.height - 1);
    const bool damaged = flags & 0x80;
    const std::vector<std::uint8_t> bits(data + 5, data + size);

    FakeDevice device;
    auto encoder = createRasterEncoder(format, device);
    require(encoder->startJob() == RasterStatus::Ok, "a job starts");
    require(encoder->startPage(page) == RasterStatus::Ok, "a 1-bit page at its resolution starts");
    std::size_t black = 0;
    std::vector<std::uint8_t> line(std::size_t(page.bytesPerLine));
    for (int y = 0; y < page.height; ++y) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::size_t at = std::size_t(y) * line.size() + i;
            line[i] = bits.empty() ? 0 : bits[at % bits.size()];
        }
        if (damaged && y == page.height / 2) {
            line.push_back(0);
            require(encoder->writeLine(y, line) == RasterStatus::BadLine,
                    "a line of the wrong length is refused");
            require(encoder->endPage() == RasterStatus::BadLine &&
                        encoder->endJob() == RasterStatus::BadLine,
                    "every step after a refused line fails the same way");
            return 0;
        }
        require(encoder->writeLine(y, line) == RasterStatus::Ok, "every line is taken");
        for (int x = 0; x < page.width; ++x) {
            const bool set = line[std::size_t(x) / 8] & (0x80 >> x % 8);
            black += set == (page.ink == Ink::OneIsBlack);
        }
    }
    require(encoder->endPage() == RasterStatus::Ok && encoder->endJob() == RasterStatus::Ok,
            "a whole page ends");
    std::vector<Dots> printed;
    int printedDpi = 0;
    try {
        if (format == PrinterFormat::HpLaser) {
            PclPages pages = decodePcl(device.bytes);
            printed = pages.pages;
            printedDpi = pages.dpi;
        } else {
            DotMatrixPages pages = decodeDotMatrix(device.bytes, resolution.yDpi <= 72 ? 3 : 1);
            printed = pages.pages;
            printedDpi = pages.xDpi;
        }
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        require(false, "the stream decodes: only raster commands, no dot printed twice");
    }
    if (black == 0) require(blackDots(printed) == 0, "a blank page prints no ink");
    // Printed at another resolution across, a raster dot may cover two printed columns.
    if (printedDpi == page.xDpi)
        require(blackDots(printed) <= black, "no more black dots than the raster gave");
    return 0;
}

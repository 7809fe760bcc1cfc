// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/dot_matrix_raster.h"

#include <algorithm>

namespace glypho {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kReset = "\x1B@";
constexpr std::string_view kBandSpacing = "\x1B\x33\x18";  // ESC 3 24
constexpr std::string_view kPassEnd = "\r\n";
constexpr std::string_view kBlankBand = "\n";
constexpr std::string_view kPageEnd = "\f";

// A raster resolution across, and the bit-image command that prints it: at its own density, or
// at a finer one with every raster column drawn as one or two of the command's, each printed
// column taking the raster column under its left edge.
struct Density {
    int xDpi;
    std::string_view command;
    int commandDpi;
};

// Both 9-pin printers: ESC K and ESC L are common to the Epson and the Proprinter command sets.
constexpr Density kNinePin[] = {{72, "\x1BL"sv, 120}, {120, "\x1BL"sv, 120}, {60, "\x1BK"sv, 60}};
constexpr Density kTwentyFourPin[] = {{60, "\x1B*\x00"sv, 60}, {120, "\x1B*\x01"sv, 120}};

constexpr RasterResolution kNinePinResolutions[] = {{72, 72}, {120, 72}, {60, 72}};
constexpr RasterResolution kTwentyFourPinResolutions[] = {{60, 60}, {120, 60}};

std::span<const Density> densitiesOf(PrinterFormat format) {
    if (format == PrinterFormat::EpsonLq) return kTwentyFourPin;
    return kNinePin;
}

}  // namespace

DotMatrixRaster::DotMatrixRaster(PrinterFormat format, DeviceStream& device)
    : RasterEncoder(device), format_(format) {}

std::span<const RasterResolution> DotMatrixRaster::resolutionsOf(PrinterFormat format) {
    if (format == PrinterFormat::EpsonLq) return kTwentyFourPinResolutions;
    return kNinePinResolutions;
}

std::span<const RasterResolution> DotMatrixRaster::resolutions() const {
    return resolutionsOf(format_);
}

void DotMatrixRaster::beginJob() {
    send(kReset);
    send(kBandSpacing);
}

void DotMatrixRaster::beginPage() {
    for (const Density& density : densitiesOf(format_)) {
        if (density.xDpi != page().xDpi) continue;
        command_ = density.command;
        commandDpi_ = density.commandDpi;
    }
    band_.assign(static_cast<std::size_t>(kBandRows) * rowBytes(), 0);
    bandRows_ = 0;
    pendingFeeds_ = 0;
}

void DotMatrixRaster::putRow(const std::uint8_t* row) {
    std::copy(row, row + rowBytes(), band_.begin() + bandRows_ * rowBytes());
    if (++bandRows_ == kBandRows) printBand();
}

void DotMatrixRaster::finishPage() {
    if (bandRows_ > 0) printBand();
    send(kPageEnd);
}

void DotMatrixRaster::finishJob() {
    send(kReset);
}

// Turns the band's rows into the columns of a pass, bit 7 from the top row, and prints it, or
// keeps the paper feed of a blank band for the next printed one.
void DotMatrixRaster::printBand() {
    std::fill(band_.begin() + bandRows_ * rowBytes(), band_.end(), 0);
    bandRows_ = 0;
    const int columns = rowWidth() * commandDpi_ / page().xDpi;
    pass_.assign(command_.begin(), command_.end());
    const std::size_t countAt = pass_.size();
    pass_.resize(countAt + 2 + columns);
    int printed = 0;
    for (int c = 0; c < columns; ++c) {
        const int x = c * page().xDpi / commandDpi_;
        const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
        std::uint8_t dots = 0;
        for (int r = 0; r < kBandRows; ++r)
            if (band_[r * rowBytes() + x / 8] & bit) dots |= static_cast<std::uint8_t>(0x80 >> r);
        pass_[countAt + 2 + c] = dots;
        if (dots != 0) printed = c + 1;
    }
    if (printed == 0) {
        ++pendingFeeds_;
        return;
    }
    for (; pendingFeeds_ > 0; --pendingFeeds_) send(kBlankBand);
    pass_[countAt] = static_cast<std::uint8_t>(printed % 256);
    pass_[countAt + 1] = static_cast<std::uint8_t>(printed / 256);
    pass_.resize(countAt + 2 + printed);
    pass_.insert(pass_.end(), kPassEnd.begin(), kPassEnd.end());
    send(pass_.data(), pass_.size());
}

}  // namespace glypho

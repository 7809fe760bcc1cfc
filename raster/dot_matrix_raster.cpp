// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/dot_matrix_raster.h"

#include <algorithm>
#include <array>
#include <string>

namespace glypho {
namespace {

using namespace std::string_view_literals;
using Mode = DotMatrixRaster::Mode;

constexpr std::string_view kReset = "\x1B@";
constexpr std::string_view kBandSpacing = "\x1B\x33\x18";  // ESC 3 24
constexpr int kBandUnits = 24;
constexpr std::string_view kPassEnd = "\r";
constexpr std::string_view kBand = "\n";
constexpr std::string_view kPageEnd = "\f";

// ESC K, ESC L and ESC Z are common to the Epson and the Proprinter command sets.
constexpr Mode kEpsonNinePin[] = {
    {{72, 72}, "\x1BL"sv, 120, 8, 1, false},
    {{120, 72}, "\x1BL"sv, 120, 8, 1, false},
    {{60, 72}, "\x1BK"sv, 60, 8, 1, false},
    {{240, 72}, "\x1BZ"sv, 240, 8, 1, true, "\x1BL"sv},
    {{240, 216}, "\x1BZ"sv, 240, 8, 3, true, "\x1BL"sv},
};
constexpr Mode kProprinter[] = {
    {{72, 72}, "\x1BL"sv, 120, 8, 1, false},
    {{120, 72}, "\x1BL"sv, 120, 8, 1, false},
    {{60, 72}, "\x1BK"sv, 60, 8, 1, false},
    {{240, 72}, "\x1BZ"sv, 240, 8, 1, true, "\x1BL"sv},
};
constexpr Mode kTwentyFourPin[] = {
    {{60, 60}, "\x1B*\x00"sv, 60, 8, 1, false},
    {{120, 60}, "\x1B*\x01"sv, 120, 8, 1, false},
    {{180, 180}, "\x1B*\x27"sv, 180, 24, 1, false},
    {{360, 180}, "\x1B*\x28"sv, 360, 24, 1, true, "\x1B*\x27"sv},
};

std::span<const Mode> modesOf(PrinterFormat format) {
    if (format == PrinterFormat::EpsonLq) return kTwentyFourPin;
    if (format == PrinterFormat::IbmPro) return kProprinter;
    return kEpsonNinePin;
}

// The resolutions of each format, in the order of its modes.
template <std::size_t N>
constexpr std::array<RasterResolution, N> resolutionsIn(const Mode (&modes)[N]) {
    std::array<RasterResolution, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = modes[i].resolution;
    return out;
}
constexpr auto kEpsonNinePinResolutions = resolutionsIn(kEpsonNinePin);
constexpr auto kProprinterResolutions = resolutionsIn(kProprinter);
constexpr auto kTwentyFourPinResolutions = resolutionsIn(kTwentyFourPin);

// Units of ESC 3 and ESC J in an inch: 1/216 inch on a 9-pin head, 1/180 on a 24-pin one.
int unitsPerInch(PrinterFormat format) {
    return format == PrinterFormat::EpsonLq ? 180 : 216;
}

// What skipping a stretch of blank columns costs: ESC $ nL nH.
constexpr int kSkipCost = 4;

}  // namespace

DotMatrixRaster::DotMatrixRaster(PrinterFormat format, DeviceStream& device)
    : RasterEncoder(device), format_(format) {}

std::span<const RasterResolution> DotMatrixRaster::resolutionsOf(PrinterFormat format) {
    if (format == PrinterFormat::EpsonLq) return kTwentyFourPinResolutions;
    if (format == PrinterFormat::IbmPro) return kProprinterResolutions;
    return kEpsonNinePinResolutions;
}

std::span<const RasterResolution> DotMatrixRaster::resolutions() const {
    return resolutionsOf(format_);
}

// The wires of a 9-pin head (EPSONLX, IBMPRO) print dots of about 0.3 mm, those of a 24-pin
// head (EPSONLQ) about 0.2 mm.
double DotMatrixRaster::dotDiameterInches() const {
    return (format_ == PrinterFormat::EpsonLq ? 0.20 : 0.30) / 25.4;
}

void DotMatrixRaster::beginJob() {
    send(kReset);
    send(kBandSpacing);
}

void DotMatrixRaster::beginPage() {
    for (const Mode& mode : modesOf(format_))
        if (mode.resolution.xDpi == page().xDpi && mode.resolution.yDpi == page().yDpi)
            mode_ = mode;
    const bool oneDirection = mode_.interleave > 1 || mode_.alternateColumns;
    if (oneDirection != oneDirection_) send(oneDirection ? "\x1BU\x01"sv : "\x1BU\x00"sv);
    oneDirection_ = oneDirection;
    band_.assign(static_cast<std::size_t>(bandRows()) * rowBytes(), 0);
    bandRows_ = 0;
    bandTop_ = 0;
    headAt_ = 0;
}

void DotMatrixRaster::putRow(const std::uint8_t* row) {
    std::copy(row, row + rowBytes(), band_.begin() + bandRows_ * rowBytes());
    if (++bandRows_ == bandRows()) printBand();
}

void DotMatrixRaster::finishPage() {
    if (bandRows_ > 0) printBand();
    send(kPageEnd);
}

void DotMatrixRaster::finishJob() {
    send(kReset);
}

void DotMatrixRaster::printBand() {
    std::fill(band_.begin() + bandRows_ * rowBytes(), band_.end(), 0);
    bandRows_ = 0;
    for (int firstRow = 0; firstRow < mode_.interleave; ++firstRow) {
        if (mode_.alternateColumns) {
            printPass(firstRow, 0);
            printPass(firstRow, 1);
        } else {
            printPass(firstRow, -1);
        }
    }
    bandTop_ += kBandUnits;
}

// The dots of the command's column for eight wires from `wire` on, bit 7 the top one: the
// raster column under the column's left edge, rows firstRow, firstRow + interleave, ...
int DotMatrixRaster::columnDots(int column, int firstRow, int wire) const {
    const int x = column * page().xDpi / mode_.commandDpi;
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    int dots = 0;
    for (int w = 0; w < 8; ++w) {
        const int row = firstRow + (wire + w) * mode_.interleave;
        if (band_[row * rowBytes() + x / 8] & bit) dots |= 0x80 >> w;
    }
    return dots;
}

// Prints the pass of the band's rows from firstRow on, of every column or (parity 0 or 1) of
// the even or odd ones; a blank pass is not printed.
void DotMatrixRaster::printPass(int firstRow, int parity) {
    const int columns = rowWidth() * mode_.commandDpi / page().xDpi;
    const int perColumn = mode_.wires / 8;
    pass_.assign(static_cast<std::size_t>(columns) * perColumn, 0);
    if (page().xDpi == mode_.commandDpi)
        transposeBand(firstRow, parity);
    else
        for (int c = parity < 0 ? 0 : parity; c < columns; c += parity < 0 ? 1 : 2)
            for (int k = 0; k < perColumn; ++k)
                pass_[c * perColumn + k] =
                    static_cast<std::uint8_t>(columnDots(c, firstRow, 8 * k));
    int first = 0;
    while (first < columns && !inked(first, perColumn)) ++first;
    if (first == columns) return;
    int end = columns;
    while (!inked(end - 1, perColumn)) --end;
    feedTo(bandTop_ + firstRow * unitsPerInch(format_) / page().yDpi);
    // A pass of every other column goes at half the density, which may fire a wire in
    // neighbouring columns of its own: the even columns from where the head stands, the odd ones
    // a column of the full density further, after one blank column of it.
    std::string_view command = mode_.command;
    passDpi_ = mode_.commandDpi;
    const bool odd = parity == 1;
    if (parity >= 0) {
        for (int h = 0; 2 * h + parity < columns; ++h)
            std::copy_n(pass_.begin() + (2 * h + parity) * perColumn, perColumn,
                        pass_.begin() + h * perColumn);
        first = (first - parity) / 2;
        end = (end - 1 - parity) / 2 + 1;
        command = mode_.halfCommand;
        passDpi_ = mode_.commandDpi / 2;
    }
    // Each segment runs to its last inked column before a blank stretch that costs more to
    // send than to skip, the new segment's command counted in.
    const int segmentCost = static_cast<int>(command.size()) + 2;
    int head = 0;
    bool onEvenColumn = true;  // the head stands where an even column of the full density prints
    for (int c = first; c < end;) {
        const int start = skipTo(head, c, perColumn);
        // ESC $ puts the head on an even column; spaces move it by whole columns of its own.
        // ESC $ puts the head on an even column; spaces move it by whole columns of its own.
        if (start != head && format_ != PrinterFormat::IbmPro) onEvenColumn = true;
        int last = c;
        int next = end;
        for (int k = c + 1; k < end; ++k) {
            if (!inked(k, perColumn)) continue;
            const int blank = (k - last - 1) * perColumn;
            if (blank > segmentCost &&
                planSkip(last + 1, k, perColumn).cost + segmentCost < blank) {
                next = k;
                break;
            }
            last = k;
        }
        if (odd && onEvenColumn) {
            send(mode_.command);
            const std::uint8_t oneBlankColumn[] = {1, 0, 0, 0, 0};
            send(oneBlankColumn, 2 + static_cast<std::size_t>(perColumn));
            onEvenColumn = false;
        }
        send(command);
        const int count = last + 1 - start;
        const std::uint8_t counts[] = {static_cast<std::uint8_t>(count % 256),
                                       static_cast<std::uint8_t>(count / 256)};
        send(counts, sizeof counts);
        send(pass_.data() + start * perColumn, static_cast<std::size_t>(count) * perColumn);
        head = last + 1;
        c = next;
    }
    send(kPassEnd);
}

// Fills the pass where a raster column is a printed one: each 8 x 8 block of the band's rows
// turned on its side, blocks of paper skipped; of every column, or (parity 0 or 1) of the even
// or odd ones.
void DotMatrixRaster::transposeBand(int firstRow, int parity) {
    const int perColumn = mode_.wires / 8;
    const int columns = rowWidth();
    for (int k = 0; k < perColumn; ++k) {
        for (int b = 0; b < rowBytes(); ++b) {
            std::uint8_t rows[8];
            std::uint8_t any = 0;
            for (int w = 0; w < 8; ++w) {
                rows[w] = band_[(firstRow + (8 * k + w) * mode_.interleave) * rowBytes() + b];
                any |= rows[w];
            }
            if (any == 0) continue;
            for (int j = 0; j < 8 && 8 * b + j < columns; ++j) {
                const int c = 8 * b + j;
                if (parity >= 0 && c % 2 != parity) continue;
                std::uint8_t dots = 0;
                for (int w = 0; w < 8; ++w)
                    dots |= static_cast<std::uint8_t>(((rows[w] >> (7 - j)) & 1) << (7 - w));
                pass_[c * perColumn + k] = dots;
            }
        }
    }
}

bool DotMatrixRaster::inked(int column, int perColumn) const {
    const auto at = pass_.begin() + column * perColumn;
    return std::any_of(at, at + perColumn, [](std::uint8_t dots) { return dots != 0; });
}

// Moves the paper to `at`, in the units of ESC J, below the page's top: a line feed for each
// whole band, ESC J for the rest.
void DotMatrixRaster::feedTo(int at) {
    int move = at - headAt_;
    for (; move >= kBandUnits; move -= kBandUnits) send(kBand);
    if (move > 0) {
        const std::uint8_t feed[] = {0x1B, 'J', static_cast<std::uint8_t>(move)};
        send(feed, sizeof feed);
    }
    headAt_ = at;
}

// Where the head would go from column `from` towards the inked column `to`, and what that
// costs with the blank columns still to send: the Epson to a 1/60 inch step with ESC $, the
// Proprinter by spaces of 1/10 inch; it stays where it is when sending the blanks is cheaper.
DotMatrixRaster::Skip DotMatrixRaster::planSkip(int from, int to, int perColumn) const {
    const int dpi = passDpi_;
    const Skip stay{from, (to - from) * perColumn};
    Skip skip = stay;
    if (format_ == PrinterFormat::IbmPro) {
        const int spaces = (to - from) * 10 / dpi;
        skip.landing = from + spaces * dpi / 10;
        skip.cost = spaces + (to - skip.landing) * perColumn;
    } else {
        skip.landing = to * 60 / dpi * dpi / 60;
        skip.cost = kSkipCost + (to - skip.landing) * perColumn;
    }
    return skip.landing > from && skip.cost < stay.cost ? skip : stay;
}

// Moves the head from column `from` towards the inked column `to` where that saves bytes, and
// gives back the column it stands at.
int DotMatrixRaster::skipTo(int from, int to, int perColumn) {
    const Skip skip = planSkip(from, to, perColumn);
    if (skip.landing == from) return from;
    const int dpi = passDpi_;
    if (format_ == PrinterFormat::IbmPro) {
        send(std::string((skip.landing - from) * 10 / dpi, ' '));
    } else {
        const int steps = skip.landing * 60 / dpi;
        const std::uint8_t move[] = {0x1B, '$', static_cast<std::uint8_t>(steps % 256),
                                     static_cast<std::uint8_t>(steps / 256)};
        send(move, sizeof move);
    }
    return skip.landing;
}

}  // namespace glypho

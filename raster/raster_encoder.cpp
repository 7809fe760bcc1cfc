// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/raster_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "raster/dot_matrix_raster.h"
#include "raster/pcl_raster.h"

namespace glypho {
namespace {

// The printer stream reaches the device in blocks of about this size, and at every page end.
constexpr std::size_t kBlockSize = 16384;

// The widest page: the 16-bit column count of the bit-image commands, and far beyond any paper
// at any resolution printed here (100 inches at 600 dpi).
constexpr int kMostDots = 65535;
// The longest page, in lines and in inches: far beyond any sheet, and a bound on a raster whose
// header asks for a page metres long (on continuous paper the printer would print it all).
constexpr int kMostLines = 1000000;
constexpr int kMostInches = 100;

// Eight bytes of a line as one word, the first byte in the top bits, and back.
std::uint64_t bigEndianAt(const std::uint8_t* bytes) {
    // Copied with memcpy because a line may start at any address, where reading a 64-bit word
    // directly is not allowed. With the first byte on top, a left shift of the word moves dots to
    // the left across byte borders.
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}
void putBigEndian(std::uint64_t word, std::uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

}  // namespace

// The calls of a job follow place_: Idle to InJob here, InPage between startPage and endPage, and
// back to Idle in endJob. A call out of turn fails the whole encoder.
RasterStatus RasterEncoder::startJob() {
    if (status_ != RasterStatus::Ok) return status_;
    if (place_ != Place::Idle) return fail(RasterStatus::BadOrder, "a job started inside a job");
    place_ = Place::InJob;
    beginJob();
    return status_;
}

RasterStatus RasterEncoder::startPage(const RasterPage& page) {
    if (status_ != RasterStatus::Ok) return status_;
    if (place_ != Place::InJob)
        return fail(RasterStatus::BadOrder, "a page started outside a job or inside a page");
    // Everything below relies on this check: with originX inside the page, rowWidth_ is at least
    // 1.
    if (checkPage(page) != RasterStatus::Ok) return status_;
    page_ = page;
    rowWidth_ = page.width - page.originX;
    nextLine_ = 0;
    row_.assign(rowBytes(), 0);
    // A null dither_ is how putLine knows a page of one bit per dot, so the one of an earlier grey
    // page must go.
    dither_.reset();
    if (page.bitsPerPixel != 1) {
        tones_.assign(rowWidth_, 0);
        const double diameter = dotDiameterInches();
        // The area of one printed dot measured in cells of the dot grid, which tells the dither
        // how far dots overlap. A dot 0.01 inch wide covers 0.79 cells at 100 x 100 dpi and 3.14
        // at 200 x 200.
        const double cells = 3.14159265 * diameter * diameter / 4 * page.xDpi * page.yDpi;
        dither_ = std::make_unique<Dither>(rowWidth_, cells);
    }
    place_ = Place::InPage;
    beginPage();
    // Blank rows cost no bytes beyond the paper feed, in every format.
    for (int y = 0; y < page.blankAbove; ++y) putRow(row_.data());
    // The blank rows pass through putRow and may have flushed a block, so status_ can hold a
    // device failure by now.
    return status_;
}

// Takes the lines of the raster in order from 0, each of exactly bytesPerLine bytes, padding
// included.
RasterStatus RasterEncoder::writeLine(int y, std::span<const std::uint8_t> line) {
    if (status_ != RasterStatus::Ok) return status_;
    if (place_ != Place::InPage) return fail(RasterStatus::BadOrder, "a line outside a page");
    if (line.size() != static_cast<std::size_t>(page_.bytesPerLine))
        return fail(RasterStatus::BadLine, "line " + std::to_string(y) + " holds " +
                                               std::to_string(line.size()) + " bytes, not " +
                                               std::to_string(page_.bytesPerLine));
    if (y != nextLine_)
        return fail(RasterStatus::BadLine,
                    "line " + std::to_string(y) + " is out of order: the next is line " +
                        std::to_string(nextLine_) + " of " + std::to_string(page_.height));
    if (y >= page_.originY) putLine(line.data());
    nextLine_ = y + 1;
    return status_;
}

RasterStatus RasterEncoder::endPage() {
    if (status_ != RasterStatus::Ok) return status_;
    if (place_ != Place::InPage) return fail(RasterStatus::BadOrder, "a page ended outside a page");
    // Tested before finishPage, so a raster cut short does not get its page end sent, though full
    // blocks of it may have reached the device already.
    if (nextLine_ != page_.height)
        return fail(RasterStatus::BadLine, "the page ends after " + std::to_string(nextLine_) +
                                               " of its " + std::to_string(page_.height) +
                                               " lines: the raster was cut short");
    // A page's trailing blank lines cost no bytes.
    finishPage();
    place_ = Place::InJob;
    // Flushing at the page end hands over the last partial block, so the printer need not wait for
    // the next page to finish this one.
    return flush();
}

RasterStatus RasterEncoder::endJob() {
    if (status_ != RasterStatus::Ok) return status_;
    if (place_ != Place::InJob) return fail(RasterStatus::BadOrder, "a job ended inside a page");
    finishJob();
    place_ = Place::Idle;
    return flush();
}

// Collects bytes and writes them once the block is full; after a failure they are dropped
// silently, and the caller learns of it from the status the job calls return.
void RasterEncoder::send(const std::uint8_t* bytes, std::size_t count) {
    if (status_ != RasterStatus::Ok) return;
    output_.insert(output_.end(), bytes, bytes + count);
    if (output_.size() >= kBlockSize) flush();
}

void RasterEncoder::send(std::string_view bytes) {
    send(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The status stays set, and the job calls, send and flush all test it first, so the first reason
// is kept and nothing more is written. Bytes still waiting are thrown away.
RasterStatus RasterEncoder::fail(RasterStatus status, std::string reason) {
    status_ = status;
    failure_ = std::move(reason);
    output_.clear();
    return status_;
}

RasterStatus RasterEncoder::checkPage(const RasterPage& page) {
    if (page.bitsPerPixel != 1 && page.bitsPerPixel != 8 && page.bitsPerPixel != 24)
        return fail(RasterStatus::BadPage,
                    std::to_string(page.bitsPerPixel) + " bits per dot; 1, 8 and 24 are printed");
    if (page.width <= 0 || page.height <= 0 || page.width > kMostDots || page.height > kMostLines)
        return fail(RasterStatus::BadPage, "a page of " + std::to_string(page.width) + " x " +
                                               std::to_string(page.height) + " dots");
    // Rounded up to whole bytes: 301 dots of one bit need 38 bytes. A longer line is accepted as
    // padded, up to three bytes for each of the widest page's dots.
    const long long lineBytes = (static_cast<long long>(page.width) * page.bitsPerPixel + 7) / 8;
    if (page.bytesPerLine < lineBytes || page.bytesPerLine > 3 * kMostDots)
        return fail(RasterStatus::BadPage, std::to_string(page.bytesPerLine) +
                                               " bytes per line for " + std::to_string(page.width) +
                                               " dots");
    if (page.originX < 0 || page.originX >= page.width || page.originY < 0 ||
        page.originY >= page.height)
        return fail(RasterStatus::BadPage, "the printer's origin lies outside the page");
    if (page.blankAbove < 0 || page.blankAbove > kMostLines)
        return fail(RasterStatus::BadPage,
                    std::to_string(page.blankAbove) + " blank lines above the raster");
    // Both directions must match one pair of the format. This also keeps yDpi from being zero in
    // the division below.
    auto supported = resolutions();
    bool printed = std::any_of(supported.begin(), supported.end(), [&](RasterResolution r) {
        return r.xDpi == page.xDpi && r.yDpi == page.yDpi;
    });
    if (!printed)
        return fail(RasterStatus::BadPage, std::to_string(page.xDpi) + "x" +
                                               std::to_string(page.yDpi) +
                                               " dpi is not a resolution of this printer");
    // The division drops the fraction, so 59999 lines at 600 dpi count as 99 inches and pass,
    // while 60000 are refused.
    if ((page.height + page.blankAbove) / page.yDpi >= kMostInches)
        return fail(RasterStatus::BadPage,
                    "a page " + std::to_string((page.height + page.blankAbove) / page.yDpi) +
                        " inches long");
    return RasterStatus::Ok;
}

void RasterEncoder::putLine(const std::uint8_t* line) {
    if (dither_ != nullptr)
        ditherTones(line);
    else
        cutBits(line);
    putRow(row_.data());
}

// Cuts the line to the printable part, turns it to 1 for black and clears the bits beyond the
// printable width: eight bytes at a time while the next eight are in the line too (a 600 dpi
// line is 640 bytes), then a byte at a time.
void RasterEncoder::cutBits(const std::uint8_t* line) {
    // The first printable dot lies in byte first, shift bits from its top. With originX 75 that is
    // byte 9 and shift 3: each row byte joins the low five bits of one line byte to the top three
    // of the next.
    const int first = page_.originX / 8;
    const int shift = page_.originX % 8;
    const int count = rowBytes();
    const bool flip = page_.ink == Ink::OneIsWhite;
    int i = 0;
    // The bound of 16 covers the second word, read when shift is not zero, so the loop stays
    // inside the line.
    for (; i + 8 <= count && first + i + 16 <= page_.bytesPerLine; i += 8) {
        std::uint64_t bits = bigEndianAt(line + first + i);
        // A shift of zero is left out because shifting a 64-bit word by 64 is undefined.
        if (shift != 0) bits = bits << shift | bigEndianAt(line + first + i + 8) >> (64 - shift);
        putBigEndian(flip ? ~bits : bits, row_.data() + i);
    }
    for (; i < count; ++i) {
        std::uint8_t bits = static_cast<std::uint8_t>(line[first + i] << shift);
        // The last byte of the line has no neighbour to borrow from; the bits left empty lie
        // beyond the page width and are cleared at the end.
        if (shift != 0 && first + i + 1 < page_.bytesPerLine)
            bits |= static_cast<std::uint8_t>(line[first + i + 1] >> (8 - shift));
        row_[i] = flip ? static_cast<std::uint8_t>(~bits) : bits;
    }
    // Comes after the flip, which would turn padding into black dots. For 226 dots the last byte
    // keeps two, with the mask C0.
    if (rowWidth_ % 8 != 0)
        row_[count - 1] &= static_cast<std::uint8_t>(0xFF << (8 - rowWidth_ % 8));
}

// Dithers the printable dots of a grey or colour line (colour by its luminance) to black dots.
void RasterEncoder::ditherTones(const std::uint8_t* line) {
    // The dither's row takes tones that rise towards black; greyRow serves those that rise towards
    // white.
    const bool upToBlack = page_.ink == Ink::OneIsBlack;
    if (page_.bitsPerPixel == 8) {
        const std::uint8_t* dot = line + page_.originX;
        if (upToBlack)
            dither_->row(dot, row_.data());
        else
            dither_->greyRow(dot, row_.data());
        return;
    }
    const std::uint8_t* dot = line + 3 * page_.originX;
    for (int x = 0; x < rowWidth_; ++x, dot += 3) {
        // The weights add up to 256, so the shift by 8 brings the sum back to 0 to 255, and 128
        // rounds it: white, 255 three times, stays 255.
        const int value = (77 * dot[0] + 150 * dot[1] + 29 * dot[2] + 128) >> 8;
        tones_[x] = static_cast<std::uint8_t>(upToBlack ? value : 255 - value);
    }
    dither_->row(tones_.data(), row_.data());
}

RasterStatus RasterEncoder::flush() {
    if (status_ != RasterStatus::Ok || output_.empty()) return status_;
    BlockWrite result = device_.write(output_.data(), output_.size());
    // A short write counts as a failure even without an error number, since the rest of the block
    // is not sent again.
    if (result.error != 0 || result.written < output_.size())
        return fail(RasterStatus::OutputFailed,
                    "the device took " + std::to_string(result.written) + " of " +
                        std::to_string(output_.size()) + " bytes (error " +
                        std::to_string(result.error) + ")");
    output_.clear();
    return status_;
}

// Returns nullptr for a format without raster printing, so the caller has to test the result. The
// encoder writes to the device given here, which must outlive it.
std::unique_ptr<RasterEncoder> createRasterEncoder(PrinterFormat format, DeviceStream& device) {
    switch (format) {
        case PrinterFormat::EpsonLx:
        case PrinterFormat::EpsonLq:
        case PrinterFormat::IbmPro:
            return std::make_unique<DotMatrixRaster>(format, device);
        case PrinterFormat::HpLaser:
            return std::make_unique<PclRaster>(device);
        default:
            return nullptr;
    }
}

namespace {

// Draft first, normal at count / 2, high last. The laser's draft is 150 dpi: a server that maps
// print-quality onto these has no way to map draft and normal onto one resolution.
constexpr RasterResolution kTwentyFourPinQualities[] = {
    {60, 60}, {120, 60}, {180, 180}, {360, 180}};
constexpr RasterResolution kEpsonNinePinQualities[] = {{60, 72}, {72, 72}, {120, 72}, {240, 216}};
constexpr RasterResolution kProprinterQualities[] = {{60, 72}, {72, 72}, {120, 72}, {240, 72}};
constexpr RasterResolution kLaserQualities[] = {{150, 150}, {300, 300}, {600, 600}};

}  // namespace

// Each list runs from draft to high, an order rasterResolutionFor depends on when it picks by
// position.
std::span<const RasterResolution> qualityResolutions(PrinterFormat format) {
    switch (format) {
        case PrinterFormat::EpsonLq:
            return kTwentyFourPinQualities;
        case PrinterFormat::EpsonLx:
            return kEpsonNinePinQualities;
        case PrinterFormat::IbmPro:
            return kProprinterQualities;
        case PrinterFormat::HpLaser:
            return kLaserQualities;
        default:
            return {};
    }
}

RasterResolution rasterResolutionFor(PrinterFormat format, RasterQuality quality) {
    const auto resolutions = qualityResolutions(format);
    // Must come before front and back, which are undefined on an empty span; 0 x 0 tells the
    // caller that the format prints no raster.
    if (resolutions.empty()) return {0, 0};
    switch (quality) {
        case RasterQuality::Draft:
            return resolutions.front();
        case RasterQuality::Normal:
            // Four entries give index 2, as 180 x 180 on the EpsonLq; the laser's three give index
            // 1, 300 x 300.
            return resolutions[resolutions.size() / 2];
        default:
            return resolutions.back();
    }
}

// The resolutions a format offers in full, not just those tied to a quality: the laser has six
// here against three in qualityResolutions.
std::span<const RasterResolution> rasterResolutions(PrinterFormat format) {
    switch (format) {
        case PrinterFormat::EpsonLx:
        case PrinterFormat::EpsonLq:
        case PrinterFormat::IbmPro:
            return DotMatrixRaster::resolutionsOf(format);
        case PrinterFormat::HpLaser:
            return PclRaster::kResolutions;
        default:
            return {};
    }
}

}  // namespace glypho

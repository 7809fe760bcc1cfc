// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/raster_filter.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "base/paper.h"
#include "cups/filter_log.h"
#include "raster/raster_page.h"

namespace glypho {
namespace {

// The number a header's enumerated field holds, read as the number it is: a damaged header may
// hold any, and reading one that names no enumerator as the enumeration is undefined.
template <typename Enumeration>
unsigned rawValue(const Enumeration& field) {
    // The copy below takes exactly four-byte-style raw storage from the field, so an enumeration
    // of another size would be cut short or read past its end; the build stops instead.
    static_assert(sizeof(Enumeration) == sizeof(unsigned));
    unsigned value;
    std::memcpy(&value, &field, sizeof value);
    return value;
}

// One kind of raster that can be printed. All three numbers must match a page header; ink then
// tells whether a set bit or high value stands for black or for white.
struct Space {
    unsigned space;
    unsigned bitsPerColor;
    unsigned bitsPerPixel;
    Ink ink;
};

// K and CMY values count ink, while W, SW, RGB and SRGB values count light. The three-colour rows
// have 24 bits per pixel, three colours of 8 bits each.
constexpr Space kSpaces[] = {
    {CUPS_CSPACE_K, 1, 1, Ink::OneIsBlack},    {CUPS_CSPACE_K, 8, 8, Ink::OneIsBlack},
    {CUPS_CSPACE_W, 1, 1, Ink::OneIsWhite},    {CUPS_CSPACE_W, 8, 8, Ink::OneIsWhite},
    {CUPS_CSPACE_SW, 1, 1, Ink::OneIsWhite},   {CUPS_CSPACE_SW, 8, 8, Ink::OneIsWhite},
    {CUPS_CSPACE_RGB, 8, 24, Ink::OneIsWhite}, {CUPS_CSPACE_SRGB, 8, 24, Ink::OneIsWhite},
    {CUPS_CSPACE_CMY, 8, 24, Ink::OneIsBlack},
};

}  // namespace

// Rounds to the nearest dot, halves away from zero: 17 points at 180 dpi are 42.5 dots and give
// 43.
int dotsOf(double points, unsigned dpi) {
    return static_cast<int>(std::lround(points * dpi / 72));
}

std::optional<RasterPage> rasterPageOf(const cups_page_header2_t& header, PrinterFormat format,
                                       std::string& error) {
    const unsigned colourSpace = rawValue(header.cupsColorSpace);
    const unsigned colourOrder = rawValue(header.cupsColorOrder);
    const Space* found = nullptr;
    // No two rows are alike, so at most one matches and running on after a match changes nothing.
    for (const Space& space : kSpaces)
        if (space.space == colourSpace && space.bitsPerColor == header.cupsBitsPerColor &&
            space.bitsPerPixel == header.cupsBitsPerPixel)
            found = &space;
    if (colourOrder != CUPS_ORDER_CHUNKED || found == nullptr) {
        error = "A raster of colour space " + std::to_string(colourSpace) + ", order " +
                std::to_string(colourOrder) + " and " + std::to_string(header.cupsBitsPerPixel) +
                " bits per dot is not printed";
        return std::nullopt;
    }
    // The encoder checks sizes and resolution against what it prints; here only that they
    // are numbers it can hold.
    constexpr unsigned kLargest = 1u << 24;
    if (header.cupsWidth > kLargest || header.cupsHeight > kLargest ||
        header.cupsBytesPerLine > kLargest || header.HWResolution[0] > kLargest ||
        header.HWResolution[1] > kLargest) {
        error = "A raster page of " + std::to_string(header.cupsWidth) + " x " +
                std::to_string(header.cupsHeight) + " dots at " +
                std::to_string(header.HWResolution[0]) + "x" +
                std::to_string(header.HWResolution[1]) + " dpi is not printed";
        return std::nullopt;
    }
    RasterPage page = sizedRasterPage(header);
    page.ink = found->ink;
    page.paper = paperNamed(header.cupsPageSizeName);
    // The box's fourth value is its top edge, measured up from the bottom of the sheet, so the
    // difference is the top margin in points. A page 792 points high with its top edge at 780
    // leaves 12 points, 50 dots at 300 dpi. The vertical resolution applies here.
    if (format == PrinterFormat::HpLaser)
        page.blankAbove =
            dotsOf(header.cupsPageSize[1] - header.cupsImagingBBox[3], header.HWResolution[1]);
    return page;
}

// error is kept by reference and must outlive this object. A format without an encoder shows
// itself only when startJob returns false.
FilterEncoder::FilterEncoder(PrinterFormat format, DeviceStream& device, std::string& error)
    : encoder_(createRasterEncoder(format, device)), error_(error) {
    if (encoder_ == nullptr) error_ = "The printer format prints no raster";
}

// Reads the reason from encoder_, so it must not be reached while that is null.
bool FilterEncoder::done(RasterStatus status) {
    if (status == RasterStatus::Ok) return true;
    error_ = "Raster job aborted: " + encoder_->failure();
    return false;
}

// Without an encoder this stops before done, which keeps the constructor's message. The other
// steps don't test for null: they may be called only after this one returned true.
bool FilterEncoder::startJob() {
    return encoder_ != nullptr && done(encoder_->startJob());
}

bool FilterEncoder::startPage(const RasterPage& page) {
    return done(encoder_->startPage(page));
}

bool FilterEncoder::writeLine(int y, std::span<const std::uint8_t> line) {
    return done(encoder_->writeLine(y, line));
}

bool FilterEncoder::endPage() {
    if (!done(encoder_->endPage())) return false;
    // The count runs on through the whole job: two copies of a three-page file are logged as pages
    // 1 to 6.
    writePageLog(++pages_, 1);
    return true;
}

bool FilterEncoder::endJob(const char* kind) {
    // Tested first, so an empty job fails without the encoder's own endJob being called.
    if (pages_ == 0) {
        error_ = std::string("The job holds no ") + kind + " page";
        return false;
    }
    return done(encoder_->endJob());
}

bool printRasterPages(cups_raster_t* raster, PrinterFormat format, FilterEncoder& encoder,
                      std::string& error) {
    cups_page_header2_t header;
    int pages = 0;
    std::vector<std::uint8_t> line;
    // A raster without pages returns true from here; endJob is what turns that into a failure.
    while (cupsRasterReadHeader2(raster, &header)) {
        ++pages;
        std::optional<RasterPage> page = rasterPageOf(header, format, error);
        if (!page || !encoder.startPage(*page)) return false;
        // Sized only once startPage has accepted the page, and anew for each page, as line lengths
        // may differ.
        line.resize(page->bytesPerLine);
        for (int y = 0; y < page->height; ++y) {
            if (cupsRasterReadPixels(raster, line.data(), page->bytesPerLine) !=
                static_cast<unsigned>(page->bytesPerLine)) {
                // Lines are counted from 0 and pages from 1, the pages afresh in each call.
                error = "The raster ends in line " + std::to_string(y) + " of page " +
                        std::to_string(pages) + ", of " + std::to_string(page->height);
                return false;
            }
            if (!encoder.writeLine(y, line)) return false;
        }
        if (!encoder.endPage()) return false;
    }
    return true;
}

}  // namespace glypho

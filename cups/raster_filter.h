// SPDX-License-Identifier: GPL-3.0-or-later
// The raster side of glypho's CUPS driver: a job in CUPS raster (what cups-filters' pdftoraster,
// gstoraster and imagetoraster make of PDF, PostScript and images, as the queue's PPD asks:
// 8-bit grey at the chosen resolution) printed page by page through the format's raster encoder.
//
// Format notes (CUPS raster, as libcups reads it):
// - Each page is a header (cups_page_header2_t) and cupsHeight lines of cupsBytesPerLine
//   bytes. The header's size, resolution and depth are the sender's word: they are checked
//   before anything is allocated for the page.
// - The raster covers the imageable area of the PPD's page size: its first column lies at the
//   left margin (the dot-matrix head's left margin, the left edge of the PCL logical page) and
//   its first line at the top margin (the dot-matrix top of form; on the laser that far down
//   the logical page, which starts at the top of the sheet).
// - Chunky colour order only: K, W and SW at 1 or 8 bits, RGB, sRGB and CMY at 8 bits.
#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/run_settings.h"
#include "platform/device.h"
#include "raster/raster_encoder.h"
#include "raster/raster_page.h"

namespace glypho {

/// A length in points (1/72 inch) in dots at dpi, as the page header's sizes are counted.
int dotsOf(double points, unsigned dpi);

/// The page a raster header describes, for the format's encoder; nothing, with the reason in
/// error, when glypho cannot print the raster (its colour order, space or depth).
std::optional<RasterPage> rasterPageOf(const cups_page_header2_t& header, PrinterFormat format,
                                       std::string& error);

/// A filter's job through the format's raster encoder, page by page: each step returns false
/// once a step has failed, the reason for the job's ERROR: line in error. Each page ended is
/// counted with a PAGE: line.
class FilterEncoder {
public:
    FilterEncoder(PrinterFormat format, DeviceStream& device, std::string& error);

    bool startJob();
    bool startPage(const RasterPage& page);
    bool writeLine(int y, std::span<const std::uint8_t> line);
    bool endPage();
    /// Ends the job; a job that printed no page fails ("The job holds no KIND page").
    bool endJob(const char* kind);

private:
    bool done(RasterStatus status);

    std::unique_ptr<RasterEncoder> encoder_;
    std::string& error_;
    int pages_ = 0;
};

/// Prints every page of the raster through encoder, whose job has started; encoder writes a PAGE:
/// line for each. Returns false with the reason for the job's ERROR: line (in the error that
/// encoder reports to) when the raster is damaged or cut short, or the device fails; pages
/// before stay printed.
bool printRasterPages(cups_raster_t* raster, PrinterFormat format, FilterEncoder& encoder,
                      std::string& error);

}  // namespace glypho

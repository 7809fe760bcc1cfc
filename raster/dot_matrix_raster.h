// SPDX-License-Identifier: GPL-3.0-or-later
// Raster for the dot-matrix formats (EPSONLX, EPSONLQ, IBMPRO): every band of 8 raster lines
// becomes one 8-dot bit-image pass, and the paper moves by exactly the height of a band, so
// that the passes abut: no dot row is printed twice and none is left out.
//
// Format notes (Epson ESC/P and IBM Proprinter):
// - ESC @ resets the printer; the job starts and ends with it.
// - ESC 3 n sets the line spacing to n/216 inch on a 9-pin printer (Epson and Proprinter) and
//   to n/180 inch on a 24-pin one. ESC 3 24 is 8/72 inch on the 9-pin head, whose 8-dot passes
//   lay dot rows 1/72 inch apart, and 8/60 inch on the 24-pin head, whose 8-dot passes fire
//   every third pin and lay rows 1/60 inch apart: in both cases exactly one band. glypho's text
//   passes (7/72 and 1/8 inch line spacing) overlap by a dot row; raster must not.
// - ESC K, ESC L (both printers) and ESC * m (Epson) take nL + 256 nH columns of 8 dots each,
//   bit 7 the top dot. ESC K is 60 dots per inch, ESC L 120; on the 24-pin head ESC * 0 is 60
//   and ESC * 1 is 120.
// - EPSONLQ uses ESC * rather than ESC K / ESC L, the bit-image command of the 24-pin printers'
//   own command set; its 8-dot modes keep the pass to 8 rows, as the band is. 60 dpi across
//   gives square dots at the 60 dpi of the rows; 120 dpi gives finer columns.
// - Square dots matter: Apple raster (URF) knows only square resolutions, and the printer
//   application's server hands the lines on at the printer's one resolution. The 9-pin formats
//   print 72x72 with ESC L, every raster column drawn as the 120 dpi column under its left edge
//   (columns 5 for 3), so no dot is lost and the page keeps its width.
// - CR LF ends a pass: the head returns and the paper moves one band. A blank band is a lone
//   LF; blank bands at the page end are not fed at all, and FF ends the page.
// - Trailing blank columns of a pass are not sent. The head starts at its left margin, which is
//   the page's originX; dots beyond the printer's right margin are its own to drop.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "raster/raster_encoder.h"

namespace glypho {

class DotMatrixRaster : public RasterEncoder {
public:
    /// format: EPSONLX, EPSONLQ or IBMPRO.
    DotMatrixRaster(PrinterFormat format, DeviceStream& device);

    /// The resolutions of the format, the square one first: 9-pin 72x72, 120x72 and 60x72;
    /// 24-pin 60x60 and 120x60.
    static std::span<const RasterResolution> resolutionsOf(PrinterFormat format);

    /// The rows of one pass.
    static constexpr int kBandRows = 8;

protected:
    std::span<const RasterResolution> resolutions() const override;
    void beginJob() override;
    void beginPage() override;
    void putRow(const std::uint8_t* row) override;
    void finishPage() override;
    void finishJob() override;

private:
    void printBand();

    PrinterFormat format_;
    std::string_view command_;  // the bit-image command before nL nH, for the page's density
    int commandDpi_ = 0;        // the command's columns per inch
    std::vector<std::uint8_t> band_;
    int bandRows_ = 0;
    int pendingFeeds_ = 0;
    std::vector<std::uint8_t> pass_;
};

}  // namespace glypho

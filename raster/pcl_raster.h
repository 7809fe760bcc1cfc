// SPDX-License-Identifier: GPL-3.0-or-later
// Raster for HPLASER: the page as PCL raster graphics, each row compressed in mode 2 (TIFF
// packbits) or mode 3 (delta row), whichever sends fewer bytes, and blank rows skipped.
//
// Format notes (PCL 5):
// - ESC E resets the printer; the job starts and ends with it. The permanent soft font of
//   glypho's text jobs survives it.
// - ESC & l # A page size (2 Letter, 26 A4), when the job names one; ESC & l 0 E top margin 0,
//   so that ESC * p 0 Y puts the cursor at the top of the logical page, whose left edge is the
//   page's originX.
// - ESC * t # R raster resolution (75, 100, 150, 200, 300 or 600 dpi, the same across and down);
//   ESC * r # S raster width in dots; ESC * r 0 A starts raster graphics at the left edge.
// - ESC * b # M compression mode; ESC * b # W one row of # bytes; ESC * b # Y skips # rows,
//   which also blanks the seed row of mode 3. Trailing blank rows of a page are not sent.
// - ESC * r C ends raster graphics, FF ends the page.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "raster/raster_encoder.h"

namespace glypho {

class PclRaster : public RasterEncoder {
public:
    explicit PclRaster(DeviceStream& device) : RasterEncoder(device) {}

    /// 300 dpi first, the resolution of glypho's soft font.
    static constexpr RasterResolution kResolutions[] = {{300, 300}, {600, 600}, {150, 150},
                                                        {200, 200}, {100, 100}, {75, 75}};

protected:
    std::span<const RasterResolution> resolutions() const override { return kResolutions; }
    void beginJob() override;
    void beginPage() override;
    void putRow(const std::uint8_t* row) override;
    void finishPage() override;
    void finishJob() override;

private:
    void sendCommand(const char* prefix, long value, char final);

    int mode_ = 0;  // the compression mode in force; 0 until the page's first row sets it
    int blankRows_ = 0;
    std::vector<std::uint8_t> seed_;
    std::vector<std::uint8_t> packed_;
    std::vector<std::uint8_t> delta_;
};

}  // namespace glypho

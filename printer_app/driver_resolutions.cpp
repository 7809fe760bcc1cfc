// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/driver_resolutions.h"

#include "raster/raster_encoder.h"

namespace glypho {
namespace {

// Draft first, normal at count / 2, high last. The laser's draft is 150 dpi: the server has no
// way to map draft and normal onto one resolution.
constexpr RasterResolution kTwentyFourPin[] = {{60, 60}, {120, 60}, {180, 180}, {360, 180}};
constexpr RasterResolution kEpsonNinePin[] = {{60, 72}, {72, 72}, {120, 72}, {240, 216}};
constexpr RasterResolution kProprinter[] = {{60, 72}, {72, 72}, {120, 72}, {240, 72}};
constexpr RasterResolution kLaser[] = {{150, 150}, {300, 300}, {600, 600}};

}  // namespace

std::span<const RasterResolution> driverResolutions(PrinterFormat format) {
    switch (format) {
        case PrinterFormat::EpsonLq:
            return kTwentyFourPin;
        case PrinterFormat::EpsonLx:
            return kEpsonNinePin;
        case PrinterFormat::IbmPro:
            return kProprinter;
        case PrinterFormat::HpLaser:
            return kLaser;
        default:
            return {};
    }
}

RasterResolution printedResolution(PrinterFormat format, int xDpi, int yDpi) {
    RasterResolution printed{xDpi, yDpi};
    bool merged = false;
    for (RasterResolution resolution : rasterResolutions(format)) {
        if (resolution.xDpi != xDpi) continue;
        if (resolution.yDpi == yDpi) return printed;
        if (xDpi == yDpi && resolution.yDpi < yDpi && (!merged || resolution.yDpi > printed.yDpi)) {
            printed = resolution;
            merged = true;
        }
    }
    return printed;
}

void setResolutions(pappl_pr_driver_data_t& data, PrinterFormat format) {
    const auto resolutions = driverResolutions(format);
    data.num_resolution = static_cast<int>(resolutions.size());
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        data.x_resolution[i] = resolutions[i].xDpi;
        data.y_resolution[i] = resolutions[i].yDpi;
    }
    const RasterResolution normal = resolutions[resolutions.size() / 2];
    data.x_default = normal.xDpi;
    data.y_default = normal.yDpi;
}

}  // namespace glypho

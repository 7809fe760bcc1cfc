// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/driver_resolutions.h"

#include "raster/raster_encoder.h"

namespace glypho {
RasterResolution printedResolution(PrinterFormat format, int xDpi, int yDpi) {
    RasterResolution printed{xDpi, yDpi};
    // Needed because printed starts with the requested yDpi: a lower resolution could never exceed
    // that, so the first candidate is taken unconditionally. After it only a higher yDpi replaces
    // it: for 360 x 360, candidates 360 x 120 and then 360 x 180 leave 360 x 180.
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
    const auto resolutions = qualityResolutions(format);
    data.num_resolution = static_cast<int>(resolutions.size());
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        data.x_resolution[i] = resolutions[i].xDpi;
        data.y_resolution[i] = resolutions[i].yDpi;
    }
    // Three resolutions give index 1, the middle one. The list must hold at least one entry.
    const RasterResolution normal = resolutions[resolutions.size() / 2];
    data.x_default = normal.xDpi;
    data.y_default = normal.yDpi;
}

}  // namespace glypho

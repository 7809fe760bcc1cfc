// SPDX-License-Identifier: GPL-3.0-or-later
// The resolutions each driver offers: its printer's draft, normal and high quality ones, in the
// order in which the server maps print-quality onto them; and the resolution that a raster
// sent at another prints at.
#pragma once

#include <pappl/pappl.h>

#include <span>

#include "base/run_settings.h"
#include "raster/raster_page.h"

namespace glypho {

/// The resolution that a raster of xDpi x yDpi prints at: its own when the format prints it.
/// Apple raster is square, at the two resolutions across that urf-supported names (the last
/// two of qualityResolutions), and a square one the format lacks is printed at the format's
/// resolution of the same dots across with the most lines below yDpi, lines merged. Any other
/// is its own, which the raster encoder refuses.
RasterResolution printedResolution(PrinterFormat format, int xDpi, int yDpi);

/// Sets the driver's resolutions, qualityResolutions in their order (the server takes the first
/// for print-quality draft, the one at count / 2 for normal and the last for high), its normal
/// one the default.
void setResolutions(pappl_pr_driver_data_t& data, PrinterFormat format);

}  // namespace glypho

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

/// The resolutions of a format's driver. The server takes the first for print-quality draft,
/// the one at count / 2 for normal (and when a job asks for no quality) and the last for high:
///   EPSONLQ 60x60, 120x60, 180x180, 360x180
///   EPSONLX 60x72, 72x72, 120x72, 240x216
///   IBMPRO  60x72, 72x72, 120x72, 240x72
///   HPLASER 150, 300, 600
std::span<const RasterResolution> driverResolutions(PrinterFormat format);

/// The resolution that a raster of xDpi x yDpi prints at: its own when the format prints it.
/// Apple raster is square, at the two resolutions across that urf-supported names (the last
/// two of driverResolutions), and a square one the format lacks is printed at the format's
/// resolution of the same dots across with the most lines below yDpi, lines merged. Any other
/// is its own, which the raster encoder refuses.
RasterResolution printedResolution(PrinterFormat format, int xDpi, int yDpi);

/// Sets the driver's resolutions, its normal one the default.
void setResolutions(pappl_pr_driver_data_t& data, PrinterFormat format);

}  // namespace glypho

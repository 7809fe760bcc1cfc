// SPDX-License-Identifier: GPL-3.0-or-later
// Raster jobs (PWG and Apple raster, and the images the server turns into raster): the driver's
// raster callbacks, which turn 1-bit black lines into the printer format's graphics.
#pragma once

#include <pappl/pappl.h>

namespace glypho {

/// Sets the raster callbacks of a driver.
void setRasterCallbacks(pappl_pr_driver_data_t& data);

}  // namespace glypho

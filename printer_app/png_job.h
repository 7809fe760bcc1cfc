// SPDX-License-Identifier: GPL-3.0-or-later
// PNG jobs, which the server draws itself rather than through PAPPL 1.3.1's PNG filter. That
// filter takes a colour picture's red channel for its grey (green and blue print solid black),
// and loops without end on a damaged or lying PNG (a text file sent as image/png): after libpng
// reports the error, its clean-up reads the file's end under the same error handler, whose jump
// leads back into the clean-up, logging "PNG: Read Error" again and again, and the job cannot be
// cancelled. The server reads the whole PNG with libpng first; a whole, readable image is then
// drawn as large as it fits into the printable part of the job's media (raster/png_picture.h)
// and printed through the driver's raster callbacks.
#pragma once

#include <pappl/pappl.h>

#include <string>

namespace glypho {

/// Empty when the file is a whole PNG image that libpng reads to its end, no wider than
/// maxWidth; otherwise why not.
std::string unreadablePng(const std::string& path, int maxWidth);

/// The filter of PNG jobs: a job whose document is not a readable PNG image, or has more than
/// kMostPicturePixels, ends aborted with the reason; the others are drawn and printed.
bool filterPngJob(pappl_job_t* job, pappl_device_t* device, void* data);

}  // namespace glypho

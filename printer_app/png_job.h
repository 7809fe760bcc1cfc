// SPDX-License-Identifier: GPL-3.0-or-later
// PNG jobs. PAPPL 1.3.1's PNG filter loops without end on a damaged or lying PNG (a text file
// sent as image/png): after libpng reports the error, its clean-up reads the file's end under
// the same error handler, whose jump leads back into the clean-up, logging "PNG: Read Error"
// again and again, and the job cannot be cancelled. The server reads the whole PNG with libpng
// first; only a whole, readable image goes on to PAPPL's filter.
#pragma once

#include <pappl/pappl.h>

#include <string>

namespace glypho {

/// Empty when the file is a whole PNG image that libpng reads to its end, no wider than
/// maxWidth; otherwise why not.
std::string unreadablePng(const std::string& path, int maxWidth);

/// The filter of PNG jobs: a job whose document is not a readable PNG image ends aborted with
/// the reason; the others are printed by PAPPL's own filter.
bool filterPngJob(pappl_job_t* job, pappl_device_t* device, void* data);

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// PDF jobs, as IPP clients and lp send them: the server renders each page at the job's
// resolution (from print-quality or printer-resolution) and prints it through the driver's
// raster callbacks, as it prints a raster job.
#pragma once

#include <pappl/pappl.h>

namespace glypho {

inline constexpr const char* kPdfType = "application/pdf";

/// The filter of PDF jobs: false, with the reason in the job's log and message, for a file that
/// is no PDF or is damaged, a page larger than kLongestPdfPage (raster/pdf_page_limit.h), or a
/// failing printer.
bool printPdfJob(pappl_job_t* job, pappl_device_t* device, void* data);

}  // namespace glypho

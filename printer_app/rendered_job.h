// SPDX-License-Identifier: GPL-3.0-or-later
// Jobs whose pages the server draws (PDF, PNG): the job's print options for pages of 8-bit grey
// at the job's resolution, and the pages printed through the driver's raster callbacks, rendered
// a band at a time, as a raster job's lines are printed.
#pragma once

#include <pappl/pappl.h>

#include <memory>
#include <string>

#include "raster/rendered_pages.h"

namespace glypho {

struct PrintOptionsFree {
    void operator()(pappl_pr_options_t* options) const { papplJobDeletePrintOptions(options); }
};
using PrintOptions = std::unique_ptr<pappl_pr_options_t, PrintOptionsFree>;

/// Logs why a job of kind (PDF, PNG) is not printed, and sets it as the job's message:
/// "KIND job aborted: reason". The filter then returns false and the server aborts the job.
void reportDrawnJobAbort(pappl_job_t* job, const char* kind, const std::string& reason);

/// The job's print options (media, resolution, copies, page ranges) for pageCount pages, its
/// raster header the job's media at the job's resolution in 8-bit grey; nullptr, reported, when
/// they make no raster page.
PrintOptions greyPrintOptions(pappl_job_t* job, const char* kind, int pageCount);

/// The job's print-scaling, as the renderer takes it.
PageScaling pageScalingOf(const pappl_pr_options_t& options);

/// Prints the pages of the job's page-ranges, as many copies as it asks for; false when the
/// driver failed (it has said why), memory ran out (reported as for kind) or the job was
/// cancelled.
bool printRenderedPages(pappl_job_t* job, const char* kind, pappl_pr_options_t& options,
                        pappl_device_t* device, const RenderedPages& pages);

}  // namespace glypho

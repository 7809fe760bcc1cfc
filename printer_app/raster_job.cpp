// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/raster_job.h"

namespace glypho {
namespace {

// Raster graphics are not drawn yet: a raster job ends at its start, aborted with its reason in
// the log, and nothing reaches the printer.
bool startRasterJob(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t*) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "Raster jobs are not printed by this printer yet");
    papplJobSetMessage(job, "Raster jobs are not printed by this printer yet");
    return false;
}

bool startRasterPage(pappl_job_t*, pappl_pr_options_t*, pappl_device_t*, unsigned) {
    return false;
}

bool writeRasterLine(pappl_job_t*, pappl_pr_options_t*, pappl_device_t*, unsigned,
                     const unsigned char*) {
    return false;
}

bool endRasterPage(pappl_job_t*, pappl_pr_options_t*, pappl_device_t*, unsigned) {
    return false;
}

bool endRasterJob(pappl_job_t*, pappl_pr_options_t*, pappl_device_t*) {
    return true;
}

}  // namespace

void setRasterCallbacks(pappl_pr_driver_data_t& data) {
    data.rstartjob_cb = startRasterJob;
    data.rstartpage_cb = startRasterPage;
    data.rwriteline_cb = writeRasterLine;
    data.rendpage_cb = endRasterPage;
    data.rendjob_cb = endRasterJob;
}

}  // namespace glypho

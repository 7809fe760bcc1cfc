// SPDX-License-Identifier: GPL-3.0-or-later
// The settings of one CUPS job for texttoglypho: from the filter's arguments (job user title
// copies options [file]), its environment (PPD, CONTENT_TYPE, CHARSET) and the PPD's marked
// choices, read through libcups.
#pragma once

#include <cups/raster.h>

#include <string>

#include "base/run_settings.h"
#include "job/text_job.h"

namespace glypho {

/// What the filter is started with, apart from the arguments.
struct FilterEnvironment {
    std::string ppdPath;      // PPD: the queue's PPD file; empty for none
    std::string contentType;  // CONTENT_TYPE: the job's MIME type
    std::string charset;      // CHARSET: the job's character set as the server names it
};

/// The environment the filter runs in.
FilterEnvironment filterEnvironment();

/// The option names of the glypho PPDs.
inline constexpr const char* kFormatOption = "GlyphoFormat";
inline constexpr const char* kWideOption = "GlyphoWide";
inline constexpr const char* kCharsetOption = "GlyphoCharset";

/// Reads the job's settings. Returns false with a message for the log when a setting is wrong:
/// the argument count, the copies, an unknown format, wide-mode or page-size value.
///
/// Precedence: the job's own options (argument 5) come first, then the PPD's choices (its
/// defaults, with the job's options marked), then glypho's defaults (A4, not wide, one copy).
/// The format must come from the job or the PPD. Charset: a job typed text/x-viscii is VISCII;
/// otherwise the charset of a document-format option (text/plain;charset=...), else
/// GlyphoCharset (the job's, else the PPD's) unless it is Auto, else CHARSET, else UTF-8.
///
/// With pageHeader, also the raster page that the PPD's marked choices make (page size,
/// imageable area, resolution and colour, as cups-filters' raster filters make it for the
/// queue); a job without a PPD then fails.
bool readFilterJob(int argc, const char* const* argv, const FilterEnvironment& environment,
                   TextJob& job, std::string& error, cups_page_header2_t* pageHeader = nullptr);

/// The copies a filter makes itself. Copies of a job on standard input are made before the
/// filter (by the scheduler, or pdftopdf), so it prints one; the job's own file reaches a filter
/// only when it is the job's first (a job sent in the filter's own format), and then it makes
/// them, as the PPDs leave copies to the filters.
inline int copiesToMake(const TextJob& job) {
    return job.inputPath.empty() ? 1 : job.copies;
}

}  // namespace glypho

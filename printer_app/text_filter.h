// SPDX-License-Identifier: GPL-3.0-or-later
// Text jobs of the printer application: plain text in any character set, and VISCII text,
// prepared and printed through glypho's library on the printer's format, as the CUPS filter
// prints them.
#pragma once

#include <pappl/pappl.h>

#include <string>

#include "job/text_job.h"

namespace glypho {

/// What a job or a printer says about a text job, each value as IPP gives it in text; empty
/// where it says nothing.
struct TextJobChoices {
    std::string wide;     // glypho-wide: "true" or "false"
    std::string charset;  // glypho-charset: an iconv name
    std::string media;    // the PWG name of the paper
};

/// The text formats that name their character set, as IPP writes a document format (no spaces).
/// The server finds a job's filter by its document format letter for letter, so each of these
/// has a filter of its own, and the printer announces each.
inline constexpr const char* kTextTypesWithCharset[] = {
    "text/plain;charset=utf-8",        "text/plain;charset=viscii", "text/plain;charset=tcvn5712-1",
    "text/plain;charset=windows-1258", "text/plain;charset=cp1258",
};

/// The settings of a text job on a printer of format: the charset its document format names,
/// else the job's choices first, then the printer's defaults; a job typed text/x-viscii (or with
/// charset viscii) is VISCII whatever the options say. Wide mode
/// counts only on the Epson formats. False with the reason for an unknown wide-mode value or a
/// paper other than A4 and Letter.
bool resolveTextJob(PrinterFormat format, std::string_view documentFormat,
                    const TextJobChoices& job, const TextJobChoices& printerDefaults,
                    TextJob& result, std::string& error);

/// The MIME filter of text/plain and text/x-viscii to the printer's format.
bool filterTextJob(pappl_job_t* job, pappl_device_t* device, void* context);

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// Text jobs of the printer application: plain text in any character set, and VISCII text,
// prepared and printed through glypho's library on the printer's format, as the CUPS filter
// prints them.
#pragma once

#include <pappl/pappl.h>

#include <string>
#include <vector>

#include "job/job_choices.h"

namespace glypho {

/// The text formats that name their character set, as IPP writes a document format (no spaces):
/// text/plain;charset= each offered charset's keyword and alias. The server finds a job's filter
/// by its document format letter for letter, so each of these has a filter of its own, and the
/// printer announces each. Made once; the server keeps the pointers.
const std::vector<std::string>& textTypesWithCharset();

/// The MIME filter of text/plain and text/x-viscii to the printer's format.
bool filterTextJob(pappl_job_t* job, pappl_device_t* device, void* context);

}  // namespace glypho

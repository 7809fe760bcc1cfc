// SPDX-License-Identifier: GPL-3.0-or-later
// One text job of a front end (the CUPS filter, the printer application): its settings, and its
// printing through glypho's own document loop as one unnamed, prepared VISCII document per copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/paper.h"
#include "base/run_settings.h"
#include "job/job_document.h"
#include "job/page_geometry.h"

namespace glypho {

struct TextJob {
    PrinterFormat format = PrinterFormat::None;
    bool wide = false;
    Paper paper = Paper::A4;
    int copies = 1;
    /// The job's character set; VISCII text passes through with only the line rules.
    std::string charset;
    /// The file to print; empty for standard input.
    std::string inputPath;
};

/// "Printing 2 copies as EPSONLQ wide on A4, text in UTF-8": the job for the log.
std::string describeTextJob(const TextJob& job);

/// The warning about characters printed as "?"; empty when none were.
std::string describeReplacements(std::uint64_t replaced);

/// Prints job.copies copies of the document, opened for the first copy by the caller, quietly to
/// the platform's device stream (the empty device name), as glypho prints standard input. A
/// failure ends the run through endRun with the library's status and reason.
void printTextJob(const TextJob& job, JobDocument& document);

}  // namespace glypho

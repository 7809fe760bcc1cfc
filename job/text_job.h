// SPDX-License-Identifier: GPL-3.0-or-later
// One text job of a front end (the CUPS filter, the printer application): its settings, and its
// run, one call that prints it through glypho's own document loop as one unnamed, prepared
// VISCII document per copy, to the front end's device, with the front end's log. Each run has
// its own run state, so that jobs on different threads print at the same time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/paper.h"
#include "base/run_settings.h"
#include "job/job_input.h"
#include "job/job_log.h"
#include "job/prepared_blocks.h"
#include "platform/device.h"

namespace glypho {

struct TextJob {
    PrinterFormat format = PrinterFormat::None;
    bool wide = false;
    Paper paper = Paper::A4;
    int copies = 1;
    /// The job's character set; VISCII text passes through with only the line rules.
    std::string charset{};
    /// The file to print; empty for standard input.
    std::string inputPath{};
    /// Where the text is prepared: ahead of the printing on a thread of its own, or (as when no
    /// thread can be started) on the thread that prints it. The bytes are the same.
    Preparation preparation = Preparation::AheadOnItsOwnThread;
};

/// "Printing 2 copies as EPSONLQ wide on A4, text in UTF-8": the job for the log.
std::string describeTextJob(const TextJob& job);

/// The warning about characters printed as "?"; empty when none were.
std::string describeReplacements(std::uint64_t replaced);

/// The note about characters VISCII has not that printed as their near form; empty when none
/// did.
std::string describeApproximations(std::uint64_t approximated);

enum class JobResult { Printed, Failed, Cancelled };

struct JobOutcome {
    JobResult result = JobResult::Printed;
    /// glypho's exit status for the run: 0 printed, 5 cancelled, else the failure's.
    int status = 0;
    /// Why the job did not print, as its log says it; empty when it printed.
    std::string reason;
    /// The pages of each copy printed; 0 unless it printed.
    int pages = 0;
};

/// Asked before every block of the printer stream; true stops the job there.
using CancelCheck = std::function<bool()>;

/// Prints job.copies copies of input on device, quietly, as glypho prints standard input; input
/// is opened for each copy, and one that cannot be opened or read, or an unknown charset, fails
/// the job before the copy's first byte. The log gets the job's description (debug), the
/// library's screen text (debug), the characters printed as "?" (warning) and why a job failed
/// (error) or that it was cancelled (info). Runs on the calling thread with run state of its
/// own, which it gives back as it was; device is opened by the library with the empty name.
JobOutcome runTextJob(const TextJob& job, JobInput& input, DeviceStream& device, JobLog& log,
                      const CancelCheck& cancelled = {});

}  // namespace glypho

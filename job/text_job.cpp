// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/text_job.h"

#include <utility>
#include <vector>

#include "base/format_names.h"
#include "driver/document_loop.h"
#include "job/job_document.h"
#include "job/page_geometry.h"
#include "output/device_block.h"
#include "output/printer_strings.h"
#include "platform/platform.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

constexpr std::string_view kCancelled = "Printing cancelled";

// What ends a job's run early: thrown by the run-end handler, caught by runTextJob.
struct JobEnded {
    int status;
    std::string reason;
};

void throwJobEnded(int status, std::string_view reason) {
    throw JobEnded{status, std::string(reason)};
}

// The device of a job that may be cancelled: the question is asked before every block, and a
// cancelled job ends its run there.
class CancellableDevice : public DeviceStream {
public:
    CancellableDevice(DeviceStream& device, const CancelCheck& cancelled)
        : device_(device), cancelled_(cancelled) {}
    int open(std::string_view name) override { return device_.open(name); }
    FileIdentity target(std::string_view name) const override { return device_.target(name); }
    BlockWrite write(const std::uint8_t* bytes, std::size_t count) override {
        if (cancelled_ && cancelled_()) {
            wasCancelled_ = true;
            endRun(kExitCancelled, kCancelled);
        }
        return device_.write(bytes, count);
    }
    bool wasCancelled() const { return wasCancelled_; }

private:
    DeviceStream& device_;
    const CancelCheck& cancelled_;
    bool wasCancelled_ = false;
};

// The glyphs a front end sends: EPSONLX and IBMPRO print rows 7 and 8 of a glyph on one dot
// line, so they get the 9-pin glyphs, drawn for that print; glypho's command line, which runs
// no job, keeps the DOS glyphs everywhere.
GlyphSet glyphsFor(PrinterFormat format) {
    bool ninePin = format == PrinterFormat::EpsonLx || format == PrinterFormat::IbmPro;
    return ninePin ? GlyphSet::NinePin : GlyphSet::Dos;
}

// The calling thread's run state, set for one job and given back as it was: the run as glypho
// would make it for this job (quiet, the printer stream on the device the empty name stands
// for), the job's console, document and device, and the end of the run as an exception.
class JobRunState {
public:
    JobRunState(const TextJob& job, TextConsole& console, FileSystem& files, DeviceStream& device)
        : savedSettings_(std::exchange(settings, RunSettings{})),
          savedPlatform_(std::exchange(platform(), Platform{})),
          savedWriteFailed_(deviceWriteFailed()),
          savedEndHandler_(setRunEndHandler(throwJobEnded)),
          savedCleanups_(replaceRunCleanups({})) {
        settings.verbose = false;
        settings.sourceIsFiles = true;
        settings.stdinRedirected = true;
        settings.stdoutRedirected = true;
        settings.outputDevice.clear();
        settings.format = job.format;
        settings.wideMode = job.wide;
        settings.glyphs = glyphsFor(job.format);
        selectPrinterStrings();
        setDeviceWriteFailed(false);
        platform().console = &console;
        platform().files = &files;
        platform().device = &device;
    }
    ~JobRunState() {
        replaceRunCleanups(std::move(savedCleanups_));
        setRunEndHandler(savedEndHandler_);
        setDeviceWriteFailed(savedWriteFailed_);
        platform() = std::move(savedPlatform_);
        settings = std::move(savedSettings_);
    }
    JobRunState(const JobRunState&) = delete;
    JobRunState& operator=(const JobRunState&) = delete;

private:
    RunSettings savedSettings_;
    Platform savedPlatform_;
    bool savedWriteFailed_;
    RunEndHandler savedEndHandler_;
    std::vector<RunCleanup> savedCleanups_;
};

JobOutcome failed(JobLog& log, int status, std::string reason) {
    if (reason.empty()) reason = "Printing stopped with glypho status " + std::to_string(status);
    log.write(LogLevel::Error, reason);
    return {JobResult::Failed, status, std::move(reason)};
}

// Prints every copy; the run ends early by throwing JobEnded.
void printCopies(const TextJob& job, JobDocument& document) {
    std::string error;
    for (int copy = 1; copy <= job.copies; ++copy) {
        if (copy > 1 && !document.open(error)) endRun(kExitCannotOpenDocument, error);
        printDocument("");
    }
}

}  // namespace

std::string describeTextJob(const TextJob& job) {
    return "Printing " + std::to_string(job.copies) + (job.copies == 1 ? " copy" : " copies") +
           " as " + std::string(formatName(job.format)) + (job.wide ? " wide" : "") + " on " +
           std::string(sheetOf(job.paper).ppdName) + ", text in " + job.charset;
}

std::string describeReplacements(std::uint64_t replaced) {
    if (replaced == 0) return {};
    return std::to_string(replaced) + (replaced == 1 ? " character" : " characters") +
           " could not be printed in VISCII and printed as \"?\"";
}

std::string describeApproximations(std::uint64_t approximated) {
    if (approximated == 0) return {};
    return std::to_string(approximated) + (approximated == 1 ? " character" : " characters") +
           " that VISCII has not printed as the nearest it has (a dash as \"-\", a curly quote as "
           "a straight one, a letter without its mark)";
}

JobOutcome runTextJob(const TextJob& job, JobInput& input, DeviceStream& device, JobLog& log,
                      const CancelCheck& cancelled) {
    JobDocument document(input, job.charset, pageLayoutFor(job.format, job.wide, job.paper),
                         job.preparation);
    std::string error;
    if (!document.open(error)) return failed(log, kExitCannotOpenDocument, error);
    log.write(LogLevel::Debug, describeTextJob(job));

    JobOutcome outcome;
    CancellableDevice jobDevice(device, cancelled);
    {
        LogConsole console(log);
        JobRunState state(job, console, document, jobDevice);
        try {
            printCopies(job, document);
        } catch (const JobEnded& ended) {
            outcome = {JobResult::Failed, ended.status, ended.reason};
        }
        // However the run ended, its preparation stops here, before the figures are read.
        document.close();
    }
    if (jobDevice.wasCancelled()) {
        log.write(LogLevel::Info, kCancelled);
        return {JobResult::Cancelled, kExitCancelled, std::string(kCancelled)};
    }
    if (outcome.status != kExitSuccess) return failed(log, outcome.status, outcome.reason);
    std::string detection = document.detection();
    if (!detection.empty()) log.write(LogLevel::Info, detection);
    std::string approximations = describeApproximations(document.approximated());
    if (!approximations.empty()) log.write(LogLevel::Info, approximations);
    std::string warning = describeReplacements(document.replaced());
    if (!warning.empty()) log.write(LogLevel::Warning, warning);
    JobOutcome printed;
    printed.pages = document.pages();
    return printed;
}

}  // namespace glypho

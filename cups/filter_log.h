// SPDX-License-Identifier: GPL-3.0-or-later
// The filter's log: lines on standard error with the prefixes the CUPS scheduler reads
// (DEBUG:, INFO:, WARNING:, ERROR:).
#pragma once

#include <string>
#include <string_view>

#include "job/job_log.h"

namespace glypho {

/// One log line: the level's prefix, the text (line ends in it become spaces), a line end.
std::string logLine(LogLevel level, std::string_view text);

/// Writes one log line to standard error at once.
void writeLog(LogLevel level, std::string_view text);

/// Ends a filter's job: writes error as its one ERROR: line and returns the failing exit
/// status, 1.
int failJob(std::string_view error);

/// Tells the scheduler that page number `page` has been printed, `copies` times (PAGE: page
/// copies), for its page count and the job's page log.
void writePageLog(int page, int copies);

/// A job's log as the filter's log lines.
class FilterLog : public JobLog {
public:
    void write(LogLevel level, std::string_view line) override { writeLog(level, line); }
};

}  // namespace glypho

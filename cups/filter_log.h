// SPDX-License-Identifier: GPL-3.0-or-later
// The filter's log: lines on standard error with the prefixes the CUPS scheduler reads
// (DEBUG:, INFO:, WARNING:, ERROR:), and the end of a run that fails as its one ERROR: line.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen_text.h"

namespace glypho {

enum class LogLevel { Debug, Info, Warning, Error };

/// One log line: the level's prefix, the text (line ends in it become spaces), a line end.
std::string logLine(LogLevel level, std::string_view text);

/// Writes one log line to standard error at once.
void writeLog(LogLevel level, std::string_view text);

/// The library's screen text as DEBUG: lines: a job is quiet, so this is only what glypho
/// writes in every mode (the run-time error report).
class LogConsole : public TextConsole {
public:
    void write(std::string_view bytes) override;

private:
    std::string line_;
};

/// The run-end handler of the filter: a failure becomes one ERROR: line with the library's
/// reason and exit status 1; success is status 0.
[[noreturn]] void endJob(int status, std::string_view reason);

}  // namespace glypho

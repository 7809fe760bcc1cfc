// SPDX-License-Identifier: GPL-3.0-or-later
// Where a job's messages go: the front end's log (the CUPS filter's standard error, the printer
// application's job log), a line at a time with its level.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen_text.h"

namespace glypho {

enum class LogLevel { Debug, Info, Warning, Error };

class JobLog {
public:
    virtual ~JobLog() = default;
    /// One line of the job's log, without a line end.
    virtual void write(LogLevel level, std::string_view line) = 0;
};

/// The library's screen text as the job's debug lines: a job is quiet, so this is only what
/// glypho writes in every mode (the run-time error report). Line ends split it into lines;
/// empty lines are left out, and a last line without its end is written when the console goes.
class LogConsole : public TextConsole {
public:
    explicit LogConsole(JobLog& log) : log_(log) {}
    ~LogConsole() override;
    LogConsole(const LogConsole&) = delete;
    LogConsole& operator=(const LogConsole&) = delete;
    void write(std::string_view bytes) override;

private:
    JobLog& log_;
    std::string line_;
};

}  // namespace glypho

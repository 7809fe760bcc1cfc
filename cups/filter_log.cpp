// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/filter_log.h"

#include <cstdio>
#include <cstdlib>

namespace glypho {

// Builds log lines, writes them to standard error and ends the filter with its exit status.
// writeLog formats through logLine; LogConsole gathers screen bytes in line_ until a line end and
// passes them on as Debug lines; endJob writes one Error line for a failure before it exits.
std::string logLine(LogLevel level, std::string_view text) {
    // Indexed by the level's number, so the order must stay that of LogLevel: Warning is 2 and
    // picks "WARNING: ".
    constexpr const char* kPrefixes[] = {"DEBUG: ", "INFO: ", "WARNING: ", "ERROR: "};
    std::string line = kPrefixes[static_cast<int>(level)];
    for (char c : text) line.push_back(c == '\r' || c == '\n' ? ' ' : c);
    line.push_back('\n');
    return line;
}

void writeLog(LogLevel level, std::string_view text) {
    std::string line = logLine(level, text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void LogConsole::write(std::string_view bytes) {
    for (char c : bytes) {
        // CR LF gives one log line, not two: CR writes and clears line_, and LF then finds it
        // empty.
        if (c == '\r' || c == '\n') {
            if (!line_.empty()) writeLog(LogLevel::Debug, line_);
            line_.clear();
        } else {
            line_.push_back(c);
        }
    }
}

void endJob(int status, std::string_view reason) {
    if (status == 0) std::exit(0);
    if (reason.empty()) {
        writeLog(LogLevel::Error, "Printing stopped with glypho status " + std::to_string(status));
    } else {
        writeLog(LogLevel::Error, reason);
    }
    std::exit(1);
}

}  // namespace glypho

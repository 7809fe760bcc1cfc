// SPDX-License-Identifier: GPL-3.0-or-later
#include "cups/filter_log.h"

#include <cstdio>

namespace glypho {

// Formats messages for the scheduler and writes them to standard error: failJob goes through
// writeLog and logLine, while writePageLog prints its own line.
std::string logLine(LogLevel level, std::string_view text) {
    constexpr const char* kPrefixes[] = {"DEBUG: ", "INFO: ", "WARNING: ", "ERROR: "};
    // The level's number is the index, so the prefixes must stay in the order of LogLevel's
    // values.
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

int failJob(std::string_view error) {
    writeLog(LogLevel::Error, error);
    return 1;
}

void writePageLog(int page, int copies) {
    std::fprintf(stderr, "PAGE: %d %d\n", page, copies);
    std::fflush(stderr);
}

}  // namespace glypho

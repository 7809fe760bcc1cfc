// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/job_log.h"

namespace glypho {

LogConsole::~LogConsole() {
    if (!line_.empty()) log_.write(LogLevel::Debug, line_);
}

void LogConsole::write(std::string_view bytes) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // A carriage return and line feed pair ends one line: the first writes the text, the
            // second finds line_ empty and writes nothing.
            if (!line_.empty()) log_.write(LogLevel::Debug, line_);
            line_.clear();
        } else {
            line_.push_back(c);
        }
    }
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Break: the terminal's interrupt key (SIGINT) only sets a flag. The screen writer, the key
// reader and the device writer test it at their next operation and end the run with status 255.
#pragma once

#include <csignal>

namespace glypho {

/// The break flag: set by the SIGINT handler, read before and after every block write of the
/// printer stream, so its test is inline.
extern volatile std::sig_atomic_t breakFlag;

/// Installs the SIGINT handler that sets the break flag, and ignores SIGPIPE so that a write into
/// a closed pipe fails like any other write.
void installSignalHandlers();

/// True once the interrupt key has been pressed.
inline bool breakRequested() {
    return breakFlag != 0;
}

/// Sets or clears the break flag (the signal handler sets it; tests use both).
void setBreakRequested(bool requested);

/// Writes "^C" and a line end to the screen and ends the run with status 255.
[[noreturn]] void endRunOnBreak();

/// Ends the run on a pending break; returns at once otherwise.
inline void checkBreak() {
    if (breakRequested()) endRunOnBreak();
}

}  // namespace glypho

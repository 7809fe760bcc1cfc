// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Break: the terminal's interrupt key (SIGINT) only sets a flag. The screen writer, the key
// reader and the device writer test it at their next operation and end the run with status 255.
#pragma once

namespace glypho {

/// Installs the SIGINT handler that sets the break flag, and ignores SIGPIPE so that a write into
/// a closed pipe fails like any other write.
void installSignalHandlers();

/// True once the interrupt key has been pressed.
bool breakRequested();

/// Sets or clears the break flag (the signal handler sets it; tests use both).
void setBreakRequested(bool requested);

/// Writes "^C" and a line end to the screen and ends the run with status 255.
[[noreturn]] void endRunOnBreak();

/// Ends the run on a pending break; returns at once otherwise.
inline void checkBreak() {
    if (breakRequested()) endRunOnBreak();
}

}  // namespace glypho

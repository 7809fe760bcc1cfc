// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-Break: the terminal's interrupt key (SIGINT) only sets a flag. The screen writer, the key
// reader, the document reader and the device writer test it at their next operation and end the
// run with status 255. While glypho holds the terminal for the print dialog, the hang-up,
// termination and quit signals (SIGHUP, SIGTERM, SIGQUIT) set the same flag, so that the terminal
// is restored before the run ends with 128 + the signal's number.
#pragma once

#include <csignal>

namespace glypho {

/// The break flag: the number of the signal that asks the run to end (SIGINT for Ctrl-Break), 0
/// when none. Set by the signal handlers, read before and after every block write of the printer
/// stream, so its test is inline.
extern volatile std::sig_atomic_t breakFlag;

/// Installs the SIGINT handler that sets the break flag, and ignores SIGPIPE so that a write into
/// a closed pipe fails like any other write.
void installSignalHandlers();

/// Lets SIGHUP, SIGTERM and SIGQUIT set the break flag too, for as long as the run holds the
/// terminal. A signal that the run was started with ignored (as nohup ignores SIGHUP) stays
/// ignored.
void installTerminalSignalHandlers();

/// True once the interrupt key has been pressed or an ending signal has arrived.
inline bool breakRequested() {
    return breakFlag != 0;
}

/// Sets (as the interrupt key) or clears the break flag; tests use both.
void setBreakRequested(bool requested);

/// Ends the run on the pending signal: the clean-ups restore the terminal first; then Ctrl-Break
/// writes "^C" and a line end to the screen and ends with status 255, another signal ends
/// silently with 128 + its number.
[[noreturn]] void endRunOnBreak();

/// Ends the run on a pending break; returns at once otherwise.
inline void checkBreak() {
    if (breakRequested()) endRunOnBreak();
}

}  // namespace glypho

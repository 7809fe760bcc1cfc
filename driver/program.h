// SPDX-License-Identifier: GPL-3.0-or-later
// The program driver: settles the run's settings, chooses where the documents come from, prints
// each of them, and ends the run.
#pragma once

namespace glypho {

/// The whole run after the platform is in place: options, then the documents. Never returns;
/// ends the run with status 0 after the last document.
[[noreturn]] void runProgram();

/// Prints every file that matches each file mask of the command line, masks in command-line
/// order; ends the run with status 2 at the first mask that matches nothing.
void expandFileMasks();

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: the options start-up of the run, the two-pass parse and its checks, the
// choice of the dot-matrix command strings, and the usage screen that every wrong command line
// and every request for help ends in (status 1).
#pragma once

#include <string>
#include <string_view>

#include "base/bounded_text.h"
#include "base/text_case.h"

namespace glypho {

/// Reads the settings file, parses the command line, writes the settings file back. Returns
/// with the format (1-5) and the device set; ends the run on help, a wrong command line or
/// Cancel in the print dialog.
void initializeOptions();

/// Sets the stdin-redirected and stdout-redirected flags: a standard handle is redirected when
/// it does not refer to a terminal. The parse calls it first.
void detectRedirection();

/// Parses and checks the arguments; returns only when they are valid.
void parseCommandLine();

/// Sets the format for one of the four printer-format names and returns true; returns false
/// for the empty text; ends the run with "unknow printer format" for any other text.
bool formatFromName(std::string_view name);

/// Writes the usage screen (when verbose), with an "Error: " line for a non-empty message, and
/// ends the run with status 1.
[[noreturn]] void showUsageAndExit(std::string_view message);

/// Restores the banner's credit text in place and returns it. Runs once per run at most.
std::string_view restoreCredit();

}  // namespace glypho

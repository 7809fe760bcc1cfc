// SPDX-License-Identifier: GPL-3.0-or-later
// The sub-commands of glypho-printer-app that glypho runs itself rather than leave to PAPPL:
// `delete`, which PAPPL 1.3.1 cannot do for a printer added while the server runs (it asks
// for the printer's id, which such a printer reports as 0), and the part of `options` PAPPL
// leaves out, glypho's own job options.
#pragma once

#include <string>

namespace glypho {

/// The sub-command of a command line (its first argument), or "".
std::string subcommandOf(int argc, char** argv);

/// `delete -d NAME [-h HOST[:PORT]]`: deletes the printer through the running server. The exit
/// status; a message on standard error when it fails.
int deletePrinterCommand(int argc, char** argv);

/// After PAPPL's `options -d NAME [-h HOST[:PORT]]`: glypho's job options of the printer, with
/// their values and defaults. The exit status.
int listVendorOptions(int argc, char** argv);

}  // namespace glypho

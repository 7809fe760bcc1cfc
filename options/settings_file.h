// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, beside the program or, for an installed glypho, in the user's configuration
// folder: it remembers the last printer format, whether TEXT was the last choice, and the last
// printer port. Reading and writing it never shows a message and never ends the run.
#pragma once

#include <string>

namespace glypho {

/// The settings file's path: the program's directory (or the configuration folder) and the
/// program's name (up to its first dot, at most 8 characters) with ".DAT"; ".DAT" when the
/// system reports no program path. Empty when the settings live in a configuration folder and
/// the user has none: then there is no settings file.
std::string settingsFilePath();

/// Reads the settings record into the run's settings image; a valid record sets the format and
/// the output device name. Marks the settings dirty when the file is missing or invalid.
void loadSettings();

/// Upper-cases the output device name, and rewrites the settings file when the format, the TEXT
/// choice or the printer port differ from what was read. Failures are silent.
void saveSettings();

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX form of glypho's platform: fills the service registry from the process's arguments,
// its executable and its standard handles.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace glypho {

/// Fills platform(): the arguments as DOS would have split them, the program's full path, where
/// the settings file lives, the terminal flags of standard input and output, and the POSIX
/// services. Called first thing by the program entry.
void installPosixPlatform(int argc, char** argv, SettingsPlace settingsPlace);

/// argv[1..] as a DOS command tail gives them: an element holding bytes 20h or below is split at
/// them, and empty pieces vanish.
std::vector<std::string> splitArguments(int argc, char** argv);

/// glypho's folder in the user's configuration folder, after the XDG base directory rules:
/// $XDG_CONFIG_HOME/glypho, else $HOME/.config/glypho. A value that is not an absolute path
/// counts as unset; empty when neither gives a folder.
std::string findConfigFolder(const std::string& xdgConfigHome, const std::string& home);

/// The running program's full path: /proc/self/exe where the system has it, else argv0 made
/// absolute; empty when neither works.
std::string findProgramPath(const char* argv0);

}  // namespace glypho

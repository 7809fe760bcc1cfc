// SPDX-License-Identifier: GPL-3.0-or-later
// The file: device scheme: a printer whose device is a file, for printing into a file or onto a
// device node such as a parallel port (file:///dev/lp0). The server runs with the rights of its
// user, often root, so file devices are allowed only inside one folder that the administrator
// names when starting it; without that folder, no printer can print into a file.
#pragma once

#include <string>

namespace glypho {

/// Registers the file: scheme; a printer's file device may then name only files inside folder
/// (an absolute path; empty allows none). Called once, before the server starts.
void addFileDeviceScheme(const std::string& folder);

/// Whether path (the path of a file: URI) lies inside folder: absolute, with no "." or ".."
/// component, below folder.
bool isInsideFolder(const std::string& path, const std::string& folder);

}  // namespace glypho

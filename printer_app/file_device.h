// SPDX-License-Identifier: GPL-3.0-or-later
// The file: device scheme: a printer whose device is a file, for printing into a file. The
// server may run with more rights than those who add printers, so file devices are off unless
// the administrator names a folder when starting it; then a printer's file must lie directly in
// that folder and be a regular file of one name: no subfolder, no "." or "..", no link (symbolic
// or hard), no FIFO or device node. The file is checked when a printer is added (the request is
// refused with the reason) and again, without following anything, whenever a job opens it.
#pragma once

#include <string>

namespace glypho {

/// Registers the file: scheme as the one the server uses; a printer's file device may then name
/// only files directly in folder (an absolute path; empty allows none). Called once, before the
/// server starts.
void addFileDeviceScheme(const std::string& folder);

/// The name of the file that path (the path of a file: URI) names directly in folder, or empty
/// with the reason in reason: no folder, another folder, a subfolder, "." or "..", too long.
std::string fileNameInFolder(const std::string& path, const std::string& folder,
                             std::string& reason);

}  // namespace glypho

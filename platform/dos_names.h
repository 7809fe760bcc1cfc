// SPDX-License-Identifier: GPL-3.0-or-later
// DOS-style names on a POSIX host: the MS-DOS wildcard matcher of directory searches, and the
// resolver that turns a name as the program writes it (upper case, backslashes, drive letters,
// device names) into the host path that documents, masks, the output device and the settings
// file use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glypho {

/// True when name matches the MS-DOS wildcard pattern. Both are split at their last dot into a
/// name part and an extension (no dot: the extension is empty); within a part `?` matches one
/// character, or nothing once the name's part has ended, and `*` matches the rest of the part.
/// Letters a-z compare equal to A-Z; other bytes compare exactly.
bool matchesDosPattern(std::string_view pattern, std::string_view name);

/// How the resolver sees the host's directories; tests put a made-up tree behind it.
class HostLookup {
public:
    virtual ~HostLookup() = default;
    /// True when an entry exists at the host path.
    virtual bool exists(const std::string& path) const = 0;
    /// The entry names of a directory, in the host's listing order; empty when it cannot be read.
    virtual std::vector<std::string> entries(const std::string& directory) const = 0;
};

/// The host's own file system.
const HostLookup& hostLookup();

/// A resolved name: the host path, and whether it names one of the DOS devices.
struct HostName {
    std::string path;
    bool isDevice = false;
};

/// Resolves a DOS-style name. `\` and `/` separate; a leading `X:` stands for the current
/// directory and `X:\` for the root. Each existing component is taken in its exact spelling, else
/// all lower case, else as the first entry of its directory that equals it without regard to
/// ASCII case; a component that does not exist stays as written. The device names NUL, PRN,
/// LPT1-LPT3, COM1-COM4, AUX and CON (any case, optional trailing colon) give their host device.
HostName resolveDosName(std::string_view dosName, const HostLookup& lookup = hostLookup());

/// The directory part of a mask (up to and including its last `\`, `/` or drive colon) and its
/// last component, the pattern.
struct MaskParts {
    std::string_view directory;
    std::string_view pattern;
};
MaskParts splitMask(std::string_view mask);

}  // namespace glypho

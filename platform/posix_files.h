// SPDX-License-Identifier: GPL-3.0-or-later
// Files by DOS-style name on a POSIX host: documents read through a buffer, the settings file
// replaced whole, and directory searches with the MS-DOS wildcard rules.
#pragma once

#include "platform/files.h"

namespace glypho {

class PosixFileSystem : public FileSystem {
public:
    /// Opens a regular file without waiting (a FIFO of that name is refused, not waited for); the
    /// empty name is standard input, which is never closed.
    std::unique_ptr<ByteReader> openForReading(std::string_view dosName, Links links) override;
    /// Writes NAME.PID-N.new beside the file (mode 0666 before the umask) and renames it over
    /// the file on close.
    std::unique_ptr<ByteWriter> createFile(std::string_view dosName) override;
    /// Adds owner write permission, the host's form of clearing read-only.
    bool setArchiveOnly(std::string_view dosName) override;
    /// Makes every missing folder of the path with mode 0700 before the umask: what it holds
    /// belongs to one user.
    bool createFolder(std::string_view dosName) override;
    /// Searches the mask's directory lazily, in listing order, for regular files whose upper-cased
    /// names match the mask's last component. Names beginning with a dot never match.
    std::unique_ptr<DirectorySearch> findFiles(std::string_view mask) override;
};

/// The size of a document reader's input buffer.
inline constexpr std::size_t kReadBufferSize = 64 * 1024;

}  // namespace glypho

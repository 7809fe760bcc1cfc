// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX system calls that glypho's platform layer makes, each wrapped once. A wrapper makes
// exactly one attempt (EINTR included, so that callers can look at the break flag) and hands the
// errno of a failure back in `error`.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/files.h"

namespace glypho {

/// What a path or descriptor refers to, as far as glypho cares. Link only from sysEntryKind.
enum class FileKind { Missing, Regular, Directory, CharacterDevice, Fifo, Link, Other };

/// Opens path; the descriptor, or -1 with error set.
int sysOpen(const std::string& path, int flags, mode_t mode, int& error);

/// Closes fd; false (error set) when the system reports a failure.
bool sysClose(int fd, int& error);

/// One read(2): the bytes read, 0 at the end, -1 with error set.
long sysRead(int fd, void* buffer, std::size_t count, int& error);

/// One write(2): the bytes written, -1 with error set. Inline: every block of the printer stream
/// goes through it.
inline long sysWrite(int fd, const void* bytes, std::size_t count, int& error) {
    ssize_t put = ::write(fd, bytes, count);
    if (put < 0) error = errno;
    return static_cast<long>(put);
}

/// One pread(2) at offset: the bytes read, -1 with error set.
long sysPread(int fd, void* buffer, std::size_t count, off_t offset, int& error);

/// Waits until fd is ready for reading (forWriting false) or writing; false with error set when
/// the wait itself fails (EINTR included).
bool sysWaitReady(int fd, bool forWriting, int& error);

/// Clears O_NONBLOCK on fd; false with error set.
bool sysMakeBlocking(int fd, int& error);

/// True when fd is an open descriptor.
bool sysIsOpen(int fd);

/// Makes newFd a copy of fd; false with error set.
bool sysDuplicate(int fd, int newFd, int& error);

/// The kind of file behind fd; Missing when fstat fails.
FileKind sysDescriptorKind(int fd);

/// The kind of file at path, following symbolic links; Missing when stat fails.
FileKind sysPathKind(const std::string& path);

/// The kind of the entry at path itself: a symbolic link is Link, not what it points to.
FileKind sysEntryKind(const std::string& path);

/// True when an entry of that name exists (a dangling symbolic link counts).
bool sysPathExists(const std::string& path);

/// The identity of the regular file behind fd; unknown for anything else.
FileIdentity sysDescriptorIdentity(int fd);

/// The identity of the regular file at path (links followed); unknown for anything else.
FileIdentity sysPathIdentity(const std::string& path);

/// Adds owner write permission to the regular file at path, when it is no symbolic link and
/// belongs to the user; false with error set otherwise (EPERM for a file of another kind or
/// owner).
bool sysAddOwnerWrite(const std::string& path, int& error);

/// Renames from to to, replacing what to names (a symbolic link itself, never its target);
/// false with error set.
bool sysRename(const std::string& from, const std::string& to, int& error);

/// Removes the entry at path; false when it cannot be removed.
bool sysUnlink(const std::string& path);

/// The running process's id.
long sysProcessId();

/// Makes one directory with mode (before the umask); false with error set.
bool sysMakeDirectory(const std::string& path, mode_t mode, int& error);

/// The value of an environment variable; empty when it is not set.
std::string sysEnvironment(const char* name);

/// True when fd refers to a terminal.
bool sysIsTerminal(int fd);

/// True when the other end of fd has gone: a terminal that hung up, a closed descriptor.
bool sysHungUp(int fd);

/// The target of a symbolic link; empty when it cannot be read.
std::string sysReadLink(const std::string& path);

/// The absolute, resolved form of path; empty when it cannot be resolved.
std::string sysRealPath(const std::string& path);

/// The current directory; empty when it cannot be found.
std::string sysCurrentDirectory();

/// Reads a directory's entries one by one, in the host's listing order.
class DirectoryListing {
public:
    /// Opens the directory; a directory that cannot be opened lists nothing.
    explicit DirectoryListing(const std::string& path);
    ~DirectoryListing();
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;

    /// Gives the next entry's name ("." and ".." included); false at the end.
    bool next(std::string& name);

private:
    void* directory_ = nullptr;  // DIR*, kept out of the header
};

}  // namespace glypho

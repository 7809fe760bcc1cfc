// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace glypho {
namespace {

// Wraps POSIX calls for files, descriptors and the process, turning their results into plain
// values. Wrappers with an error parameter store errno only on failure and leave it alone on
// success, so callers must test the result first. The kind and identity queries share two helpers
// that interpret a stat record; stat follows symbolic links where lstat describes the link itself.
// DirectoryListing alone holds a resource between calls, from its constructor to its destructor.
FileKind kindOf(const struct stat& status) {
    if (S_ISLNK(status.st_mode)) return FileKind::Link;
    if (S_ISREG(status.st_mode)) return FileKind::Regular;
    if (S_ISDIR(status.st_mode)) return FileKind::Directory;
    if (S_ISCHR(status.st_mode)) return FileKind::CharacterDevice;
    if (S_ISFIFO(status.st_mode)) return FileKind::Fifo;
    return FileKind::Other;
}

// Device and inode number together identify a file, so different paths to the same file give the
// same pair.
FileIdentity identityOf(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return {};
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino), true};
}

}  // namespace

int sysOpen(const std::string& path, int flags, mode_t mode, int& error) {
    // O_CLOEXEC is added to every caller's flags, so a program started through exec does not
    // inherit the descriptor. A copy made with sysDuplicate does not carry that flag.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0) error = errno;
    return fd;
}

bool sysClose(int fd, int& error) {
    if (::close(fd) == 0) return true;
    error = errno;
    // Linux has released the descriptor even when close reports EINTR.
    return false;
}

long sysRead(int fd, void* buffer, std::size_t count, int& error) {
    ssize_t got = ::read(fd, buffer, count);
    if (got < 0) error = errno;
    return static_cast<long>(got);
}

long sysPread(int fd, void* buffer, std::size_t count, off_t offset, int& error) {
    ssize_t got = ::pread(fd, buffer, count, offset);
    if (got < 0) error = errno;
    return static_cast<long>(got);
}

bool sysWaitReady(int fd, bool forWriting, int& error) {
    struct pollfd watched {};
    watched.fd = fd;
    watched.events = forWriting ? POLLOUT : POLLIN;
    // The timeout of -1 waits without limit. An error or hang-up on fd also ends the wait with
    // true, and the caller's next read or write has to find it.
    if (::poll(&watched, 1, -1) >= 0) return true;
    error = errno;
    return false;
}

bool sysMakeBlocking(int fd, int& error) {
    int flags = ::fcntl(fd, F_GETFL);
    // The present flags are fetched first so that only O_NONBLOCK changes. They belong to the open
    // file description, so the change also reaches duplicates and other processes sharing it.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error = errno;
        return false;
    }
    return true;
}

bool sysIsOpen(int fd) {
    return ::fcntl(fd, F_GETFD) >= 0;
}

bool sysDuplicate(int fd, int newFd, int& error) {
    // If newFd is already open, dup2 closes it first without reporting errors from that close.
    if (::dup2(fd, newFd) >= 0) return true;
    error = errno;
    return false;
}

FileKind sysDescriptorKind(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return FileKind::Missing;
    return kindOf(status);
}

FileKind sysPathKind(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return FileKind::Missing;
    return kindOf(status);
}

FileKind sysEntryKind(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return FileKind::Missing;
    return kindOf(status);
}

bool sysPathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

FileIdentity sysDescriptorIdentity(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {};
    return identityOf(status);
}

FileIdentity sysPathIdentity(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return identityOf(status);
}

bool sysAddOwnerWrite(const std::string& path, int& error) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        error = errno;
        return false;
    }
    // lstat sees a link itself, so a link is turned down here even when its target is a regular
    // file.
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        error = EPERM;
        return false;
    }
    // The mask keeps the permission, set-id and sticky bits and drops the file type: a mode of
    // 0444 becomes 0644.
    if (::chmod(path.c_str(), (status.st_mode & 07777) | S_IWUSR) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool sysRename(const std::string& from, const std::string& to, int& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    return false;
}

bool sysUnlink(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

long sysProcessId() {
    return static_cast<long>(::getpid());
}

bool sysMakeDirectory(const std::string& path, mode_t mode, int& error) {
    if (::mkdir(path.c_str(), mode) != 0) {
        error = errno;
        return false;
    }
    return true;
}

std::string sysEnvironment(const char* name) {
    const char* value = ::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool sysIsTerminal(int fd) {
    return ::isatty(fd) == 1;
}

bool sysHungUp(int fd) {
    struct pollfd watched {};
    watched.fd = fd;
    watched.events = POLLIN;
    // A timeout of 0 asks without waiting. An interrupted poll says nothing about fd and counts as
    // still connected; other failures count as hung up.
    if (::poll(&watched, 1, 0) < 0) return errno != EINTR;
    // poll reports these three without their being requested; waiting input alone sets POLLIN and
    // gives false.
    return (watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::string sysReadLink(const std::string& path) {
    std::vector<char> buffer(PATH_MAX);
    ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // readlink cuts a long target without saying so, so a result that fills the buffer is refused
    // as possibly incomplete.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string sysRealPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result, which must be freed once copied.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string result(resolved);
    ::free(resolved);
    return result;
}

std::string sysCurrentDirectory() {
    char* current = ::getcwd(nullptr, 0);
    if (current == nullptr) return {};
    std::string result(current);
    ::free(current);
    return result;
}

DirectoryListing::DirectoryListing(const std::string& path) : directory_(::opendir(path.c_str())) {}

DirectoryListing::~DirectoryListing() {
    if (directory_ != nullptr) ::closedir(static_cast<DIR*>(directory_));
}

bool DirectoryListing::next(std::string& name) {
    if (directory_ == nullptr) return false;
    struct dirent* entry = ::readdir(static_cast<DIR*>(directory_));
    // A read error also gives null here, so it ends the listing just as the last entry does.
    if (entry == nullptr) return false;
    // Copied at once, because the next readdir may overwrite the entry.
    name = entry->d_name;
    return true;
}

}  // namespace glypho

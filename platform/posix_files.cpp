// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_files.h"

#include <fcntl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dos_names.h"
#include "platform/interrupt.h"
#include "platform/posix_system.h"

namespace glypho {
namespace {

constexpr int kStandardInput = 0;
// How many names a new file tries before it gives up.
constexpr int kTemporaryNameAttempts = 16;

class DescriptorReader : public ByteReader {
public:
    DescriptorReader(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(kReadBufferSize) {}
    ~DescriptorReader() override {
        int ignored = 0;
        if (owned_) sysClose(fd_, ignored);
    }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

    FileIdentity identity() const override { return sysDescriptorIdentity(fd_); }

private:
    // Reads the next bytes in; false at the end. A read error is taken as the end of the file,
    // and the file stays ended afterwards.
    bool refill() override {
        while (!ended_) {
            int error = 0;
            long got = sysRead(fd_, buffer_.data(), buffer_.size(), error);
            if (got > 0) {
                setBuffered(buffer_.data(), buffer_.data() + got);
                return true;
            }
            if (got == 0) break;
            if (error == EINTR) {
                // A document that never ends (a pipe, a terminal) must not hold off Ctrl-Break.
                checkBreak();
                continue;
            }
            if (error == EAGAIN || error == EWOULDBLOCK) {
                int waitError = 0;
                if (sysWaitReady(fd_, false, waitError) || waitError == EINTR) continue;
            }
            break;
        }
        ended_ = true;
        return false;
    }

    int fd_;
    bool owned_;
    std::vector<std::uint8_t> buffer_;
    bool ended_ = false;
};

// Writes a new file under a name of its own in the target's folder and renames it over the
// target when closed: a reader sees the old file or the new one, whole, and of two runs that
// write at once one record wins intact. A writer that failed or was not closed removes its file.
// Without a name of its own (the empty temporary) it writes the target in place.
class ReplacingWriter : public ByteWriter {
public:
    ReplacingWriter(int fd, std::string temporary, std::string target)
        : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
    ~ReplacingWriter() override {
        if (fd_ < 0) return;
        int ignored = 0;
        sysClose(fd_, ignored);
        if (!temporary_.empty()) sysUnlink(temporary_);
    }
    ReplacingWriter(const ReplacingWriter&) = delete;
    ReplacingWriter& operator=(const ReplacingWriter&) = delete;

    bool write(std::string_view bytes) override {
        if (fd_ < 0) return false;
        while (!bytes.empty() && !failed_) {
            int error = 0;
            long put = sysWrite(fd_, bytes.data(), bytes.size(), error);
            if (put > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(put));
            } else if (put < 0 && error == EINTR) {
                continue;
            } else {
                failed_ = true;
            }
        }
        return !failed_;
    }
    bool close() override {
        if (fd_ < 0) return false;
        int error = 0;
        bool written = sysClose(fd_, error) && !failed_;
        fd_ = -1;
        if (temporary_.empty()) return written;
        // The target may have turned into something else since the writer was made.
        FileKind kind = sysEntryKind(target_);
        if (written && (kind == FileKind::Missing || kind == FileKind::Regular) &&
            sysRename(temporary_, target_, error))
            return true;
        sysUnlink(temporary_);
        return false;
    }

private:
    int fd_;
    std::string temporary_;
    std::string target_;
    bool failed_ = false;
};

class PosixDirectorySearch : public DirectorySearch {
public:
    PosixDirectorySearch(std::string directory, std::string pattern)
        : directory_(std::move(directory)), pattern_(std::move(pattern)), listing_(directory_) {}

    bool next(std::string& name) override {
        std::string entry;
        while (listing_.next(entry)) {
            if (entry.empty() || entry.front() == '.') continue;
            if (!matchesDosPattern(pattern_, entry)) continue;
            if (sysPathKind(directory_ + "/" + entry) != FileKind::Regular) continue;
            name = entry;
            return true;
        }
        return false;
    }

private:
    std::string directory_;
    std::string pattern_;
    DirectoryListing listing_;
};

}  // namespace

std::unique_ptr<ByteReader> PosixFileSystem::openForReading(std::string_view dosName, Links links) {
    if (dosName.empty()) return std::make_unique<DescriptorReader>(kStandardInput, false);
    // Named documents come from directory searches and the settings file is glypho's own: both
    // are regular files. O_NONBLOCK keeps a FIFO in their place from holding the run at the
    // open; anything but a regular file is refused.
    int flags = O_RDONLY | O_NOCTTY | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int error = 0;
    int fd = sysOpen(resolveDosName(dosName).path, flags, 0, error);
    if (fd < 0) {
        checkBreak();
        return nullptr;
    }
    if (sysDescriptorKind(fd) != FileKind::Regular || !sysMakeBlocking(fd, error)) {
        sysClose(fd, error);
        return nullptr;
    }
    return std::make_unique<DescriptorReader>(fd, true);
}

std::unique_ptr<ByteWriter> PosixFileSystem::createFile(std::string_view dosName) {
    std::string path = resolveDosName(dosName).path;
    FileKind kind = sysEntryKind(path);
    if (kind != FileKind::Missing && kind != FileKind::Regular) return nullptr;
    // The new file's name is the target's with the process id: two runs never share one. A
    // name left behind by a run that was killed is passed over.
    std::string stem = path + "." + std::to_string(sysProcessId());
    int error = 0;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        std::string temporary = stem + "-" + std::to_string(attempt) + ".new";
        int fd =
            sysOpen(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, 0666, error);
        if (fd >= 0) return std::make_unique<ReplacingWriter>(fd, temporary, path);
        if (error != EEXIST) break;
    }
    if (kind != FileKind::Regular || (error != EACCES && error != EPERM)) return nullptr;
    // A folder the user may not write into, with a settings file the user may: the file is
    // rewritten in place, never through a link and never waiting on what is not a file.
    int fd = sysOpen(path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0, error);
    if (fd < 0) return nullptr;
    if (sysDescriptorKind(fd) != FileKind::Regular || !sysMakeBlocking(fd, error)) {
        sysClose(fd, error);
        return nullptr;
    }
    return std::make_unique<ReplacingWriter>(fd, std::string(), path);
}

bool PosixFileSystem::setArchiveOnly(std::string_view dosName) {
    // Attributes belong to files: a folder, a link and its target, or another user's file keep
    // their permissions.
    int error = 0;
    return sysAddOwnerWrite(resolveDosName(dosName).path, error);
}

bool PosixFileSystem::createFolder(std::string_view dosName) {
    std::string path = resolveDosName(dosName).path;
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string folder = path.substr(0, end);
        if (!folder.empty() && sysPathKind(folder) != FileKind::Directory) {
            int error = 0;
            if (!sysMakeDirectory(folder, 0700, error) && error != EEXIST) return false;
        }
        if (end == std::string::npos) break;
    }
    return sysPathKind(path) == FileKind::Directory;
}

std::unique_ptr<DirectorySearch> PosixFileSystem::findFiles(std::string_view mask) {
    MaskParts parts = splitMask(mask);
    std::string directory = resolveDosName(parts.directory).path;
    return std::make_unique<PosixDirectorySearch>(directory, std::string(parts.pattern));
}

}  // namespace glypho

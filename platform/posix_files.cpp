// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix_files.h"

#include <fcntl.h>

#include <cerrno>
#include <vector>

#include "platform/dos_names.h"
#include "platform/interrupt.h"
#include "platform/posix_system.h"

namespace glypho {
namespace {

constexpr int kStandardInput = 0;

class DescriptorReader : public ByteReader {
public:
    DescriptorReader(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(kReadBufferSize) {}
    ~DescriptorReader() override {
        int ignored = 0;
        if (owned_) sysClose(fd_, ignored);
    }
    DescriptorReader(const DescriptorReader&) = delete;
    DescriptorReader& operator=(const DescriptorReader&) = delete;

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

class DescriptorWriter : public ByteWriter {
public:
    explicit DescriptorWriter(int fd) : fd_(fd) {}
    ~DescriptorWriter() override { close(); }
    DescriptorWriter(const DescriptorWriter&) = delete;
    DescriptorWriter& operator=(const DescriptorWriter&) = delete;

    bool write(std::string_view bytes) override {
        if (fd_ < 0) return false;
        while (!bytes.empty()) {
            int error = 0;
            long put = sysWrite(fd_, bytes.data(), bytes.size(), error);
            if (put > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(put));
            } else if (put < 0 && error == EINTR) {
                continue;
            } else {
                return false;
            }
        }
        return true;
    }
    bool close() override {
        if (fd_ < 0) return false;
        int error = 0;
        bool closed = sysClose(fd_, error);
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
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

std::unique_ptr<ByteReader> PosixFileSystem::openForReading(std::string_view dosName) {
    if (dosName.empty()) return std::make_unique<DescriptorReader>(kStandardInput, false);
    // Named documents come from directory searches and the settings file sits beside the
    // program: both are regular files. O_NONBLOCK keeps a FIFO in their place from holding the
    // run at the open; anything but a regular file is refused.
    int error = 0;
    int fd = sysOpen(resolveDosName(dosName).path, O_RDONLY | O_NOCTTY | O_NONBLOCK, 0, error);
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
    int error = 0;
    int fd =
        sysOpen(resolveDosName(dosName).path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0666, error);
    if (fd < 0) return nullptr;
    return std::make_unique<DescriptorWriter>(fd);
}

bool PosixFileSystem::setArchiveOnly(std::string_view dosName) {
    // Attributes belong to files: a directory of that name keeps its permissions.
    std::string path = resolveDosName(dosName).path;
    if (sysPathKind(path) != FileKind::Regular) return false;
    int error = 0;
    return sysAddOwnerWrite(path, error);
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

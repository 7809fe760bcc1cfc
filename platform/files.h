// SPDX-License-Identifier: GPL-3.0-or-later
// Files by DOS-style name: documents and the settings file for reading, the settings file (and
// the folder that holds it) for writing, and the directory search behind file masks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace glypho {

/// Which file a descriptor or name refers to: its device and inode. Known only for regular
/// files; two unknown identities never count as the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false;
    /// True when both are known and name the same file.
    bool sameFileAs(const FileIdentity& other) const {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

/// A file opened for reading through a buffer. A read error ends the file as if its end had been
/// reached. The buffered bytes are open to the caller, so that a line can be scanned for its end
/// in one go instead of byte by byte.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    /// The next byte (0-255) without taking it, or -1 at the end.
    int peek() { return next_ != end_ || refill() ? *next_ : -1; }
    /// Takes the next byte (0-255), or gives -1 at the end.
    int get() {
        int c = peek();
        if (c >= 0) ++next_;
        return c;
    }
    /// The bytes read in and not yet taken, reading more in first when none are left; empty only
    /// at the end.
    std::span<const std::uint8_t> buffered() {
        if (next_ == end_) refill();
        return {next_, end_};
    }
    /// Takes the first count bytes of buffered().
    void take(std::size_t count) { next_ += count; }
    /// The file being read, when it is a regular file of the host; unknown by default.
    virtual FileIdentity identity() const { return {}; }

protected:
    /// Reads the next bytes in and hands them over with setBuffered; false at the end, where
    /// nothing is handed over.
    virtual bool refill() = 0;
    void setBuffered(const std::uint8_t* begin, const std::uint8_t* end) {
        next_ = begin;
        end_ = end;
    }

private:
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
};

/// A file being written. Nothing of it is in place before close(): a writer dropped without it
/// leaves the old file as it was.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    /// Writes all bytes; false on any failure.
    virtual bool write(std::string_view bytes) = 0;
    /// Closes the file and puts it in place; false when a write, the close or the replacement
    /// failed, and then the old file is left as it was.
    virtual bool close() = 0;
};

/// The matches of one file mask, in the order of the host's directory listing.
class DirectorySearch {
public:
    virtual ~DirectorySearch() = default;
    /// Gives the next matching entry's name as the host stores it; false when there is none.
    virtual bool next(std::string& name) = 0;
};

/// Whether a name that is a symbolic link is followed to its target.
enum class Links {
    Follow,  // documents: a link to a document prints the document
    Refuse,  // the settings file: glypho reads and writes only a regular file of that name
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    /// Opens a regular file for reading; the empty name is standard input. nullptr when the file
    /// cannot be opened, is no regular file, or is a symbolic link that links refuses.
    virtual std::unique_ptr<ByteReader> openForReading(std::string_view dosName, Links links) = 0;
    /// Starts a new file that replaces dosName when the writer is closed, so that a reader never
    /// sees half a file and two writers never mix their bytes. nullptr on failure, and when
    /// dosName exists as anything but a regular file (a symbolic link, a FIFO, a folder): that is
    /// never replaced or written through.
    virtual std::unique_ptr<ByteWriter> createFile(std::string_view dosName) = 0;
    /// Sets the file's attributes to archive only: clears read-only. Only a regular file that is
    /// not a symbolic link and belongs to the user is changed; false otherwise and on failure.
    virtual bool setArchiveOnly(std::string_view dosName) = 0;
    /// Makes a folder and the missing folders above it; true when the folder exists afterwards.
    virtual bool createFolder(std::string_view dosName) = 0;
    /// Starts a directory search for an upper-cased DOS mask (MS-DOS wildcard rules, ordinary
    /// files only).
    virtual std::unique_ptr<DirectorySearch> findFiles(std::string_view mask) = 0;
};

}  // namespace glypho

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

/// A file created for writing.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    /// Writes all bytes; false on any failure.
    virtual bool write(std::string_view bytes) = 0;
    /// Closes the file; false when closing reported a failure.
    virtual bool close() = 0;
};

/// The matches of one file mask, in the order of the host's directory listing.
class DirectorySearch {
public:
    virtual ~DirectorySearch() = default;
    /// Gives the next matching entry's name as the host stores it; false when there is none.
    virtual bool next(std::string& name) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    /// Opens a text file for reading; the empty name is standard input. nullptr when the file
    /// cannot be opened.
    virtual std::unique_ptr<ByteReader> openForReading(std::string_view dosName) = 0;
    /// Creates a file for writing, emptying an existing one; nullptr on failure.
    virtual std::unique_ptr<ByteWriter> createFile(std::string_view dosName) = 0;
    /// Sets the file's attributes to archive only: clears read-only. False on failure.
    virtual bool setArchiveOnly(std::string_view dosName) = 0;
    /// Makes a folder and the missing folders above it; true when the folder exists afterwards.
    virtual bool createFolder(std::string_view dosName) = 0;
    /// Starts a directory search for an upper-cased DOS mask (MS-DOS wildcard rules, ordinary
    /// files only).
    virtual std::unique_ptr<DirectorySearch> findFiles(std::string_view mask) = 0;
};

}  // namespace glypho

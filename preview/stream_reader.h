// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the preview's interpreters take bytes from a printer stream: running out of data
// is caught here, and every fault names the byte offset and the line where it shows. Warnings,
// for what the preview draws although a printer might not, are collected beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace glypho::preview {

/// A fault in the stream, at the offset of the byte where it shows. Lines are counted from 1
/// by the line feeds before that byte.
struct StreamError {
    std::size_t offset;
    int line;
    std::string message;
};

/// Two upper-case hex digits.
std::string hexByte(int value);
/// A byte for messages: its hex value, and the character too when it is printable ASCII.
std::string describeByte(int value);

class StreamReader {
public:
    explicit StreamReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    std::size_t offset() const { return position_; }
    int line() const { return line_; }
    void countLineFeed() { ++line_; }

    /// The next byte, left in place; throws StreamError when the stream ends inside `what`.
    std::uint8_t peek(const std::string& what) const;
    /// The next byte; throws StreamError when the stream ends inside `what`.
    std::uint8_t next(const std::string& what);
    /// count bytes of command data, which must all be there.
    std::vector<std::uint8_t> take(std::size_t count, const std::string& what);
    [[noreturn]] void fail(std::size_t offset, const std::string& message) const;

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
    int line_ = 1;
};

/// Warnings do not stop the preview; each kind is kept once, with the place it first happened
/// and how often it happened.
class Warnings {
public:
    struct Entry {
        std::string kind;
        std::size_t offset;
        int line;
        int count;
    };

    void add(const std::string& kind, const StreamReader& in);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace glypho::preview

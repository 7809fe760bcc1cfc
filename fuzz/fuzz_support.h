// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: their one check (a property that does not hold prints what was
// expected and aborts, which libFuzzer reports as a crash and saves the input that shows it),
// the input as text, the ASCII upper-casing of their models, and a reader of printer streams.
// The models stay apart from the library, so that a fault in it cannot hide in them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace glypho::fuzz {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

/// The input's bytes from skip on, as text; size is at least skip.
inline std::string_view inputText(const std::uint8_t* data, std::size_t size,
                                  std::size_t skip = 0) {
    return {reinterpret_cast<const char*>(data) + skip, size - skip};
}

/// A copy of text with a-z turned into A-Z, every other byte as it is.
inline std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return result;
}

/// Reads a printer stream from its start: fixed bytes, and dot-matrix graphics prints (the
/// graphics prefix, the column count as a 16-bit word low byte first, one byte per column).
class StreamCursor {
public:
    explicit StreamCursor(std::string_view stream) : stream_(stream) {}

    /// Takes bytes when the stream goes on with them; false, taking nothing, when it does not.
    bool take(std::string_view bytes) {
        if (rest().substr(0, bytes.size()) != bytes) return false;
        at_ += bytes.size();
        return true;
    }

    /// Takes one graphics print behind prefix and gives its graphics bytes; false, taking
    /// nothing, when the stream does not hold a whole one here.
    bool graphics(std::string_view prefix, std::string_view& bytes) {
        const std::size_t start = at_;
        if (!take(prefix) || rest().size() < 2) return undo(start);
        const std::size_t columns = static_cast<std::uint8_t>(stream_[at_]) +
                                    256 * std::size_t{static_cast<std::uint8_t>(stream_[at_ + 1])};
        if (rest().size() - 2 < columns) return undo(start);
        bytes = stream_.substr(at_ + 2, columns);
        at_ += 2 + columns;
        return true;
    }

    /// What is not taken yet.
    std::string_view rest() const { return stream_.substr(at_); }

private:
    bool undo(std::size_t start) {
        at_ = start;
        return false;
    }

    std::string_view stream_;
    std::size_t at_ = 0;
};

}  // namespace glypho::fuzz

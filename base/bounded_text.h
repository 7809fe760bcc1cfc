// SPDX-License-Identifier: GPL-3.0-or-later
// A text of fixed capacity, as glypho's records keep them: assigning or appending a longer text
// keeps only its first characters. Bytes are stored as they are (VISCII, control codes, NUL).
// Like a length-prefixed string, the storage past the current length keeps what it last held:
// assigning a shorter text overwrites only its own characters, and operator[] reaches the whole
// capacity. The settings record relies on this.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace glypho {

template <std::size_t Capacity>
class BoundedText {
public:
    BoundedText() = default;
    BoundedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
    BoundedText(const char* text) { assign(text); }       // NOLINT
    BoundedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    BoundedText& operator=(const char* text) {
        assign(text);
        return *this;
    }

    static constexpr std::size_t capacity() { return Capacity; }
    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::string_view view() const { return std::string_view(chars_.data(), length_); }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT

    char operator[](std::size_t index) const { return chars_[index]; }
    char& operator[](std::size_t index) { return chars_[index]; }

    void clear() { length_ = 0; }
    void assign(std::string_view text) {
        length_ = text.size() < Capacity ? text.size() : Capacity;
        // An empty view may have no data at all, and memcpy must not be handed a null source.
        if (length_ > 0) std::memcpy(chars_.data(), text.data(), length_);
    }
    void append(std::string_view text) {
        std::size_t room = Capacity - length_;
        std::size_t count = text.size() < room ? text.size() : room;
        if (count > 0) std::memcpy(chars_.data() + length_, text.data(), count);
        length_ += count;
    }
    void push_back(char c) {
        if (length_ < Capacity) chars_[length_++] = c;
    }
    /// Removes count characters from index on (fewer when the text ends first).
    void erase(std::size_t index, std::size_t count = 1) {
        if (index >= length_) return;
        if (count > length_ - index) count = length_ - index;
        std::memmove(chars_.data() + index, chars_.data() + index + count, length_ - index - count);
        length_ -= count;
    }
    /// Inserts c before index; at full capacity the last character falls off the end.
    void insert(std::size_t index, char c) {
        if (index > length_ || index >= Capacity) return;
        std::size_t kept = length_ < Capacity ? length_ : Capacity - 1;
        std::memmove(chars_.data() + index + 1, chars_.data() + index, kept - index);
        chars_[index] = c;
        length_ = kept + 1;
    }

    friend bool operator==(const BoundedText& a, std::string_view b) { return a.view() == b; }

private:
    std::array<char, Capacity> chars_{};
    std::size_t length_ = 0;
};

/// The ordinary length-prefixed text of at most 255 characters.
using Text = BoundedText<255>;

}  // namespace glypho

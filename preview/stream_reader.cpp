// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/stream_reader.h"

namespace glypho::preview {

// Hands out stream bytes with a bounds check before each read and turns a shortage into a thrown
// StreamError. The error carries a line number that moves only through countLineFeed, so an
// interpreter must call it for each line feed it consumes.
std::string hexByte(int value) {
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

std::string describeByte(int value) {
    std::string text = hexByte(value);
    // 41 becomes "41 'A'", while 07 and the space 20 stay bare hex.
    if (value > 0x20 && value < 0x7F) text += std::string(" '") + char(value) + "'";
    return text;
}

std::uint8_t StreamReader::peek(const std::string& what) const {
    if (atEnd()) fail(position_, "the stream ends inside " + what);
    return bytes_[position_];
}

std::uint8_t StreamReader::next(const std::string& what) {
    const std::uint8_t byte = peek(what);
    ++position_;
    return byte;
}

std::vector<std::uint8_t> StreamReader::take(std::size_t count, const std::string& what) {
    // Comparing with what is left, not adding count to the position, cannot overflow.
    const std::size_t left = bytes_.size() - position_;
    if (left < count)
        fail(position_, "the stream ends inside " + what + ": " + std::to_string(count) +
                            " bytes announced, " + std::to_string(left) + " left");
    std::vector<std::uint8_t> data(bytes_.begin() + position_, bytes_.begin() + position_ + count);
    position_ += count;
    return data;
}

void StreamReader::fail(std::size_t offset, const std::string& message) const {
    throw StreamError{offset, line_, message};
}

// Entries match on the whole text, so a kind that names a byte gets one entry per byte value.
void Warnings::add(const std::string& kind, const StreamReader& in) {
    for (Entry& entry : entries_)
        if (entry.kind == kind) {
            ++entry.count;
            return;
        }
    entries_.push_back({kind, in.offset(), in.line(), 1});
}

}  // namespace glypho::preview

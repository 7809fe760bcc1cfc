// SPDX-License-Identifier: GPL-3.0-or-later
// The host program's memory as glypho reads it: real-mode addresses, and the node of the host's
// line list. The example host program lays its list out with the same record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace glypho {

/// A real-mode address in the host program's memory.
struct HostAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    constexpr bool isNull() const { return segment == 0 && offset == 0; }
    constexpr std::uint32_t linear() const { return std::uint32_t{segment} * 16 + offset; }
    friend constexpr bool operator==(const HostAddress&, const HostAddress&) = default;
};

/// A node of the host program's singly linked list of lines, as it lies in the host's memory:
/// the address of the line's text (a length byte and that many bytes), then the address of the
/// next node; 0:0 ends the list. Each address is its offset, then its segment, as 16-bit words
/// low byte first, so a node takes 8 bytes.
struct LineNode {
    HostAddress text;
    HostAddress next;

    static constexpr std::size_t kSize = 8;
    using Bytes = std::array<std::uint8_t, kSize>;

    static constexpr LineNode fromBytes(const Bytes& bytes) {
        auto word = [&](std::size_t at) {
            return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        };
        return LineNode{HostAddress{word(2), word(0)}, HostAddress{word(6), word(4)}};
    }

    constexpr Bytes toBytes() const {
        Bytes bytes{};
        auto put = [&](std::size_t at, std::uint16_t word) {
            bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
            bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
        };
        put(0, text.offset);
        put(2, text.segment);
        put(4, next.offset);
        put(6, next.segment);
        return bytes;
    }
};

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The host program's memory, read by real-mode linear address to walk its line list.
#pragma once

#include <cstddef>
#include <cstdint>

namespace glypho {

class HostMemory {
public:
    virtual ~HostMemory() = default;
    /// Reads count bytes at a linear address; false when any of them lies outside the image or
    /// there is no image.
    virtual bool read(std::uint32_t address, std::uint8_t* bytes, std::size_t count) = 0;
};

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder benchmarks' input: explode's read callback over the built-in soft font image. It
// needs nothing but the image, so that scripts/bench-explode.sh can build explode_bench.cpp
// with it against an older decoder.
#pragma once

#include <cstdint>
#include <cstring>

#include "output/soft_font.h"

namespace glypho::bench {

/// How far readSoftFontImage has handed out the image; set it to 0 before each decode.
inline std::size_t softFontImageNext = 0;

/// Hands explode the next bytes of the built-in image, as many as it asks for while they last.
inline std::uint16_t readSoftFontImage(std::uint8_t* buffer, std::uint16_t& requested) {
    std::size_t left = kSoftFontImage.size() - softFontImageNext;
    std::size_t n = left < requested ? left : requested;
    std::memcpy(buffer, kSoftFontImage.data() + softFontImageNext, n);
    softFontImageNext += n;
    return static_cast<std::uint16_t>(n);
}

}  // namespace glypho::bench

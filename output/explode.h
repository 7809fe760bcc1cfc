// SPDX-License-Identifier: GPL-3.0-or-later
// The explode decoder: expands data compressed in the PKWARE Data Compression Library's implode
// format (binary literals). It pulls its input through a read callback, pushes the decoded bytes
// in order through a write callback, and uses no memory but the work area that the caller lends
// it. The format is described rule by rule in explode.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace glypho {

/// Hands the decoder up to `requested` compressed bytes in `buffer`; returns how many it
/// delivered, 0 when the input is exhausted. It leaves `requested` unchanged.
using ExplodeRead = std::uint16_t (*)(std::uint8_t* buffer, std::uint16_t& requested);

/// Takes `count` decoded bytes from `buffer`; returns how many it wrote (the decoder does not
/// use the number).
using ExplodeWrite = std::uint16_t (*)(std::uint8_t* buffer, std::uint16_t& count);

/// The memory that the decoder works in, lent by the caller for one call. Its contents mean
/// nothing outside a call.
struct ExplodeWorkArea {
    alignas(8) std::uint8_t bytes[35256];
};

/// How a decode ended.
enum ExplodeResult : std::uint16_t {
    kExplodeOk = 0,              ///< the whole stream up to its end mark was decoded
    kExplodeBadLiteralMode = 1,  ///< first byte not 00 (coded literals are not supported)
    kExplodeBadDictionary = 2,   ///< second byte not 04, 05 or 06
    kExplodeTruncated = 3,       ///< the input ended before the end mark
    kExplodeBadDistance = 4,     ///< a copy reaches back before the first decoded byte
};

/// The number of compressed bytes the decoder asks for at a time.
inline constexpr std::uint16_t kExplodeReadSize = 2048;

/// The largest piece of output handed to the write callback at once: the 4096-byte dictionary.
inline constexpr std::uint16_t kExplodeWriteSize = 4096;

/// Decodes one imploded stream. Returns kExplodeOk when it was decoded up to its end mark; the
/// other results say why not. Bytes decoded before a failure have already been written.
std::uint16_t explode(ExplodeRead read, ExplodeWrite write, ExplodeWorkArea& workArea);

}  // namespace glypho

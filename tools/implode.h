// SPDX-License-Identifier: GPL-3.0-or-later
// The implode encoder of the build: compresses a byte stream in the PKWARE Data Compression
// Library's implode format, binary literals, for glypho's explode decoder. It finds the nearest
// matches through hash chains and chooses the cheapest parse: the format's codes are fixed, so
// the cost of every literal and copy is known exactly and a shortest-path search over the input
// gives the smallest stream.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace glypho::tools {

/// Returns the imploded stream of data: byte 00 (binary literals), byte dictionaryBits (4, 5 or
/// 6 for a dictionary of 1024, 2048 or 4096 bytes), the coded items, the end mark, padding to a
/// whole byte. Any input, empty included, gives a valid stream.
std::vector<std::uint8_t> implode(std::span<const std::uint8_t> data, int dictionaryBits = 6);

}  // namespace glypho::tools

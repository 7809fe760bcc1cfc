// SPDX-License-Identifier: GPL-3.0-or-later
// The 8-bit Vietnamese font encodings, each a table from byte to text: TCVN3 (ABC), VNI and VPS.
// VNI writes most letters as an ASCII base letter followed by a mark byte, which the table turns
// into combining marks; the other two give a precomposed letter per byte.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "text/legacy_decoder.h"

namespace glypho {

/// What each of the 256 bytes stands for, in UTF-8; U+FFFD for a byte the encoding leaves
/// undefined.
using ByteTable = std::array<std::string, 256>;

const ByteTable& tcvn3Table();
const ByteTable& vniTable();
const ByteTable& vpsTable();

class ByteTableDecoder : public LegacyDecoder {
public:
    explicit ByteTableDecoder(const ByteTable& table);
    void decode(std::string_view input, std::string& out) override;
    void finish(std::string&) override {}

private:
    const ByteTable& table_;
    std::array<bool, 256> unchanged_;  // the byte stands for itself: copied in runs
};

}  // namespace glypho

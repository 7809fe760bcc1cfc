// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the host-call address. The input's first 5 bytes make a number and the way it
// is written (decimal or $hexadecimal, sign, leading spaces); the rest is any option text.
// What must hold:
// - a number written in either way reads back as its low 16 bits (its negation for a minus),
//   and a decimal number beyond 32 bits signed, or a digit of the wrong base, reads as 0;
// - SEGMENT:OFFSET gives the two numbers, text without a colon is the offset alone;
// - any text gives some address, and the same one every time.
#include <cstdint>
#include <cstdio>
#include <string>

#include "dialog/host_call.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size < 5) return 0;
    std::uint32_t value = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24;
    std::uint8_t way = data[4];
    bool hexadecimal = way & 1;
    bool negative = way & 2;
    bool plus = !negative && (way & 4);
    std::string written(way >> 5, ' ');
    written += negative ? "-" : plus ? "+" : "";
    char digits[16];
    std::snprintf(digits, sizeof digits, hexadecimal ? "$%X" : "%u", static_cast<unsigned>(value));
    written += digits;
    std::uint16_t expected = static_cast<std::uint16_t>(negative ? 0u - value : value);
    if (!hexadecimal && value > 0x7FFFFFFF) expected = 0;
    require(hostNumber(written) == expected, "a number reads back as its low 16 bits");
    require(hostNumber(written + "G") == 0, "a number with a stray character reads as 0");

    std::string text(inputText(data, size, 5));
    HostAddress address = hostAddressFromArgument(text);
    require(address == hostAddressFromArgument(text), "the same text gives the same address");
    std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        require(address == HostAddress{0, hostNumber(text)}, "text without a colon is the offset");
    } else {
        require(address == HostAddress{hostNumber(text.substr(0, colon)),
                                       hostNumber(text.substr(colon + 1))},
                "SEGMENT:OFFSET gives the two numbers");
    }
    HostAddress both = hostAddressFromArgument(written + ":" + written);
    require(both == HostAddress{expected, expected}, "both halves read as numbers");
    return 0;
}

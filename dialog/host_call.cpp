// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/host_call.h"

#include <limits>

namespace glypho {
namespace {

// Turns a host address argument, two numbers with a colon between them or a single number, into a
// HostAddress of 16-bit values. hostAddressFromArgument splits at the first colon and hostNumber
// reads each piece, decimal or, after $, hexadecimal. It takes its digits from digitValue, which
// gives -1 for a character that is no digit in the base. Malformed numbers are not reported but
// read as 0.
int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
}

}  // namespace

// Takes leading spaces, a sign, $ and digits, in that order. Anything else, a trailing space
// included, makes the whole number 0.
std::uint16_t hostNumber(std::string_view piece) {
    std::size_t i = 0;
    while (i < piece.size() && piece[i] == ' ') ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
        negative = piece[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < piece.size() && piece[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == piece.size()) return 0;
    // Decimal numbers are signed 32-bit values; hexadecimal ones may use all 32 bits, so
    // $FFFFFFFF is -1.
    const std::uint64_t limit = base == 10 ? std::numeric_limits<std::int32_t>::max()
                                           : std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (; i < piece.size(); ++i) {
        int digit = digitValue(piece[i], base);
        if (digit < 0) return 0;
        // Cannot overflow: value is within 32 bits before each step and the sum is done in 64.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit) return 0;
    }
    auto low = static_cast<std::uint32_t>(value);
    // Unsigned subtraction wraps, so -1 becomes 0xFFFFFFFF and is returned as 0xFFFF.
    if (negative) low = 0u - low;
    // Larger numbers keep their low 16 bits: 65537 gives 1.
    return static_cast<std::uint16_t>(low & 0xFFFF);
}

// Without a colon the first member is 0. A second colon stays in the second piece and spoils it:
// "1:2:3" gives 1 and 0.
HostAddress hostAddressFromArgument(std::string_view argument) {
    std::size_t colon = argument.find(':');
    if (colon == std::string_view::npos) return HostAddress{0, hostNumber(argument)};
    return HostAddress{hostNumber(argument.substr(0, colon)),
                       hostNumber(argument.substr(colon + 1))};
}

}  // namespace glypho

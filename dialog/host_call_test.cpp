// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/host_call.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Feeds tables of texts to the two parsing functions and compares the 16-bit results: first single
// numbers through hostNumber, then whole SEGMENT:OFFSET arguments through hostAddressFromArgument.
TEST(HostCallTest, NumberConversion) {
    struct Case {
        std::string_view piece;
        std::uint16_t expected;
    };
    // The result is the low half of the number: 65537 is 0x10001 and gives 1, $12345 gives 0x2345,
    // and -$10 wraps to 0xFFF0. A stray character, even a trailing space, makes the whole piece 0.
    const Case cases[] = {
        {"291", 0x0123},
        {"$123", 0x0123},
        {"$a000", 0xA000},
        {"40960", 0xA000},
        {"0", 0},
        {"  16", 16},
        {"+16", 16},
        {"-1", 0xFFFF},
        {"-$10", 0xFFF0},
        {"65536", 0},
        {"65537", 1},
        {"$12345", 0x2345},
        {"2147483647", 0xFFFF},
        {"2147483648", 0},
        {"$FFFFFFFF", 0xFFFF},
        {"$100000000", 0},
        {"", 0},
        {"-", 0},
        {"$", 0},
        {"X", 0},
        {"12X", 0},
        {"16 ", 0},
        {"1 6", 0},
        {"$G", 0},
        {"+-1", 0},
        {"99999999999999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(hostNumber(c.piece), c.expected) << c.piece;
}

TEST(HostCallTest, ArgumentSplitsAtTheFirstColon) {
    struct Case {
        std::string_view argument;
        std::uint16_t segment, offset;
    };
    // In "1:2:3" the offset piece is "2:3", which is no number, so the offset is 0 while the
    // segment 1 stands.
    const Case cases[] = {
        {"291:16", 0x0123, 0x0010},
        {"$123:$10", 0x0123, 0x0010},
        {"100", 0, 100},
        {"X:Y", 0, 0},
        {":5", 0, 5},
        {"5:", 5, 0},
        {"1:2:3", 1, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        HostAddress address = hostAddressFromArgument(c.argument);
        EXPECT_EQ(address.segment, c.segment) << c.argument;
        EXPECT_EQ(address.offset, c.offset) << c.argument;
    }
}

}  // namespace
}  // namespace glypho

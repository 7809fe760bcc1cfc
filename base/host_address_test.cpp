// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/host_address.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// A node whose text lies at 0123:0010 and whose successor lies at 0100:0008: offset, then
// segment, each low byte first.
TEST(LineNode, IsTheTextAddressThenTheNextAddressEachOffsetFirst) {
    const LineNode::Bytes bytes{0x10, 0x00, 0x23, 0x01, 0x08, 0x00, 0x00, 0x01};
    LineNode node = LineNode::fromBytes(bytes);
    EXPECT_EQ(node.text, (HostAddress{0x0123, 0x0010}));
    EXPECT_EQ(node.next, (HostAddress{0x0100, 0x0008}));
    EXPECT_EQ(node.toBytes(), bytes);
    EXPECT_EQ(node.text.linear(), 0x1240u);
}

}  // namespace
}  // namespace glypho

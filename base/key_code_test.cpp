// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/key_code.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Pins the dialog's key codes to literal numbers, each the scan code plus 128: Up is 72 + 128 =
// 200.
TEST(KeyCode, KeysWithoutACharacterAreTheirScanCodeWithBit7Set) {
    EXPECT_EQ(kKeyUp, 200);
    EXPECT_EQ(kKeyLeft, 203);
    EXPECT_EQ(kKeyRight, 205);
    EXPECT_EQ(kKeyDown, 208);
    EXPECT_EQ(kKeyF10, 196);
    EXPECT_EQ(kKeyDel, 211);
}

}  // namespace
}  // namespace glypho

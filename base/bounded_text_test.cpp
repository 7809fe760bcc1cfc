// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/bounded_text.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// An empty view may carry no data pointer at all (a short settings record gives one); copying
// from it must not hand memcpy a null source, which the sanitizer build reports.
TEST(BoundedText, EmptyViewsWithoutDataAreAssignedAndAppended) {
    BoundedText<8> text("ABC");
    text.assign(std::string_view());
    EXPECT_EQ(text, "");
    EXPECT_EQ(text[0], 'A');  // storage past the length keeps what it held
    text.append(std::string_view());
    EXPECT_EQ(text, "");
    text.append("0123456789");
    EXPECT_EQ(text, "01234567");
}

}  // namespace
}  // namespace glypho

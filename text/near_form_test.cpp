// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/near_form.h"

#include <gtest/gtest.h>

#include "testing/viscii_text.h"
#include "text/viscii_converter.h"

namespace glypho {
namespace {

// Checks near forms in two ways: whole texts go through VisciiConverter and are compared as VISCII
// bytes along with its two counters, then nearForm is called directly with a narrower idea of what
// is printable. The counters tell a character that found a near form from one that became "?".
struct NearCase {
    std::string_view utf8;
    std::string_view printed;  // in UTF-8, all of it in VISCII
    // Counts characters of the input, not of the output: the one ellipsis that prints as three
    // full stops adds 1.
    std::uint64_t approximated;
    std::uint64_t replaced;
};

const NearCase kNearCases[] = {
    {"a—b–c−d‐e", "a-b-c-d-e", 4, 0},
    {"“Chào” ‘em’ «oui» „ja“", "\"Chào\" 'em' \"oui\" \"ja\"", 8, 0},
    {"Đợi đã…", "Đợi đã...", 1, 0},
    {"1\u00A0000\u2009km\u202Fx", "1 000 km x", 3, 0},
    {"• một ● hai", "* một * hai", 2, 0},
    {"garçon niño Ölfass Łódź straße Æsir Øre", "garcon nino Olfass Lódz strasse AEsir Ore", 8, 0},
    {"50.000₫, 5 €", "50.000đ, 5 EUR", 2, 0},
    {"ﬁx ² ½ Ａ", "fix 2 1/2 A", 4, 0},
    {"Việt é", "Việt é", 0, 0},
    {"中文 ☃", "?? ?", 0, 3},
};

TEST(NearForm, CharactersVisciiLacksPrintAsTheNearestItHas) {
    for (const NearCase& c : kNearCases) {
        auto converter = VisciiConverter::open("UTF-8");
        ASSERT_NE(converter, nullptr);
        std::string out;
        converter->convert(c.utf8, out);
        converter->finish(out);
        EXPECT_EQ(out, testing::visciiOf(c.printed)) << c.utf8;
        EXPECT_EQ(converter->approximated(), c.approximated) << c.utf8;
        EXPECT_EQ(converter->replaced(), c.replaced) << c.utf8;
    }
}

TEST(NearForm, NothingThatThePrinterCannotPrint) {
    auto onlyAscii = [](std::int32_t code) { return code < 0x80; };
    // A character in nearForm's own list gets that form or nothing: once đ is refused, utf8proc is
    // not tried.
    EXPECT_EQ(nearForm(0x20AB, onlyAscii), std::vector<std::int32_t>{});  // đ is not ASCII
    // The em dash is not in that list, so this goes through utf8proc's lumping.
    EXPECT_EQ(nearForm(0x2014, onlyAscii), std::vector<std::int32_t>{'-'});
}

}  // namespace
}  // namespace glypho

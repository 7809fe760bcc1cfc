// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/code_page_437.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Checks the mapping between code page 437 and Unicode in both directions, first on chosen glyphs
// and then by a round trip over the character codes.
TEST(CodePage437Test, GlyphsOfTheDialog) {
    struct Case {
        std::uint8_t character;
        char32_t unicode;
    };
    const Case cases[] = {
        {0, U' '},        {'A', U'A'},      {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},
        {27, U'\u2190'},  {127, U'\u2302'}, {175, U'\u00BB'}, {176, U'\u2591'}, {179, U'\u2502'},
        {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'}, {191, U'\u2510'}, {192, U'\u2514'},
        {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'}, {217, U'\u2518'},
        {218, U'\u250C'}, {224, U'\u03B1'}, {255, U'\u00A0'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unicodeOfCodePage437(c.character), c.unicode) << int(c.character);
}

TEST(CodePage437Test, EveryGlyphButTheBlankLeadsBack) {
    // Code 0 is left out because it shows as a space, which leads back to 32. Code 255 can take
    // part, since it maps to the no-break space instead.
    for (int c = 1; c < 256; ++c) {
        EXPECT_EQ(codePage437OfUnicode(unicodeOfCodePage437(static_cast<std::uint8_t>(c))), c);
    }
    EXPECT_EQ(codePage437OfUnicode(U'\u20AC'), -1);  // the euro sign has no PC glyph
}

}  // namespace
}  // namespace glypho

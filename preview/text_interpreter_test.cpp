// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/text_interpreter.h"

#include <gtest/gtest.h>

#include "testing/preview_streams.h"

namespace glypho::preview {
namespace {

using namespace testing;

// Characters stand in 1/10 inch cells (30 dots) from 75 dots in, on the laser page's baselines
// (row 188, then every 50 dots); VISCII codes come out as their Unicode characters, the VISCII
// letters among the control codes included.
TEST(TextStream, PlacesVisciiCharactersInTenCharactersPerInch) {
    KeptPages kept;
    EXPECT_EQ(interpretText(stream("A\x02 b" + HT + "c" + CRLF + "\xE0" + FF + "d" + CRLF),
                            Paper::Letter, kept.sink()),
              2);
    ASSERT_EQ(kept.pages.size(), 2u);
    const std::vector<PlacedCharacter> first = {
        {75, 188, "A"},
        {105, 188, "\xE1\xBA\xB2"},  // 02: capital A with breve and hook above
        {165, 188, "b"},
        {315, 188, "c"},        // the tab stop of column 8
        {75, 238, "\xC3\xA0"},  // E0: small a with grave
    };
    EXPECT_EQ(kept.pages[0].characters, first);
    EXPECT_EQ(kept.pages[1].characters, (std::vector<PlacedCharacter>{{75, 188, "d"}}));
}

// A line of 100,000 characters (or tabs) without a line end keeps what lies on the paper: a
// letter page is 2550 dots wide, its 83rd column begins 75 + 82 x 30 dots in.
TEST(TextStream, ALineLongerThanThePaperKeepsWhatLiesOnIt) {
    for (const std::string& run : {std::string(100000, 'x'), "x" + std::string(100000, '\t')}) {
        KeptPages kept;
        EXPECT_EQ(interpretText(stream(run + "y" + CRLF + "z"), Paper::Letter, kept.sink()), 1);
        ASSERT_EQ(kept.pages.size(), 1u);
        const std::vector<PlacedCharacter>& characters = kept.pages[0].characters;
        ASSERT_LE(characters.size(), 84u);
        EXPECT_EQ(characters.back(), (PlacedCharacter{75, 238, "z"}));
        EXPECT_LE(characters[characters.size() - 2].x, 2550);
    }
}

TEST(TextStream, ALineFeedPastTheLastLineEjectsThePage) {
    KeptPages kept;
    std::string text = "x";
    for (int i = 0; i < 60; ++i) text += CRLF;
    EXPECT_EQ(interpretText(stream(text + "y"), Paper::Letter, kept.sink()), 2);
    kept.pages.clear();
    EXPECT_EQ(interpretText(stream(text + "y"), Paper::A4, kept.sink()), 1);
    ASSERT_EQ(kept.pages.size(), 1u);
    EXPECT_EQ(kept.pages[0].characters.back(), (PlacedCharacter{71, 188 + 60 * 50, "y"}));
}

TEST(TextStream, OtherControlCodesAreRejectedWithTheirOffset) {
    KeptPages kept;
    try {
        interpretText(stream("ab" + CRLF +
                             "c\x1B"
                             "E"),
                      Paper::Letter, kept.sink());
        ADD_FAILURE() << "accepted ESC";
    } catch (const StreamError& error) {
        EXPECT_EQ(error.offset, 5u);
        EXPECT_EQ(error.line, 2);
        EXPECT_EQ(error.message, "control code 1B is not plain text; give -f for a printer stream");
    }
}

}  // namespace
}  // namespace glypho::preview

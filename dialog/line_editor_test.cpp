// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/line_editor.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"
#include "testing/fakes.h"
#include "testing/screen_attributes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Runs editLine on a virtual screen with keys queued in advance, then checks the text, the last
// key and the cells. Each script closes with a key that ends editing, because editLine does not
// return before one arrives. Two views of the screen are compared: screen.shownAt gives the cells
// as they stood at the last key wait, with the cursor cell visible, while textScreen() and
// screenText give the resting field drawn after the loop.
constexpr std::uint8_t kShadeBlock = 176;

// Padded to the 18 cells of the field, as the dialog pads a device name before editing.
const std::string kPrnField = "PRN" + std::string(15, ' ');

class LineEditorTest : public ::testing::Test {
protected:
    /// Edits text in the dialog's device field with the scripted keys.
    std::string edit(std::string_view text, std::initializer_list<KeyCode> keys) {
        std::string edited(text);
        screen.press(keys);
        editLine(edited, 18, 36, 6);
        // A key left over means editing ended earlier than the script intended.
        EXPECT_TRUE(screen.keys.empty());
        return edited;
    }
    FakeRun run;
    VirtualScreen screen;
};

// Editing starts in overwrite mode: L, P and T replace P, R and N, the 1 replaces a padding space,
// and the remaining padding is cleaned away on return.
TEST_F(LineEditorTest, OverwritingPrnWithLpt1) {
    std::string text(kPrnField);
    screen.type("LPT1");
    screen.press({kKeyEnter});
    editLine(text, 18, 36, 6);
    EXPECT_EQ(text, "LPT1");
    EXPECT_EQ(settings.lastKey, kKeyEnter);
    EXPECT_EQ(screenText(6, 36, 53), "LPT1" + std::string(14, ' '));
    for (int column = 36; column <= 53; ++column) {
        EXPECT_EQ(textScreen().cell(column, 6).attribute, kWhiteOnBlack) << column;
    }
    EXPECT_EQ(textScreen().attribute(), kWhiteOnBlack);
}

TEST_F(LineEditorTest, OnEntryTheTextIsWhiteOnBlueWithABlinkingCursorCell) {
    std::string text(kPrnField);
    // Esc as the sole key gives a single wait, so the recorded screen is the one drawn on entry.
    screen.press({kKeyEsc});
    editLine(text, 18, 36, 6);
    EXPECT_EQ(screen.shownAt(36, 6), (ScreenCell{'P', kBlinkingWhiteOnBlue}));
    EXPECT_EQ(screen.shownAt(37, 6), (ScreenCell{'R', kWhiteOnBlue}));
    EXPECT_EQ(screen.shownAt(38, 6), (ScreenCell{'N', kWhiteOnBlue}));
    EXPECT_EQ(screen.shownAt(53, 6), (ScreenCell{' ', kWhiteOnBlue}));
    EXPECT_EQ(screen.shownAt(54, 6).character, ' ');
}

TEST_F(LineEditorTest, CursorCellGlyphAndColours) {
    std::string text("A B");
    // Ins turns the cursor red, and End moves it to cell 4 of the three-letter text, which is
    // column 36 + 4 - 1 = 39.
    screen.press({kKeyRight, kKeyIns, kKeyEnd, kKeyEsc});
    editLine(text, 18, 36, 6);
    // Only the last wait is on record: insert mode, cursor past the end.
    EXPECT_EQ(screen.shownAt(39, 6), (ScreenCell{kShadeBlock, kBlinkingWhiteOnRed}));

    std::string spaced("A B");
    // Right puts the cursor on the space in cell 2, column 37, which is drawn as the shade block
    // so that it can be seen.
    screen.press({kKeyRight, kKeyEsc});
    editLine(spaced, 18, 36, 6);
    EXPECT_EQ(screen.shownAt(37, 6), (ScreenCell{kShadeBlock, kBlinkingWhiteOnBlue}));
    // The field was wiped in the cursor's colours before the previous key was acted on.
    EXPECT_EQ(screen.shownAt(40, 6), (ScreenCell{' ', kBlinkingWhiteOnBlue}));
}

TEST_F(LineEditorTest, EditingKeys) {
    const std::string full(18, 'F');
    struct Case {
        std::string text;
        std::initializer_list<KeyCode> keys;
        std::string expected;
    };
    // In the first case LPT replaces PRN, Right skips one padding space, a space is typed over the
    // next and 2 follows: "LPT  2", whose double space is then reduced to one. In the last case A
    // to Q fill 17 cells, and R, S and T overwrite one another in cell 18.
    const Case cases[] = {
        {kPrnField, {'L', 'P', 'T', kKeyRight, ' ', '2', kKeyEnter}, "LPT 2"},
        {"LPT1", {kKeyEnd, kKeyBackspace, '3', kKeyEnter}, "LPT3"},
        {"LPT1", {kKeyIns, 'X', 'Y', kKeyEnter}, "XYLPT1"},
        {"LPT1", {kKeyIns, kKeyIns, 'X', kKeyEnter}, "XPT1"},
        {"LPT1", {kKeyDel, kKeyDel, kKeyEnter}, "T1"},
        {"LPT1", {kKeyEnd, kKeyDel, kKeyEnter}, "LPT1"},  // Del past the end changes nothing
        {"LPT1", {kKeyRight, kKeyRight, kKeyHome, 'M', kKeyEnter}, "MPT1"},
        {"AB", {kKeyRight, kKeyRight, kKeyRight, kKeyRight, 'C', kKeyEnter}, "ABC"},
        {"AB", {kKeyRight, kKeyLeft, 'X', kKeyEnter}, "XB"},
        {"", {'a', 'b', kKeyEnter}, "AB"},             // key codes are upper-cased
        {"A", {0x7F, 0x80, 0xB0, 1, kKeyEnter}, "A"},  // not accepted: ignored
        // Insert mode in a full field drops the character yet moves the cursor on.
        {full, {kKeyIns, 'X', 'Y', kKeyDel, kKeyEnter}, std::string(17, 'F')},
        // End on a full field is its last cell; Right stops there.
        {full, {kKeyEnd, 'E', kKeyRight, 'Z', kKeyEnter}, std::string(17, 'F') + "Z"},
        // Typing in the last cell keeps the cursor there.
        {"",
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J',      'K',
          'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', kKeyEnter},
         "ABCDEFGHIJKLMNOPQT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(edit(c.text, c.keys), c.expected) << c.text;
    }
}

TEST_F(LineEditorTest, EndingKeysKeepTheChanges) {
    const KeyCode endings[] = {kKeyTab, kKeyEnter, kKeyEsc, kKeyF1, kKeyF10, kKeyUp, kKeyDown};
    for (KeyCode ending : endings) {
        // End goes to cell 5, past the four letters, so the 2 is appended before the ending key
        // arrives.
        EXPECT_EQ(edit("LPT1", {kKeyEnd, '2', ending}), "LPT12") << int(ending);
        EXPECT_EQ(settings.lastKey, ending);
    }
    EXPECT_EQ(edit("LPT1", {kKeyBackspace}), "LPT1");
    EXPECT_EQ(settings.lastKey, kKeyBackspace);
    // The first Left returns to cell 1 and the second, having nowhere to go, ends editing.
    EXPECT_EQ(edit("LPT1", {kKeyRight, kKeyLeft, kKeyLeft}), "LPT1");
    EXPECT_EQ(settings.lastKey, kKeyLeft);
    // PgUp and Ins-less extended keys are read and ignored.
    screen.pressRaw(kExtendedKey + 73);
    EXPECT_EQ(edit("A", {kKeyEnter}), "A");
}

TEST_F(LineEditorTest, SpacesAreCleanedUp) {
    EXPECT_EQ(edit("  A   B  ", {kKeyEnter}), "A B");
    EXPECT_EQ(edit("A B", {kKeyEnter}), "A B");
    EXPECT_EQ(edit("   ", {kKeyEnter}), "");
}

TEST_F(LineEditorTest, AnErasedTextIsShownAsUnderscores) {
    std::string text("PRN");
    // The cursor stays in cell 1 while the rest of the text shifts left, so three Dels empty it.
    screen.press({kKeyDel, kKeyDel, kKeyDel, kKeyEnter});
    editLine(text, 18, 36, 6);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(screenText(6, 36, 53), std::string(18, '_'));
    EXPECT_EQ(textScreen().cell(53, 6).attribute, kWhiteOnBlack);
}

// End stops at cell 18, so X replaces the 18th of 30 letters and the 12 beyond the field are kept.
// Columns 54 to 60, right of the field, stay blank.
TEST_F(LineEditorTest, ALongerTextIsEditedButDrawnOnlyInTheField) {
    std::string text(std::string(30, 'L'));
    screen.press({kKeyEnd, 'X', kKeyEnter});
    editLine(text, 18, 36, 6);
    EXPECT_EQ(text, std::string(17, 'L') + "X" + std::string(12, 'L'));
    EXPECT_EQ(screenText(6, 54, 60), std::string(7, ' '));
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/text_screen.h"

#include <gtest/gtest.h>

#include "platform/interrupt.h"
#include "testing/fakes.h"
#include "testing/screen_attributes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Checks the cell model directly through a TextScreen that runs on a virtual screen, which
// supplies keys and records bells and shows. The tests cover attributes, cursor moves, control
// bytes, wrapping, scrolling, key reads and breaks. The members are initialised in declaration
// order, so the reference is taken only once the virtual screen exists; it must stay the last of
// the three.
class TextScreenTest : public ::testing::Test {
protected:
    FakeRun run;
    VirtualScreen screen;
    TextScreen& dialogScreen = textScreen();
};

TEST_F(TextScreenTest, ColourSettersKeepTheOtherHalfOfTheAttribute) {
    dialogScreen.setForeground(15);
    EXPECT_EQ(dialogScreen.attribute(), kWhiteOnBlack);
    // Only the low three bits count, so 9 becomes background 1. Foreground 143 is 128 + 15, white
    // with blink.
    dialogScreen.setBackground(9);
    dialogScreen.setForeground(143);
    EXPECT_EQ(dialogScreen.attribute(), kBlinkingWhiteOnBlue);
    dialogScreen.setBackground(4);
    EXPECT_EQ(dialogScreen.attribute(), kBlinkingWhiteOnRed);
    dialogScreen.setForeground(11);  // a plain foreground switches blink off
    EXPECT_EQ(dialogScreen.attribute(), 0x4B);
    dialogScreen.setForeground(139);  // any of bits 4-7 means blink with the low four bits
    EXPECT_EQ(dialogScreen.attribute(), 0xCB);
    dialogScreen.setForeground(0x40 | 2);
    // Bit 6 of the colour only requests blink. The 0x40 in the result is the red background, and
    // 0x80 + 0x40 + 2 = 0xC2.
    EXPECT_EQ(dialogScreen.attribute(), 0xC2);
}

TEST_F(TextScreenTest, ClearFillsWithSpacesInTheCurrentAttributeAndHomesTheCursor) {
    dialogScreen.moveCursorTo(10, 10);
    dialogScreen.setBackground(1);
    dialogScreen.setForeground(14);
    dialogScreen.clear();
    // The four corners stand for the whole screen; 0x1E is background 1 with foreground 14.
    for (int row : {1, 25}) {
        for (int column : {1, 80}) {
            EXPECT_EQ(dialogScreen.cell(column, row), (ScreenCell{' ', 0x1E}));
        }
    }
    EXPECT_EQ(dialogScreen.cursorColumn(), 1);
    EXPECT_EQ(dialogScreen.cursorRow(), 1);
}

TEST_F(TextScreenTest, MoveOutsideTheScreenLeavesTheCursor) {
    dialogScreen.moveCursorTo(5, 6);
    // Each pair is one step past a different edge. The cursor must stay at (5,6) rather than be
    // clamped to the nearest cell.
    for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
        dialogScreen.moveCursorTo(column, row);
        EXPECT_EQ(dialogScreen.cursorColumn(), 5);
        EXPECT_EQ(dialogScreen.cursorRow(), 6);
    }
}

TEST_F(TextScreenTest, PutTextActsOnBellBackspaceLineFeedAndCarriageReturn) {
    dialogScreen.moveCursorTo(3, 2);
    // B goes to column 4, the backspace returns there and C replaces it. The bell takes no cell,
    // so the cursor ends at column 5.
    dialogScreen.putText("AB\bC\x07");
    EXPECT_EQ(screenText(2, 3, 4), "AC");
    EXPECT_EQ(screen.bells, 1);
    // The line feed keeps column 5, which puts D at (5,3); only the carriage return leads back to
    // column 1 for E.
    dialogScreen.putText("\nD\rE");
    EXPECT_EQ(dialogScreen.cell(5, 3).character, 'D');
    EXPECT_EQ(dialogScreen.cell(1, 3).character, 'E');
    dialogScreen.moveCursorTo(1, 4);
    dialogScreen.putText("\b\bX");  // never left of column 1
    EXPECT_EQ(dialogScreen.cell(1, 4).character, 'X');
}

TEST_F(TextScreenTest, OtherControlBytesAreGlyphs) {
    dialogScreen.moveCursorTo(1, 1);
    // The length is given because the first byte is NUL, which would otherwise end the string at
    // once.
    dialogScreen.putText(std::string_view("\x00\x01\x06\x18\x1B\xB0\xFF", 7));
    EXPECT_EQ(screenText(1, 1, 7), std::string("\x00\x01\x06\x18\x1B\xB0\xFF", 7));
    EXPECT_EQ(dialogScreen.cursorColumn(), 8);
}

TEST_F(TextScreenTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    dialogScreen.moveCursorTo(79, 1);
    // A and B fill columns 79 and 80, and C opens row 2.
    dialogScreen.putText("ABC");
    EXPECT_EQ(screenText(1, 79, 80), "AB");
    EXPECT_EQ(dialogScreen.cell(1, 2).character, 'C');

    dialogScreen.moveCursorTo(1, 25);
    dialogScreen.putText("top?");
    dialogScreen.moveCursorTo(80, 25);
    dialogScreen.putChar('Z');  // the last cell: the screen scrolls up one line
    EXPECT_EQ(screenText(24, 1, 4), "top?");
    EXPECT_EQ(dialogScreen.cell(80, 24).character, 'Z');
    EXPECT_EQ(screenText(25, 1, 80), std::string(80, ' '));
    // This is the C from the wrap above, which shows that the whole screen moved and not just the
    // bottom rows.
    EXPECT_EQ(dialogScreen.cell(1, 1).character, 'C');  // row 2 moved to row 1
    EXPECT_EQ(dialogScreen.cursorColumn(), 1);
    EXPECT_EQ(dialogScreen.cursorRow(), 25);
}

TEST_F(TextScreenTest, PutCellInPlaceAtTheLastCellNeitherMovesNorScrolls) {
    dialogScreen.moveCursorTo(1, 25);
    // A scroll would carry this word to row 24, so finding it in row 25 later shows that none took
    // place.
    dialogScreen.putText("keep");
    dialogScreen.setForeground(12);
    dialogScreen.moveCursorTo(80, 25);
    dialogScreen.putCellInPlace('Q');
    EXPECT_EQ(dialogScreen.cell(80, 25), (ScreenCell{'Q', 0x0C}));
    EXPECT_EQ(screenText(25, 1, 4), "keep");
    EXPECT_EQ(dialogScreen.cursorColumn(), 80);
    EXPECT_EQ(dialogScreen.cursorRow(), 25);
}

TEST_F(TextScreenTest, ExtendedKeyGivesZeroThenItsScanCodeWithoutWaiting) {
    screen.pressRaw(kExtendedKey + 72);
    EXPECT_EQ(dialogScreen.readRawKey(), 0);
    EXPECT_EQ(dialogScreen.readRawKey(), 72);
    // One press served both reads: the 72 came from the pending scan code, not from a second key.
    EXPECT_TRUE(screen.keys.empty());
}

TEST_F(TextScreenTest, TheModelIsShownBeforeEveryKeyWait) {
    dialogScreen.putText("hi");
    screen.type("x");
    dialogScreen.readRawKey();
    // Writing alone shows nothing; the single show comes from the key wait.
    EXPECT_EQ(screen.shows, 1);
    EXPECT_EQ(screen.shownAt(1, 1).character, 'h');
}

// What the screen text held when the terminal was restored.
std::string* screenTextAtRestore = nullptr;
std::string textAtRestore;
// Takes no arguments, so it reaches the console text through the pointer above. The copy freezes
// what had been written when the cleanup ran.
void recordRestore() {
    textAtRestore = screenTextAtRestore == nullptr ? "no console" : *screenTextAtRestore;
}

TEST_F(TextScreenTest, BreakRestoresTheTerminalThenWritesCaretCToTheScreenText) {
    screenTextAtRestore = &run.console.text;
    struct {
        const char* what;
        void (*arrive)(VirtualScreen&);
        void (*use)(TextScreen&);
    } cases[] = {
        {"while waiting for a key", [](VirtualScreen& s) { s.pressBreak(); },
         [](TextScreen& c) { c.readRawKey(); }},
        {"pending at the next write", [](VirtualScreen&) { setBreakRequested(true); },
         [](TextScreen& c) { c.putText("never"); }},
    };
    for (const auto& c : cases) {
        run.console.text.clear();
        // This marker differs from the empty text expected below, so a cleanup that never ran
        // cannot pass for one that ran before the caret was written.
        textAtRestore = "not restored";
        addRunCleanup(recordRestore);
        c.arrive(screen);
        EXPECT_EQ(endStatusOf([&] { c.use(dialogScreen); }), 255) << c.what;
        EXPECT_EQ(textAtRestore, "") << c.what;
        EXPECT_EQ(run.console.text, "^C\r\n") << c.what;
        // The text would have started at (1,1), so blanks there show that the break is acted on
        // before the first byte.
        EXPECT_EQ(screenText(1, 1, 2), "  ") << c.what;  // nothing drawn into the dialog
        EXPECT_FALSE(breakRequested()) << c.what;
    }
    // The pointer refers to a member of this fixture, which is gone after the test.
    screenTextAtRestore = nullptr;
}

}  // namespace
}  // namespace glypho

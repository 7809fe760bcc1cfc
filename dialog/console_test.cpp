// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/console.h"

#include <gtest/gtest.h>

#include "platform/interrupt.h"
#include "testing/fakes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Checks the Console on a virtual screen: colours, cursor moves, control bytes, wrapping,
// scrolling, key reads and breaks. Results are read from the model through cell, cursorColumn and
// cursorRow, while the virtual screen supplies queued keys and records bells and shown pictures.
// In the attributes below the low four bits are the foreground, the next three the background, and
// the top bit is blink.
constexpr TextAttribute kWhiteOnBlack = 0x0F;
constexpr TextAttribute kBlinkingWhiteOnBlue = 0x9F;
constexpr TextAttribute kBlinkingWhiteOnRed = 0xCF;

class ConsoleTest : public ::testing::Test {
protected:
    FakeRun run;
    VirtualScreen screen;
    // Bound last, once screen is in place, so that it refers to the console that uses this screen.
    Console& con = console();
};

TEST_F(ConsoleTest, ColourSettersKeepTheOtherHalfOfTheAttribute) {
    con.setForeground(15);
    EXPECT_EQ(con.attribute(), kWhiteOnBlack);
    // Only the low three bits of 9 count, so the background is 1; with foreground 143 (0x8F) that
    // makes 0x9F.
    con.setBackground(9);
    con.setForeground(143);
    EXPECT_EQ(con.attribute(), kBlinkingWhiteOnBlue);
    con.setBackground(4);
    EXPECT_EQ(con.attribute(), kBlinkingWhiteOnRed);
    con.setForeground(11);  // a plain foreground switches blink off
    EXPECT_EQ(con.attribute(), 0x4B);
    con.setForeground(139);  // any of bits 4-7 means blink with the low four bits
    EXPECT_EQ(con.attribute(), 0xCB);
    // Bit 6 of the colour is not copied into the attribute but turns into blink: background 4,
    // colour 2 and blink make 0xC2.
    con.setForeground(0x40 | 2);
    EXPECT_EQ(con.attribute(), 0xC2);
}

TEST_F(ConsoleTest, ClearFillsWithSpacesInTheCurrentAttributeAndHomesTheCursor) {
    con.moveCursorTo(10, 10);
    con.setBackground(1);
    con.setForeground(14);
    con.clear();
    // The four corners catch a fill that stops short; 0x1E is background 1 with foreground 14.
    for (int row : {1, 25}) {
        for (int column : {1, 80}) {
            EXPECT_EQ(con.cell(column, row), (ScreenCell{' ', 0x1E}));
        }
    }
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorRow(), 1);
}

TEST_F(ConsoleTest, MoveOutsideTheScreenLeavesTheCursor) {
    con.moveCursorTo(5, 6);
    // Each position is one step beyond one edge of the 80 by 25 screen.
    for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
        con.moveCursorTo(column, row);
        EXPECT_EQ(con.cursorColumn(), 5);
        EXPECT_EQ(con.cursorRow(), 6);
    }
}

TEST_F(ConsoleTest, PutTextActsOnBellBackspaceLineFeedAndCarriageReturn) {
    con.moveCursorTo(3, 2);
    // A goes to column 3 and B to column 4; backspace returns to 4, where C replaces B. The bell
    // moves nothing, so the cursor ends in column 5.
    con.putText("AB\bC\x07");
    EXPECT_EQ(screenText(2, 3, 4), "AC");
    EXPECT_EQ(screen.bells, 1);
    // The line feed keeps column 5, so D lands there in row 3; the carriage return then puts E in
    // column 1 of the same row.
    con.putText("\nD\rE");
    EXPECT_EQ(con.cell(5, 3).character, 'D');
    EXPECT_EQ(con.cell(1, 3).character, 'E');
    con.moveCursorTo(1, 4);
    con.putText("\b\bX");  // never left of column 1
    EXPECT_EQ(con.cell(1, 4).character, 'X');
}

TEST_F(ConsoleTest, OtherControlBytesAreGlyphs) {
    con.moveCursorTo(1, 1);
    // The length is given because the text starts with a zero byte, which would end a plain C
    // string.
    con.putText(std::string_view("\x00\x01\x06\x18\x1B\xB0\xFF", 7));
    EXPECT_EQ(screenText(1, 1, 7), std::string("\x00\x01\x06\x18\x1B\xB0\xFF", 7));
    EXPECT_EQ(con.cursorColumn(), 8);
}

TEST_F(ConsoleTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    con.moveCursorTo(79, 1);
    // A and B fill columns 79 and 80, and C wraps to the start of row 2.
    con.putText("ABC");
    EXPECT_EQ(screenText(1, 79, 80), "AB");
    EXPECT_EQ(con.cell(1, 2).character, 'C');

    con.moveCursorTo(1, 25);
    con.putText("top?");
    con.moveCursorTo(80, 25);
    con.putChar('Z');  // the last cell: the screen scrolls up one line
    EXPECT_EQ(screenText(24, 1, 4), "top?");
    EXPECT_EQ(con.cell(80, 24).character, 'Z');
    EXPECT_EQ(screenText(25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(con.cell(1, 1).character, 'C');  // row 2 moved to row 1
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorRow(), 25);
}

// The counterpart of putChar in the test above, which scrolls at this same cell.
TEST_F(ConsoleTest, PutCellInPlaceAtTheLastCellNeitherMovesNorScrolls) {
    con.moveCursorTo(1, 25);
    con.putText("keep");
    con.setForeground(12);
    con.moveCursorTo(80, 25);
    con.putCellInPlace('Q');
    EXPECT_EQ(con.cell(80, 25), (ScreenCell{'Q', 0x0C}));
    EXPECT_EQ(screenText(25, 1, 4), "keep");
    EXPECT_EQ(con.cursorColumn(), 80);
    EXPECT_EQ(con.cursorRow(), 25);
}

TEST_F(ConsoleTest, ExtendedKeyGivesZeroThenItsScanCodeWithoutWaiting) {
    // One key press feeds both reads: the second takes the stored scan code and leaves the queue
    // untouched.
    screen.pressRaw(kExtendedKey + 72);
    EXPECT_EQ(con.readRawKey(), 0);
    EXPECT_EQ(con.readRawKey(), 72);
    EXPECT_TRUE(screen.keys.empty());
}

TEST_F(ConsoleTest, TheModelIsShownBeforeEveryKeyWait) {
    con.putText("hi");
    screen.type("x");
    con.readRawKey();
    // Writing the text showed nothing by itself, so the one picture comes from the key read.
    EXPECT_EQ(screen.shows, 1);
    EXPECT_EQ(screen.shownAt(1, 1).character, 'h');
}

TEST_F(ConsoleTest, BreakWhileWaitingWritesCaretCAndEndsWith255) {
    con.moveCursorTo(1, 3);
    screen.pressBreak();
    EXPECT_EQ(endStatusOf([&] { con.readRawKey(); }), 255);
    EXPECT_EQ(screenText(3, 1, 2), "^C");
    // The carriage return and line feed after ^C take the cursor from row 3 to the start of row 4.
    EXPECT_EQ(con.cursorRow(), 4);
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_FALSE(breakRequested());
}

TEST_F(ConsoleTest, PendingBreakIsActedOnAtTheNextWrite) {
    setBreakRequested(true);
    // The break is checked before the first byte is written, so ^C stands where the text would
    // have begun.
    EXPECT_THROW(con.putText("never"), RunEnded);
    EXPECT_EQ(screenText(1, 1, 2), "^C");
}

}  // namespace
}  // namespace glypho

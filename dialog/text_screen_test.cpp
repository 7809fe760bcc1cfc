// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/text_screen.h"

#include <gtest/gtest.h>

#include "platform/interrupt.h"
#include "testing/fakes.h"
#include "testing/screen_attributes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

class TextScreenTest : public ::testing::Test {
protected:
    FakeRun run;
    VirtualScreen screen;
    TextScreen& con = textScreen();
};

TEST_F(TextScreenTest, ColourSettersKeepTheOtherHalfOfTheAttribute) {
    con.setForeground(15);
    EXPECT_EQ(con.attribute(), kWhiteOnBlack);
    con.setBackground(9);
    con.setForeground(143);
    EXPECT_EQ(con.attribute(), kBlinkingWhiteOnBlue);
    con.setBackground(4);
    EXPECT_EQ(con.attribute(), kBlinkingWhiteOnRed);
    con.setForeground(11);  // a plain foreground switches blink off
    EXPECT_EQ(con.attribute(), 0x4B);
    con.setForeground(139);  // any of bits 4-7 means blink with the low four bits
    EXPECT_EQ(con.attribute(), 0xCB);
    con.setForeground(0x40 | 2);
    EXPECT_EQ(con.attribute(), 0xC2);
}

TEST_F(TextScreenTest, ClearFillsWithSpacesInTheCurrentAttributeAndHomesTheCursor) {
    con.moveCursorTo(10, 10);
    con.setBackground(1);
    con.setForeground(14);
    con.clear();
    for (int row : {1, 25}) {
        for (int column : {1, 80}) {
            EXPECT_EQ(con.cell(column, row), (ScreenCell{' ', 0x1E}));
        }
    }
    EXPECT_EQ(con.cursorColumn(), 1);
    EXPECT_EQ(con.cursorRow(), 1);
}

TEST_F(TextScreenTest, MoveOutsideTheScreenLeavesTheCursor) {
    con.moveCursorTo(5, 6);
    for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
        con.moveCursorTo(column, row);
        EXPECT_EQ(con.cursorColumn(), 5);
        EXPECT_EQ(con.cursorRow(), 6);
    }
}

TEST_F(TextScreenTest, PutTextActsOnBellBackspaceLineFeedAndCarriageReturn) {
    con.moveCursorTo(3, 2);
    con.putText("AB\bC\x07");
    EXPECT_EQ(screenText(2, 3, 4), "AC");
    EXPECT_EQ(screen.bells, 1);
    con.putText("\nD\rE");
    EXPECT_EQ(con.cell(5, 3).character, 'D');
    EXPECT_EQ(con.cell(1, 3).character, 'E');
    con.moveCursorTo(1, 4);
    con.putText("\b\bX");  // never left of column 1
    EXPECT_EQ(con.cell(1, 4).character, 'X');
}

TEST_F(TextScreenTest, OtherControlBytesAreGlyphs) {
    con.moveCursorTo(1, 1);
    con.putText(std::string_view("\x00\x01\x06\x18\x1B\xB0\xFF", 7));
    EXPECT_EQ(screenText(1, 1, 7), std::string("\x00\x01\x06\x18\x1B\xB0\xFF", 7));
    EXPECT_EQ(con.cursorColumn(), 8);
}

TEST_F(TextScreenTest, TextWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    con.moveCursorTo(79, 1);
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

TEST_F(TextScreenTest, PutCellInPlaceAtTheLastCellNeitherMovesNorScrolls) {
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

TEST_F(TextScreenTest, ExtendedKeyGivesZeroThenItsScanCodeWithoutWaiting) {
    screen.pressRaw(kExtendedKey + 72);
    EXPECT_EQ(con.readRawKey(), 0);
    EXPECT_EQ(con.readRawKey(), 72);
    EXPECT_TRUE(screen.keys.empty());
}

TEST_F(TextScreenTest, TheModelIsShownBeforeEveryKeyWait) {
    con.putText("hi");
    screen.type("x");
    con.readRawKey();
    EXPECT_EQ(screen.shows, 1);
    EXPECT_EQ(screen.shownAt(1, 1).character, 'h');
}

// What the screen text held when the terminal was restored.
std::string* screenTextAtRestore = nullptr;
std::string textAtRestore;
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
        textAtRestore = "not restored";
        addRunCleanup(recordRestore);
        c.arrive(screen);
        EXPECT_EQ(endStatusOf([&] { c.use(con); }), 255) << c.what;
        EXPECT_EQ(textAtRestore, "") << c.what;
        EXPECT_EQ(run.console.text, "^C\r\n") << c.what;
        EXPECT_EQ(screenText(1, 1, 2), "  ") << c.what;  // nothing drawn into the dialog
        EXPECT_FALSE(breakRequested()) << c.what;
    }
    screenTextAtRestore = nullptr;
}

}  // namespace
}  // namespace glypho

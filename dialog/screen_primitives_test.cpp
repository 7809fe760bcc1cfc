// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/screen_primitives.h"

#include <gtest/gtest.h>

#include "dialog/text_screen.h"
#include "testing/fakes.h"
#include "testing/screen_attributes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Code-page-437 frame pieces.
constexpr std::uint8_t kDoubleTopLeft = 201, kDoubleTopRight = 187, kDoubleBottomLeft = 200,
                       kDoubleBottomRight = 188, kDoubleVertical = 186, kDoubleHorizontal = 205;
constexpr std::uint8_t kSingleTopLeft = 218, kSingleBottomLeft = 192, kSingleBottomRight = 217,
                       kSingleVertical = 179, kSingleHorizontal = 196;

// Draws through the free functions and reads the cells back from the model behind textScreen(), so
// a frame can be checked without a key wait.
class ScreenPrimitivesTest : public ::testing::Test {
protected:
    std::uint8_t at(int column, int row) { return textScreen().cell(column, row).character; }
    std::string repeated(std::uint8_t c, int count) {
        return std::string(static_cast<std::size_t>(count), static_cast<char>(c));
    }
    FakeRun run;
    VirtualScreen screen;
};

TEST_F(ScreenPrimitivesTest, ReadKeyCodeUpperCasesLettersAndSetsBit7OfScanCodes) {
    struct Case {
        RawKeyPress press;
        KeyCode expected;
    };
    // Up has scan code 72, and 72 + 128 = 200. The brace follows 'z' directly in ASCII, so it
    // checks the upper limit of the range that is upper-cased.
    const Case cases[] = {
        {'a', 65},
        {'A', 65},
        {'1', 49},
        {3, 3},                     // Ctrl-C typed as a character
        {kExtendedKey + 72, 200},   // Up
        {kExtendedKey + 68, 196},   // F10
        {200, 200},                 // the character 200 (Alt+keypad) is Up too
        {kExtendedKey + 133, 133},  // scan codes of 128 and more stay as they are
        {'z', 'Z'},
        {'{', '{'},
        {0xE1, 0xE1},
    };
    // One readKeyCode() call uses up one press, even an extended one that needs two raw reads, so
    // both loops stay in step.
    for (const Case& c : cases) screen.pressRaw(c.press);
    for (const Case& c : cases) EXPECT_EQ(readKeyCode(), c.expected) << c.press;
}

TEST_F(ScreenPrimitivesTest, DoubleFrame) {
    // Only the foreground is set; the background is still the black of a fresh screen, which gives
    // the attribute checked at the end.
    setForeground(10);
    drawFrame(34, 11, 45, 13, kDoubleFrame);
    EXPECT_EQ(at(34, 11), kDoubleTopLeft);
    EXPECT_EQ(at(45, 11), kDoubleTopRight);
    EXPECT_EQ(at(34, 13), kDoubleBottomLeft);
    EXPECT_EQ(at(45, 13), kDoubleBottomRight);
    EXPECT_EQ(screenText(11, 35, 44), repeated(kDoubleHorizontal, 10));
    EXPECT_EQ(screenText(13, 35, 44), repeated(kDoubleHorizontal, 10));
    EXPECT_EQ(at(34, 12), kDoubleVertical);
    EXPECT_EQ(at(45, 12), kDoubleVertical);
    EXPECT_EQ(screenText(12, 35, 44), repeated(' ', 10));  // no fill
    // Columns 33 and 46 lie just outside the frame and catch an edge that is one cell too long.
    EXPECT_EQ(screenText(11, 33, 33), " ");
    EXPECT_EQ(screenText(11, 46, 46), " ");
    for (int column = 34; column <= 45; ++column) {
        EXPECT_EQ(textScreen().cell(column, 11).attribute, kLightGreenOnBlack);
    }
}

TEST_F(ScreenPrimitivesTest, OpenTopFrameLeavesItsTopRowAlone) {
    moveCursorTo(20, 7);
    // The 11 characters fill columns 20 to 30, the full width of the frame, so a single cell drawn
    // in the top row would show.
    putText("untouched!!");
    drawFrame(20, 7, 30, 13, kOpenTopFrame);
    EXPECT_EQ(screenText(7, 20, 30), "untouched!!");
    // The sides start at y1 + 1 = 8 in this style too; row 7 gets neither corners nor verticals.
    for (int row = 8; row <= 12; ++row) {
        EXPECT_EQ(at(20, row), kSingleVertical) << row;
        EXPECT_EQ(at(30, row), kSingleVertical) << row;
    }
    EXPECT_EQ(at(20, 13), kSingleBottomLeft);
    EXPECT_EQ(screenText(13, 21, 29), repeated(kSingleHorizontal, 9));
    EXPECT_EQ(at(30, 13), kSingleBottomRight);
}

TEST_F(ScreenPrimitivesTest, FlatAndNarrowFrames) {
    // The side loop would run from row 2 to row 1, so it does nothing, and the edges are 5 - 1 - 1
    // = 3 cells long.
    drawFrame(1, 1, 5, 2, kSingleFrame);  // two rows: no side cells
    EXPECT_EQ(screenText(1, 1, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(screenText(2, 1, 5), "\xC0\xC4\xC4\xC4\xD9");
    // The edge length is 11 - 10 - 1 = 0, so the right corner lands directly beside the left one.
    drawFrame(10, 5, 11, 7, kSingleFrame);  // two columns: corners only, empty edges
    EXPECT_EQ(screenText(5, 10, 12), "\xDA\xBF ");
    EXPECT_EQ(screenText(6, 10, 12), "\xB3\xB3 ");
    EXPECT_EQ(screenText(7, 10, 12), "\xC0\xD9 ");
    EXPECT_EQ(at(1, 1), kSingleTopLeft);
}

TEST_F(ScreenPrimitivesTest, FullWidthFrameAtTheBottomDoesNotScroll) {
    // The edge is 80 - 1 - 1 = 78 cells, exactly the longest one allowed.
    drawFrame(1, 24, 80, 25, kDoubleFrame);
    EXPECT_EQ(at(80, 25), kDoubleBottomRight);
    // After a scroll, row 24 would hold the bottom edge and this cell a bottom corner.
    EXPECT_EQ(at(1, 24), kDoubleTopLeft);
    EXPECT_EQ(screenText(25, 2, 79), repeated(kDoubleHorizontal, 78));
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/choice_list.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"
#include "testing/fakes.h"
#include "testing/screen_attributes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Drives runChoiceList on a virtual screen and checks what it draws, which entry it selects and
// which key it reports. Keys are queued before the list is opened, because the call returns only
// after it has read a closing key. Reads through at, colourAt and screenText see the screen after
// the call; shownAt gives the picture at the last wait for a key, which is where the open list is
// still visible. The widest entry here has 7 characters, so a field at column 20 ends at column
// 30.
constexpr std::string_view kFormats = "TEXT|HPLASER|EPSONLX|EPSONLQ|IBM|";

class ChoiceListTest : public ::testing::Test {
protected:
    // Runs after run and screen are built, so the colour applies to the test's own screen. It
    // differs from the white that the widget sets at the end, which lets the tests tell the two
    // apart.
    ChoiceListTest() { setForeground(11); }
    std::uint8_t at(int column, int row) { return textScreen().cell(column, row).character; }
    TextAttribute colourAt(int column, int row) { return textScreen().cell(column, row).attribute; }
    FakeRun run;
    VirtualScreen screen;
    std::int16_t selected = 1;
};

TEST_F(ChoiceListTest, ShownFormatFieldCorrectsTheSelectionAndCentresTheEntry) {
    selected = 0;
    // A value the widget must overwrite, so that the 0 checked below proves the reset.
    settings.lastKey = 99;
    runChoiceList(20, 5, kFormats, selected, false);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(settings.lastKey, 0);
    // The corners of the field's frame: 9 cells lie between the borders, so the right one is at 20
    // + 9 + 1 = 30.
    EXPECT_EQ(at(20, 5), 201);
    EXPECT_EQ(at(30, 5), 187);
    EXPECT_EQ(at(20, 7), 200);
    EXPECT_EQ(at(30, 7), 188);
    EXPECT_EQ(screenText(6, 20, 31), "\xBA   TEXT  \xBA ");
    EXPECT_EQ(colourAt(21, 6), kLightCyanOnBlack);
    EXPECT_EQ(screenText(8, 20, 30), std::string(11, ' '));  // no list when only shown
    EXPECT_EQ(screen.shows, 0);                              // and no key read
}

// The field is at row 5, so entry k stands in row 7 + k, that is 8 to 12, and the list's bottom
// border is in row 13.
TEST_F(ChoiceListTest, OpenFormatListGeometryAndHighlight) {
    screen.press({kKeyEsc});
    // The screen as it stood while the widget waited for the key.
    runChoiceList(20, 5, kFormats, selected, true);
    for (int row = 8; row <= 12; ++row) {
        EXPECT_EQ(screen.shownAt(20, row).character, 179) << row;
        EXPECT_EQ(screen.shownAt(30, row).character, 179) << row;
    }
    EXPECT_EQ(screen.shownAt(20, 13).character, 192);
    EXPECT_EQ(screen.shownAt(25, 13).character, 196);
    EXPECT_EQ(screen.shownAt(30, 13).character, 217);
    std::string rows[5];
    for (int k = 0; k < 5; ++k) {
        for (int column = 21; column <= 29; ++column) {
            rows[k] += static_cast<char>(screen.shownAt(column, 8 + k).character);
        }
    }
    EXPECT_EQ(rows[0], "   TEXT  ");
    EXPECT_EQ(rows[1], " HPLASER ");
    EXPECT_EQ(rows[2], " EPSONLX ");
    EXPECT_EQ(rows[3], " EPSONLQ ");
    EXPECT_EQ(rows[4], "   IBM   ");
    EXPECT_EQ(screen.shownAt(21, 8).attribute, kLightCyanOnBlue);  // entry 1 highlighted
    EXPECT_EQ(screen.shownAt(21, 9).attribute, kLightCyanOnBlack);
}

// Of the closing keys only Enter stores the highlight: after Down has moved it to entry 2, Esc,
// Left and Right still leave 1. Up, Down, Down, Enter passes through entries 5, 1 and 2 and stores
// 2.
TEST_F(ChoiceListTest, ClosingKeysAndWhatTheyLeave) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        std::int16_t expectedSelected;
        KeyCode expectedLastKey;
    };
    const Case cases[] = {
        {{kKeyDown, kKeyDown, kKeyEnter}, 3, kKeyEnter},
        {{kKeyUp, kKeyEnter}, 5, kKeyEnter},  // Up on entry 1 wraps to the last entry
        {{kKeyUp, kKeyDown, kKeyDown, kKeyEnter}, 2, kKeyEnter},
        {{kKeyDown, kKeyEsc}, 1, kKeyEsc},
        {{kKeyDown, kKeyLeft}, 1, kKeyLeft},
        {{kKeyDown, kKeyRight}, 1, kKeyRight},
        {{'X', kKeyTab, kKeyDown, kKeyEnter}, 2, kKeyEnter},  // other keys are ignored
    };
    for (const Case& c : cases) {
        // Set again for each row, because Enter in the row before may have changed it.
        selected = 1;
        screen.press(c.keys);
        runChoiceList(20, 5, kFormats, selected, true);
        EXPECT_EQ(selected, c.expectedSelected);
        EXPECT_EQ(settings.lastKey, c.expectedLastKey);
        // An empty queue shows that the widget did not close before the last key.
        EXPECT_TRUE(screen.keys.empty());
    }
}

// The list is wiped by colour, so the test checks attributes and not characters. Rows 8 to 13 are
// the five entries and the bottom border; row 7 belongs to the field and stays visible.
TEST_F(ChoiceListTest, AfterClosingTheListIsWipedAndTheFieldShowsTheChoice) {
    screen.press({kKeyDown, kKeyDown, kKeyEnter});
    runChoiceList(20, 5, kFormats, selected, true);
    EXPECT_EQ(screenText(6, 21, 29), " EPSONLX ");
    EXPECT_EQ(colourAt(21, 6), kLightCyanOnBlack);
    for (int row = 8; row <= 13; ++row) {
        for (int column = 20; column <= 30; ++column) {
            EXPECT_EQ(colourAt(column, row), kBlackOnBlack) << column << "," << row;
        }
    }
    // The light cyan set by the fixture is not brought back: callers get white on black.
    EXPECT_EQ(textScreen().attribute(), kWhiteOnBlack);
}

// With one entry both ways of wrapping lead back to it: Up from the first goes to the last, and
// Down from the last goes to the first.
TEST_F(ChoiceListTest, ASingleEntryStaysHighlightedOnUpAndDown) {
    screen.press({kKeyUp, kKeyDown, kKeyEnter});
    runChoiceList(42, 14, "Ok|", selected, true);
    EXPECT_EQ(selected, 1);
}

// The right border is at 42 + width + 1, where the width is the widest entry plus 2: "Ok" gives
// 47, "Cancel" 51, and the entry of 18 characters, trailing spaces included, 63.
TEST_F(ChoiceListTest, FieldGeometryOfSmallEntries) {
    struct Case {
        std::string_view entries;
        int right;
        std::string shown;
    };
    const Case cases[] = {
        {"Ok|", 47, " Ok "},
        {"Cancel|", 51, " Cancel "},
        {"A|B", 46, " A "},  // text after the last separator is no entry
        {"A||", 46, " A "},  // two entries, the second empty
        {"LPT1              |", 63, " LPT1               "},
    };
    for (const Case& c : cases) {
        // Starts each row on a blank screen. Otherwise the wider field of "Cancel" would still
        // show beyond the right border of the "A|B" field.
        setTextScreenBackend(&screen);
        runChoiceList(42, 14, c.entries, selected, false);
        EXPECT_EQ(at(c.right, 14), 187) << c.entries;
        EXPECT_EQ(at(c.right + 1, 14), ' ') << c.entries;
        EXPECT_EQ(screenText(15, 43, c.right - 1), c.shown) << c.entries;
    }
}

// The field is 3 cells wide because of "A". The empty entry grows to 2 spaces and then to 3, and
// being a real entry it can stay selected.
TEST_F(ChoiceListTest, EmptyEntryShowsAsARunOfSpaces) {
    selected = 2;
    screen.press({kKeyEsc});
    runChoiceList(10, 3, "A||", selected, false);
    EXPECT_EQ(screenText(4, 11, 13), "   ");
    EXPECT_EQ(selected, 2);
}

TEST_F(ChoiceListTest, TextsBeyondTheLimitsStayInBounds) {
    // Twelve entries: only the first eleven are kept; the twelfth cannot be selected.
    selected = 12;
    runChoiceList(1, 1, "A|B|C|D|E|F|G|H|I|J|K|L|", selected, false);
    EXPECT_EQ(selected, 1);
    selected = 11;
    screen.press({kKeyDown, kKeyEnter});
    runChoiceList(1, 1, "A|B|C|D|E|F|G|H|I|J|K|L|", selected, true);
    EXPECT_EQ(selected, 1);  // Down on entry 11 wraps to entry 1

    // An entry of 60 characters: the field is 40 cells wide.
    setTextScreenBackend(&screen);
    std::string wide(60, 'W');
    // The entry is cut to the 40 shown cells, not to 38, so it fills the field with no space at
    // the sides. The right border is at 1 + 40 + 1 = 42.
    runChoiceList(1, 1, wide + "|", selected, false);
    EXPECT_EQ(at(42, 1), 187);
    EXPECT_EQ(screenText(2, 2, 41), std::string(40, 'W'));

    // No separator: the whole text is the one entry.
    setTextScreenBackend(&screen);
    runChoiceList(1, 1, "PRN", selected, false);
    EXPECT_EQ(screenText(2, 2, 6), " PRN ");
    setTextScreenBackend(&screen);
    // An empty text becomes one empty entry of width 2, which puts the right border at 1 + 2 + 1 =
    // 4.
    runChoiceList(1, 1, "", selected, false);
    EXPECT_EQ(at(4, 1), 187);
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/print_dialog.h"

#include <gtest/gtest.h>

#include "base/run_settings.h"
#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"
#include "testing/fakes.h"
#include "testing/screen_attributes.h"
#include "testing/virtual_screen.h"

namespace glypho {
namespace {

// Code-page-437 pieces of the dialog.
const std::string kDoubleEdge3 = "\xCD\xCD\xCD";
// Codes 24 to 27, which code page 437 shows as the up, down, right and left arrows.
const std::string kArrows = "\x18\x19\x1A\x1B";

// Where each control's entry starts: format field, device field, Cancel, Ok.
struct Spot {
    int column, row;
};
// Entry 0 is a filler so that the index equals the control number. Each spot lies one cell right
// of and below the corner given to runChoiceList: the format list at (20,5) has its entry at
// (21,6).
constexpr Spot kControlEntry[5] = {{0, 0}, {21, 6}, {35, 6}, {23, 15}, {43, 15}};

// The dialog can stop in three ways here: it returns after Ok, throws RunEnded with a status, or
// throws KeysRanOut when it waits for a key and the script is empty. The last leaves the dialog on
// the virtual screen for inspection.
class PrintDialogTest : public ::testing::Test {
protected:
    // Reads the cells last shown, not the text screen's current buffer, so drawing that was not
    // presented does not count.
    std::string shownText(int row, int first, int last) {
        std::string text;
        for (int column = first; column <= last; ++column) {
            text.push_back(static_cast<char>(screen.shownAt(column, row).character));
        }
        return text;
    }
    /// Runs the dialog until the scripted keys run out, leaving the screen of the last wait.
    void runUntilKeysRunOut() { EXPECT_THROW(runPrintDialog(), KeysRanOut); }
    /// The control that blinked while the dialog waited for its last key (0: none).
    int focusedControl() {
        int focused = 0;
        for (int control = 1; control <= 4; ++control) {
            Spot spot = kControlEntry[control];
            if (screen.shownAt(spot.column, spot.row).attribute == kBlinkingLightCyanOnBlack) {
                EXPECT_EQ(focused, 0) << "two controls blink";
                focused = control;
            }
        }
        return focused;
    }
    /// Runs the dialog with the keys; the status it ends with, or -1 when it returned (Ok).
    int runWith(std::initializer_list<KeyCode> keys) {
        screen.press(keys);
        try {
            runPrintDialog();
        } catch (const RunEnded& ended) {
            // Leaves before the check for unused keys, which therefore applies to runs that end
            // with Ok.
            return ended.status;
        }
        EXPECT_TRUE(screen.keys.empty());
        return -1;
    }
    FakeRun run;
    VirtualScreen screen;
};

TEST_F(PrintDialogTest, LayoutAndColoursAtTheFirstKeyWait) {
    settings.outputDevice = "LPT1";
    // With no keys queued, the first wait throws, and the recorded screen is the dialog as it
    // opens.
    runUntilKeysRunOut();
    EXPECT_TRUE(textScreen().cursorHidden());
    // Dialog frame, title, labels and help lines in light green on black.
    EXPECT_EQ(screen.shownAt(16, 1), (ScreenCell{201, kLightGreenOnBlack}));
    EXPECT_EQ(screen.shownAt(58, 1), (ScreenCell{187, kLightGreenOnBlack}));
    EXPECT_EQ(screen.shownAt(16, 20), (ScreenCell{200, kLightGreenOnBlack}));
    EXPECT_EQ(screen.shownAt(58, 20), (ScreenCell{188, kLightGreenOnBlack}));
    EXPECT_EQ(screen.shownAt(16, 10), (ScreenCell{186, kLightGreenOnBlack}));
    EXPECT_EQ(screen.shownAt(58, 10), (ScreenCell{186, kLightGreenOnBlack}));
    EXPECT_EQ(shownText(2, 28, 45), kDoubleEdge3 + " GLYPHO 1.2 " + kDoubleEdge3);
    EXPECT_EQ(shownText(4, 19, 32), "Printer format");
    EXPECT_EQ(shownText(4, 38, 50), "Output device");
    EXPECT_EQ(shownText(18, 23, 49), "Press " + kArrows + " to move selector");
    EXPECT_EQ(shownText(19, 23, 45), "Press <Enter> to select");
    // Samples a cell of the title, both labels and both help lines to check their colour; the
    // texts themselves are compared above.
    for (auto [column, row] : {Spot{28, 2}, {19, 4}, {50, 4}, {49, 18}, {23, 19}}) {
        EXPECT_EQ(screen.shownAt(column, row).attribute, kLightGreenOnBlack)
            << column << "," << row;
    }
    // Controls at rest in white, the focused Ok blinking light cyan.
    EXPECT_EQ(shownText(6, 20, 30), "\xBA   TEXT  \xBA");
    EXPECT_EQ(screen.shownAt(20, 5), (ScreenCell{201, kWhiteOnBlack}));
    EXPECT_EQ(screen.shownAt(30, 7), (ScreenCell{188, kWhiteOnBlack}));
    // The inside is 20 cells wide, columns 35 to 54: the 18 cells of the name with a blank on
    // either side.
    EXPECT_EQ(shownText(6, 34, 55), "\xBA LPT1" + std::string(15, ' ') + "\xBA");
    EXPECT_EQ(screen.shownAt(55, 5).character, 187);
    EXPECT_EQ(screen.shownAt(35, 6).attribute, kWhiteOnBlack);
    EXPECT_EQ(shownText(15, 22, 31), "\xBA Cancel \xBA");
    EXPECT_EQ(screen.shownAt(23, 15).attribute, kWhiteOnBlack);
    EXPECT_EQ(shownText(15, 42, 47), "\xBA Ok \xBA");
    EXPECT_EQ(screen.shownAt(42, 14), (ScreenCell{201, kBlinkingLightCyanOnBlack}));
    EXPECT_EQ(screen.shownAt(43, 15), (ScreenCell{' ', kBlinkingLightCyanOnBlack}));
    EXPECT_EQ(focusedControl(), 4);
    // The rest of the screen is cleared in the attribute in force at the start.
    EXPECT_EQ(screen.shownAt(1, 1), (ScreenCell{' ', kLightGreyOnBlack}));
    EXPECT_EQ(screen.shownAt(80, 25), (ScreenCell{' ', kLightGreyOnBlack}));
    // Drawing the format field corrected "none chosen" to TEXT.
    EXPECT_EQ(settings.format, PrinterFormat::Text);
}

TEST_F(PrintDialogTest, EnterAtOnceShowsThePrintingScreenAndGoesQuiet) {
    settings.format = PrinterFormat::EpsonLq;
    settings.outputDevice = "LPT2";
    // Focus starts on Ok, so a single Enter confirms, and -1 stands for a normal return.
    EXPECT_EQ(runWith({kKeyEnter}), -1);
    EXPECT_EQ(settings.format, PrinterFormat::EpsonLq);
    EXPECT_EQ(settings.outputDevice, "LPT2");
    EXPECT_FALSE(settings.verbose);
    // The printing screen was shown, not left for the next key wait.
    EXPECT_EQ(screen.shownAt(34, 11), (ScreenCell{201, kWhiteOnBlack}));
    EXPECT_EQ(screen.shownAt(45, 13), (ScreenCell{188, kWhiteOnBlack}));
    EXPECT_EQ(shownText(12, 34, 45), "\xBA PRINTING \xBA");
    EXPECT_EQ(screen.shownAt(36, 12), (ScreenCell{'P', kBlinkingLightRedOnBlack}));
    // The frame and its blanks keep the white set before Enter was acted on; the blinking red
    // starts with the word itself.
    EXPECT_EQ(screen.shownAt(35, 12), (ScreenCell{' ', kWhiteOnBlack}));
    EXPECT_EQ(screen.shownAt(16, 1), (ScreenCell{' ', kWhiteOnBlack}));
    EXPECT_TRUE(textScreen().cursorHidden());
}

TEST_F(PrintDialogTest, FocusMovesAsTheArrowsSay) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        int focus;
    };
    // Ok is 4, so Left counts down 3, 2, 1 and wraps to 4. Up and Down from Ok both give 2, and
    // Right then Down goes 4 to 1 to 3.
    const Case cases[] = {
        {{}, 4},
        {{kKeyLeft}, 3},
        {{kKeyLeft, kKeyLeft}, 2},
        {{kKeyLeft, kKeyLeft, kKeyLeft}, 1},
        {{kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft}, 4},
        {{kKeyRight}, 1},
        {{kKeyRight, kKeyRight}, 2},
        {{kKeyRight, kKeyRight, kKeyRight}, 3},
        {{kKeyUp}, 2},
        {{kKeyDown}, 2},
        {{kKeyUp, kKeyDown}, 4},
        {{kKeyLeft, kKeyUp}, 1},
        {{kKeyRight, kKeyDown}, 3},
        {{kKeyEsc, 'X', kKeyTab, kKeyF1, kKeyLeft}, 3},  // other keys do nothing
    };
    // Every call of runPrintDialog builds a new state with the focus on Ok, so no case depends on
    // the one before.
    for (const Case& c : cases) {
        setTextScreenBackend(&screen);
        screen.press(c.keys);
        runUntilKeysRunOut();
        EXPECT_EQ(focusedControl(), c.focus);
    }
}

// Right wraps from Ok to the format field and Enter opens it; two Downs lead from TEXT past
// HPLASER to EPSONLX, and Enter closes the list. Left then wraps back to Ok for the final Enter.
TEST_F(PrintDialogTest, ChoosingEpsonLxInTheFormatList) {
    settings.format = PrinterFormat::Text;
    EXPECT_EQ(runWith({kKeyRight, kKeyEnter, kKeyDown, kKeyDown, kKeyEnter, kKeyLeft, kKeyEnter}),
              -1);
    EXPECT_EQ(settings.format, PrinterFormat::EpsonLx);
}

TEST_F(PrintDialogTest, TheOpenFormatListIsLightCyanWithTheHighlightOnBlue) {
    settings.format = PrinterFormat::HpLaser;
    // The keys run out while the list is open, so the recorded screen shows it that way. HPLASER,
    // the second entry, is highlighted in row 9, and row 8 above it is not.
    screen.press({kKeyRight, kKeyEnter});
    runUntilKeysRunOut();
    EXPECT_EQ(screen.shownAt(20, 5).attribute, kLightCyanOnBlack);
    EXPECT_EQ(shownText(9, 21, 29), " HPLASER ");
    EXPECT_EQ(screen.shownAt(21, 9).attribute, kLightCyanOnBlue);
    EXPECT_EQ(screen.shownAt(21, 8).attribute, kLightCyanOnBlack);
}

// The Right that closes the list also moves the focus from 1 to 2. After Enter ends editing the
// device keeps the focus, so Down leads from 2 to Ok and the last Enter confirms. The name is
// typed as "LPT 2" and stored without its space.
TEST_F(PrintDialogTest, RightInTheOpenListMovesToTheDeviceFieldAtOnce) {
    settings.format = PrinterFormat::IbmPro;
    // Right closes the list unchanged and focuses the device, whose Enter starts editing.
    EXPECT_EQ(runWith({kKeyRight, kKeyEnter, kKeyDown, kKeyRight, kKeyEnter, 'L', 'P', 'T', ' ',
                       '2', kKeyEnter, kKeyDown, kKeyEnter}),
              -1);
    EXPECT_EQ(settings.format, PrinterFormat::IbmPro);
    EXPECT_EQ(settings.outputDevice, "LPT2");
}

// Up leads from Ok to the device and Enter opens the editor. Left in its first cell ends editing
// and is used again as a focus key, 2 to 1. Up then goes from 1 to Cancel, 3, so status 5 proves
// where the focus was.
TEST_F(PrintDialogTest, LeftAtTheEditorsFirstCellMovesToTheFormatFieldAtOnce) {
    settings.outputDevice = "PRN";
    // From the format field, Up goes to Cancel; from the device field it would go to Ok.
    EXPECT_EQ(runWith({kKeyUp, kKeyEnter, kKeyLeft, kKeyUp, kKeyEnter}), 5);
    EXPECT_EQ(settings.outputDevice, "PRN");
}

// Up is the telling case: it would move the focus at a normal wait, but here it was spent on
// closing the editor, since Left and Right alone are carried over.
TEST_F(PrintDialogTest, EditorEndingKeysOtherThanLeftKeepTheFocusOnTheDevice) {
    for (KeyCode ending : {kKeyEsc, kKeyTab, kKeyEnter, kKeyUp, kKeyF10}) {
        setTextScreenBackend(&screen);
        screen.press({kKeyUp, kKeyEnter, ending});
        runUntilKeysRunOut();
        EXPECT_EQ(focusedControl(), 2) << int(ending);
    }
}

TEST_F(PrintDialogTest, AnErasedDeviceNameIsStoredEmpty) {
    settings.outputDevice = "LPT1";
    // Each Del takes the first letter, so four of them empty "LPT1" before Enter closes the
    // editor.
    screen.press({kKeyUp, kKeyEnter, kKeyDel, kKeyDel, kKeyDel, kKeyDel, kKeyEnter});
    runUntilKeysRunOut();
    EXPECT_EQ(settings.outputDevice, "");
    // The editor's underscores are gone: the field was redrawn at rest right after editing, from a
    // name padded with spaces.
    EXPECT_EQ(shownText(6, 35, 54), std::string(20, ' '));
    EXPECT_EQ(runWith({kKeyEnter}), -1);  // the dialog starts again from its beginning
    EXPECT_EQ(settings.outputDevice, "");
}

TEST_F(PrintDialogTest, CancelClearsTheScreenAndEndsWithStatus5) {
    settings.verbose = true;
    EXPECT_EQ(runWith({kKeyLeft, kKeyEnter}), 5);
    // Cancel leaves the flag as it was; turning it off belongs to the Ok branch.
    EXPECT_TRUE(settings.verbose);
    // These two cells held the corners of the Ok button and of the dialog frame. They are blank
    // now, in the white that was set before the screen was cleared.
    EXPECT_EQ(screen.shownAt(42, 14), (ScreenCell{' ', kWhiteOnBlack}));
    EXPECT_EQ(screen.shownAt(16, 1), (ScreenCell{' ', kWhiteOnBlack}));
    // No byte went to the output device.
    EXPECT_TRUE(run.device.bytes.empty());
}

TEST_F(PrintDialogTest, CtrlBreakWhileWaitingEndsWith255) {
    screen.press({kKeyLeft});
    // Queued behind Left, so the break arrives at the second wait, after the dialog has already
    // handled a key.
    screen.pressBreak();
    // The empty list adds nothing; the run uses the keys queued above.
    EXPECT_EQ(runWith({}), 255);
}

TEST_F(PrintDialogTest, TheSettingsTextFlagPreselectsText) {
    settings.format = PrinterFormat::EpsonLx;
    // The byte at index 2 is the flag; with Y there, the EpsonLx set above gives way to Text.
    settings.settingsImage = std::string_view("V\x03Y\x03PRN", 7);
    EXPECT_EQ(runWith({kKeyEnter}), -1);
    EXPECT_EQ(settings.format, PrinterFormat::Text);

    setTextScreenBackend(&screen);
    settings.format = PrinterFormat::EpsonLx;
    // The same image with N in that byte leaves the format alone.
    settings.settingsImage = std::string_view("V\x03N\x03PRN", 7);
    EXPECT_EQ(runWith({kKeyEnter}), -1);
    EXPECT_EQ(settings.format, PrinterFormat::EpsonLx);
}

TEST_F(PrintDialogTest, UnforeseenDeviceNamesStayInTheFieldAndReachTheRunUnchanged) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"\\\\SERVER\\QUEUE\\PRINTER2", "\\\\SERVER\\QUEUE\\PR\xAF"},
        {"A|B|C",
         "A\xB3"
         "B\xB3"
         "C" +
             std::string(13, ' ')},
        {"|||||||||||||||||||||||||", std::string(17, '\xB3') + "\xAF"},
    };
    for (const Case& c : cases) {
        setTextScreenBackend(&screen);
        settings.outputDevice = c.name;
        screen.press({kKeyEnter});
        // This first run goes through Ok to show that drawing the altered copy leaves the stored
        // name as it was.
        runPrintDialog();
        EXPECT_EQ(settings.outputDevice, c.name);
        setTextScreenBackend(&screen);
        // After Ok the printing screen is displayed, so the dialog is run again without keys to
        // bring the resting device field back into view.
        runUntilKeysRunOut();
        EXPECT_EQ(shownText(6, 34, 55), "\xBA " + c.shown + " \xBA") << c.name;
        // Column 56 is just right of the field's frame, where a name drawn too wide would spill.
        EXPECT_EQ(screen.shownAt(56, 6).character, ' ');
    }
}

// The argument is split and stored before the dialog opens, and the single Enter on Ok lets the
// call return: $123 is the segment, $10 the offset.
TEST_F(PrintDialogTest, HostCallSetsTheListHeadThenRunsTheDialog) {
    screen.press({kKeyEnter});
    enterHostCall("$123:$10");
    EXPECT_EQ(settings.hostCursor.segment, 0x0123);
    EXPECT_EQ(settings.hostCursor.offset, 0x0010);
    EXPECT_FALSE(settings.verbose);
}

}  // namespace
}  // namespace glypho

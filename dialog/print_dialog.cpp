// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/print_dialog.h"

#include <string>

#include "base/run_settings.h"
#include "dialog/choice_list.h"
#include "dialog/host_call.h"
#include "dialog/line_editor.h"
#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// Runs the print dialog as a loop over four numbered controls, drawn and operated through
// drawDialogControls. A round first runs the focused control if Enter opened it, then shows it
// blinking, takes a key that moves focus or selects, redraws it in white and acts on the key.
// Format and device are changed directly in settings, so they are in place when Ok returns. The
// control numbers are part of the logic: Left and Right step by one and wrap around, while Up and
// Down step by two between the fields and the buttons.
enum Control : std::int16_t {
    kFormatField = 1,
    kDeviceField = 2,
    kCancelButton = 3,
    kOkButton = 4,
};

// The order matters: the number of the chosen entry, counted from 1, is cast straight to
// PrinterFormat.
constexpr std::string_view kFormatEntries = "TEXT|HPLASER|EPSONLX|EPSONLQ|IBM|";

// The device field is laid out for names of up to 18 characters.
constexpr std::size_t kDeviceCells = 18;
constexpr std::uint8_t kShownSeparator = 179;  // a "|" in a name, shown as a vertical line
constexpr std::uint8_t kNameGoesOn = 175;      // last cell of a name too long for the field

/// The working state of one runPrintDialog call.
struct PrintDialog {
    std::int16_t focus = kOkButton;
    bool activated = false;
    std::int16_t buttonChoice = 1;
    KeyCode key = 0;
};

/// The device name as the field at rest shows it: never wider than the field, and with every
/// "|" drawn as a line so that the choice list sees exactly one entry.
std::string shownDeviceEntry(std::string_view name) {
    std::string shown(name.substr(0, kDeviceCells));
    for (char& c : shown) {
        if (c == kEntrySeparator) c = static_cast<char>(kShownSeparator);
    }
    // A name longer than 18 characters fills the whole copy, so back() exists and is cell 18; 17
    // characters of the name stay visible.
    if (name.size() > kDeviceCells) shown.back() = static_cast<char>(kNameGoesOn);
    return shown + kEntrySeparator;
}

// Inner spaces go too, so "LPT 2" typed in the editor is stored as "LPT2".
void removeSpaces(std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            text.erase(i, 1);
        } else {
            ++i;
        }
    }
}

void drawDeviceField(bool activated) {
    // A reference, so padding, editing and space removal all work on the setting itself.
    std::string& name = settings.outputDevice;
    while (name.size() < kDeviceCells) name.push_back(' ');
    if (activated) {
        editLine(name, static_cast<int>(kDeviceCells), 36, 6);
    } else {
        // The list needs a variable for its choice, but this one has a single entry and serves
        // just to draw the field, so the value is discarded.
        std::int16_t shownOnly = 1;
        runChoiceList(34, 5, shownDeviceEntry(name), shownOnly, false);
    }
    // Undoes the padding after each drawing, whether the field was edited or merely shown.
    removeSpaces(name);
}

void drawDialogControls(PrintDialog& dialog, int first, int last) {
    for (int i = first; i <= last; ++i) {
        switch (i) {
            case kFormatField: {
                auto format = static_cast<std::int16_t>(settings.format);
                runChoiceList(20, 5, kFormatEntries, format, dialog.activated);
                // Written back even when the list is merely drawn, because drawing can correct a
                // format that matches no entry.
                settings.format = static_cast<PrinterFormat>(format);
                break;
            }
            case kDeviceField:
                drawDeviceField(dialog.activated);
                break;
            case kCancelButton:
                runChoiceList(22, 14, "Cancel|", dialog.buttonChoice, dialog.activated);
                break;
            case kOkButton:
                runChoiceList(42, 14, "Ok|", dialog.buttonChoice, dialog.activated);
                break;
            default:
                break;
        }
    }
}

void drawDialogScreen() {
    hideCursor();
    clearScreen();
    setBackground(kBlack);
    setForeground(kLightGreen);
    drawFrame(16, 1, 58, 20, kDoubleFrame);
    moveCursorTo(28, 2);
    putText("\xCD\xCD\xCD GLYPHO 1.2 \xCD\xCD\xCD");
    moveCursorTo(19, 4);
    putText("Printer format");
    moveCursorTo(38, 4);
    putText("Output device");
    moveCursorTo(23, 18);
    putText("Press \x18\x19\x1A\x1B to move selector");
    moveCursorTo(23, 19);
    putText("Press <Enter> to select");
}

bool movesFocus(KeyCode key) {
    return key == kKeyEnter || key == kKeyUp || key == kKeyLeft || key == kKeyRight ||
           key == kKeyDown;
}

void showPrintingScreen() {
    clearScreen();
    drawFrame(34, 11, 45, 13, kDoubleFrame);
    setForeground(kBlink + kLightRed);
    moveCursorTo(36, 12);
    putText("PRINTING");
    // No key wait follows that would bring the screen up to date, so it is presented here.
    textScreen().present();
}

}  // namespace

void runPrintDialog() {
    // The size test keeps the index within a short or empty image; a Y in the third byte
    // preselects Text over the current format.
    if (settings.settingsImage.size() >= 3 && settings.settingsImage[2] == 'Y') {
        settings.format = PrinterFormat::Text;
    }
    drawDialogScreen();
    setForeground(kWhite);
    PrintDialog dialog;
    drawDialogControls(dialog, kFormatField, kOkButton);

    for (;;) {
        KeyCode carried = 0;
        if (dialog.activated) {
            setForeground(kLightCyan);
            drawDialogControls(dialog, dialog.focus, dialog.focus);
            // Taken right after the opened control closes, before another key is read. A Left or
            // Right that closed it then also moves the focus, without a second press; after other
            // keys the loop waits for a new one.
            carried = settings.lastKey;
            dialog.activated = false;
        }
        setForeground(kBlink + kLightCyan);
        drawDialogControls(dialog, dialog.focus, dialog.focus);
        if (carried == kKeyLeft || carried == kKeyRight) {
            dialog.key = carried;
        } else {
            do {
                dialog.key = readKeyCode();
            } while (!movesFocus(dialog.key));
        }
        setForeground(kWhite);
        drawDialogControls(dialog, dialog.focus, dialog.focus);

        switch (dialog.key) {
            case kKeyLeft:
                // From the format field, 1, Left wraps to Ok, 4; otherwise it goes one control
                // back.
                dialog.focus = dialog.focus == kFormatField ? kOkButton : dialog.focus - 1;
                break;
            case kKeyRight:
                dialog.focus = dialog.focus == kOkButton ? kFormatField : dialog.focus + 1;
                break;
            case kKeyUp:
            case kKeyDown:
                // Two rows of two make Up and Down the same move: Ok, 4, goes to the device, 2,
                // and the format, 1, goes to Cancel, 3.
                dialog.focus = dialog.focus >= kCancelButton ? dialog.focus - 2 : dialog.focus + 2;
                break;
            default:  // Enter
                if (dialog.focus == kCancelButton) {
                    clearScreen();
                    // Shows the cleared screen before the run ends, as the loop reads no further
                    // key.
                    textScreen().present();
                    endRun(kExitCancelled);
                }
                if (dialog.focus == kOkButton) {
                    showPrintingScreen();
                    settings.verbose = false;
                    return;
                }
                // The control opens at the top of the next round, in light cyan.
                dialog.activated = true;
                break;
        }
    }
}

void enterHostCall(std::string_view argument) {
    // Stored before the dialog starts, so the address is set whether the user picks Ok or Cancel.
    settings.hostCursor = hostAddressFromArgument(argument);
    runPrintDialog();
}

}  // namespace glypho

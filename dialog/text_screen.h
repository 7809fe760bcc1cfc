// SPDX-License-Identifier: GPL-3.0-or-later
// The text screen of the print dialog: the PC text screen as a model of 80x25 cells, each a
// code-page-437 character with its TextAttribute, with the screen operations the dialog draws
// and reads keys through. The model is the truth; a ScreenBackend only shows it, and the
// terminal is redrawn once per key wait (and when the dialog ends).
//
// Ctrl-Break: a pending break is acted on at the next write or key read: the terminal is
// restored, "^C" and a line end are written to the screen text (standard error) and the run ends
// with status 255. A terminal that has gone ends the run with status 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal.h"

namespace glypho {

class TextScreen {
public:
    /// A text screen on backend with a cleared model in light grey on black, cursor at (1,1).
    explicit TextScreen(ScreenBackend* backend);

    /// Fills the screen with spaces in the current attribute; the cursor goes to (1,1).
    void clear();
    /// Moves the cursor; a position outside the screen leaves it where it was.
    void moveCursorTo(int column, int row);
    /// Bits 4-7 of colour set: foreground := low four bits, blink on; otherwise foreground :=
    /// colour, blink off. The background stays.
    void setForeground(std::uint8_t colour);
    /// Background := low three bits of colour; foreground and blink stay.
    void setBackground(std::uint8_t colour);
    /// Writes at the cursor, wrapping at the right edge and scrolling at the bottom; 7, 8, 10
    /// and 13 act as bell, backspace, line feed and carriage return, every other byte is shown
    /// as its glyph.
    void putText(std::string_view text);
    void putChar(std::uint8_t character);
    /// Writes the cell under the cursor in the current attribute; the cursor does not move and
    /// the screen never scrolls.
    void putCellInPlace(std::uint8_t character);
    /// Switches the cursor off for the rest of the run.
    void hideCursor();
    /// Waits for a key press and gives its character; a key without one gives 0, and the next
    /// call gives its scan code at once.
    std::uint8_t readRawKey();
    /// Shows the model on the backend now.
    void present();

    const ScreenCell& cell(int column, int row) const;
    int cursorColumn() const { return column_; }
    int cursorRow() const { return row_; }
    TextAttribute attribute() const { return attribute_; }
    bool cursorHidden() const { return cursorHidden_; }

private:
    void checkBreakBeforeUse();
    [[noreturn]] void actOnBreak();
    [[noreturn]] void endOnLostTerminal();
    void writeByte(std::uint8_t byte);
    void lineFeed();

    ScreenBackend* backend_;
    ScreenCells cells_{};
    int column_ = 1;
    int row_ = 1;
    TextAttribute attribute_ = kLightGrey;
    bool cursorHidden_ = false;
    int pendingScanCode_ = -1;
};

/// The dialog's text screen. The first use without an installed backend opens the terminal; when
/// there is none, a one-line message (when verbose) ends the run with status 1.
TextScreen& textScreen();

/// Puts the text screen on backend with a fresh model (tests install a virtual screen); nullptr
/// drops it, so the next use opens the terminal.
void setTextScreenBackend(ScreenBackend* backend);

/// The screen operations on textScreen(), as the widgets and the dialog call them.
void clearScreen();
void moveCursorTo(int column, int row);
void setForeground(std::uint8_t colour);
void setBackground(std::uint8_t colour);
void putText(std::string_view text);
void putChar(std::uint8_t character);
void putCellInPlace(std::uint8_t character);
void hideCursor();
std::uint8_t readRawKey();

}  // namespace glypho

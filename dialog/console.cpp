// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/console.h"

#include <algorithm>
#include <memory>

#include "base/run_settings.h"
#include "platform/interrupt.h"
#include "platform/run_end.h"
#include "platform/screen_text.h"

namespace glypho {
namespace {

// Keeps a model of the text screen in memory, made of cells with character and colours plus a
// cursor, and hands it to a ScreenBackend to be shown. Text changes the model only; present shows
// it, and readRawKey calls that before it waits, so output appears at the next wait for a key or
// on a break. Clearing, writing and reading keys first act on a pending break, which ends the run.
// The free functions at the end share one Console, created at first use on the terminal unless
// setConsoleBackend has supplied a backend.
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

// Columns and rows count from 1 and the cells lie row by row: with 80 columns, column 3 of row 2
// is index 82. The position is not checked here.
std::size_t cellIndex(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

}  // namespace

// The backend is not owned, so it must outlive the console.
Console::Console(ScreenBackend* backend) : backend_(backend) {}

const ScreenCell& Console::cell(int column, int row) const {
    return cells_[cellIndex(column, row)];
}

void Console::checkBreakBeforeUse() {
    if (breakRequested()) actOnBreak();
}

// The flag is cleared first so that the same break is not acted on twice. The bytes go through
// writeByte, which does not check for a break, and present makes the ^C visible before the run
// ends.
void Console::actOnBreak() {
    setBreakRequested(false);
    writeByte('^');
    writeByte('C');
    writeByte(kCarriageReturn);
    writeByte(kLineFeed);
    present();
    endRun(kExitBreak);
}

void Console::clear() {
    checkBreakBeforeUse();
    cells_.fill(ScreenCell{' ', attribute_});
    column_ = 1;
    row_ = 1;
}

// A position off the screen is ignored. That keeps the cursor inside the cells, as cellIndex
// needs.
void Console::moveCursorTo(int column, int row) {
    if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
    column_ = column;
    row_ = row;
}

// Colours 0 to 15 are plain and switch blink off; any higher bit means blink with the low four
// bits as the colour. On background 4, colour 139 (0x8B) gives 0x40 + 0x0B + 0x80 = 0xCB.
void Console::setForeground(std::uint8_t colour) {
    TextAttribute background = attribute_ & 0x70;
    if ((colour & 0xF0) != 0) {
        attribute_ = background | (colour & 0x0F) | 0x80;
    } else {
        attribute_ = background | colour;
    }
}

// Keeps blink and foreground and uses three bits of the colour: background 4 on 0x9F gives 0xCF.
void Console::setBackground(std::uint8_t colour) {
    attribute_ = static_cast<TextAttribute>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

// The column stays as it is. On the last row the cursor stays too, and the top line is lost.
void Console::lineFeed() {
    if (row_ < kScreenRows) {
        ++row_;
        return;
    }
    // Scroll up one line; the new bottom line is blank in the current colours.
    std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kScreenColumns, cells_.end(), ScreenCell{' ', attribute_});
}

// Four control bytes act; all others, zero and escape included, are stored as characters.
// Backspace moves the cursor but erases nothing.
void Console::writeByte(std::uint8_t byte) {
    switch (byte) {
        case kBell:
            if (backend_ != nullptr) backend_->bell();
            return;
        case kBackspace:
            if (column_ > 1) --column_;
            return;
        case kLineFeed:
            lineFeed();
            return;
        case kCarriageReturn:
            column_ = 1;
            return;
        default:
            break;
    }
    cells_[cellIndex(column_, row_)] = ScreenCell{byte, attribute_};
    if (column_ < kScreenColumns) {
        ++column_;
    } else {
        // The wrap happens at once, not at the next character, so writing to the last cell of the
        // screen scrolls it.
        column_ = 1;
        lineFeed();
    }
}

void Console::putText(std::string_view text) {
    checkBreakBeforeUse();
    for (char c : text) writeByte(static_cast<std::uint8_t>(c));
}

void Console::putChar(std::uint8_t character) {
    checkBreakBeforeUse();
    writeByte(character);
}

// Neither moves the cursor nor acts on control bytes, so the last cell can be filled without a
// scroll.
void Console::putCellInPlace(std::uint8_t character) {
    checkBreakBeforeUse();
    cells_[cellIndex(column_, row_)] = ScreenCell{character, attribute_};
}

void Console::hideCursor() {
    cursorHidden_ = true;
}

// An extended key takes two calls: the first returns 0, the next its scan code, without showing
// the screen or waiting.
std::uint8_t Console::readRawKey() {
    checkBreakBeforeUse();
    if (pendingScanCode_ >= 0) {
        auto scanCode = static_cast<std::uint8_t>(pendingScanCode_);
        pendingScanCode_ = -1;
        return scanCode;
    }
    present();
    RawKeyPress key = backend_->waitKey();
    // A break can arrive as the wait's result or as the flag set while waiting, so both are
    // checked.
    if (key == kKeyWaitBroken || breakRequested()) actOnBreak();
    if (key >= kExtendedKey) {
        pendingScanCode_ = key & 0xFF;
        return 0;
    }
    return static_cast<std::uint8_t>(key);
}

void Console::present() {
    if (backend_ != nullptr) backend_->show(cells_, column_, row_, !cursorHidden_);
}

namespace {

// The console points to the terminal without owning it. Members are destroyed in reverse order, so
// the console must stay declared last.
struct ConsoleRegistry {
    std::unique_ptr<ScreenBackend> terminal;
    std::unique_ptr<Console> console;
};

ConsoleRegistry& registry() {
    static ConsoleRegistry instance;
    return instance;
}

}  // namespace

Console& console() {
    ConsoleRegistry& entry = registry();
    if (!entry.console) {
        // The terminal is kept when setConsoleBackend drops the console, so it is opened only if
        // there is none yet.
        if (!entry.terminal) entry.terminal = openTerminalScreen();
        if (!entry.terminal) {
            if (settings.verbose)
                screenWriteLine("Unable to open the terminal for the print dialog");
            endRun(kExitWrongParameters);
        }
        entry.console = std::make_unique<Console>(entry.terminal.get());
    }
    return *entry.console;
}

// Drops the old console with its cells, colours, cursor and waiting scan code, so references
// obtained from console() before this call are no longer valid. With a null backend the next use
// goes to the terminal.
void setConsoleBackend(ScreenBackend* backend) {
    ConsoleRegistry& entry = registry();
    entry.console.reset();
    if (backend != nullptr) entry.console = std::make_unique<Console>(backend);
}

void clearConsole() {
    console().clear();
}
void moveCursorTo(int column, int row) {
    console().moveCursorTo(column, row);
}
void setForeground(std::uint8_t colour) {
    console().setForeground(colour);
}
void setBackground(std::uint8_t colour) {
    console().setBackground(colour);
}
void putText(std::string_view text) {
    console().putText(text);
}
void putChar(std::uint8_t character) {
    console().putChar(character);
}
void putCellInPlace(std::uint8_t character) {
    console().putCellInPlace(character);
}
void hideCursor() {
    console().hideCursor();
}
std::uint8_t readRawKey() {
    return console().readRawKey();
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/text_screen.h"

#include <algorithm>
#include <memory>

#include "base/run_settings.h"
#include "platform/interrupt.h"
#include "platform/run_end.h"
#include "platform/screen_text.h"

namespace glypho {
namespace {

// Keeps the screen as an array of cells with a cursor and a current attribute, all changed in
// memory only. The backend sees the model when present() runs, which readRawKey() does before it
// waits for a key. Clearing, writing and key reads first look for a pending break, which ends the
// run. The free functions at the end forward to one shared TextScreen, created at its first use.
constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

// Positions count from 1 and rows lie one after another: (80,25) gives 24 * 80 + 79 = 1999.
// Nothing is checked here; for writes, moveCursorTo() and writeByte() keep the cursor in range.
std::size_t cellIndex(int column, int row) {
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}

}  // namespace

TextScreen::TextScreen(ScreenBackend* backend) : backend_(backend) {}

const ScreenCell& TextScreen::cell(int column, int row) const {
    return cells_[cellIndex(column, row)];
}

// Runs before the caller changes a cell or takes a pending scan code, so a break leaves the model
// as it was.
void TextScreen::checkBreakBeforeUse() {
    if (breakRequested()) actOnBreak();
}

void TextScreen::actOnBreak() {
    endRunOnBreak();
}

void TextScreen::endOnLostTerminal() {
    // The terminal is restored as far as it still can be, then the message goes to the screen
    // text's own place (a log under nohup).
    runCleanupsNow();
    if (settings.verbose) screenWriteLine("Lost the terminal of the print dialog");
    endRun(kExitWrongParameters);
}

void TextScreen::clear() {
    checkBreakBeforeUse();
    cells_.fill(ScreenCell{' ', attribute_});
    column_ = 1;
    row_ = 1;
}

void TextScreen::moveCursorTo(int column, int row) {
    if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return;
    column_ = column;
    row_ = row;
}

void TextScreen::setForeground(std::uint8_t colour) {
    // This mask drops blink along with the old foreground, so blink stays on only if the branch
    // below sets it again. Colour 143 (0x8F) becomes foreground 15 with blink.
    TextAttribute background = attribute_ & kBackgroundBits;
    if ((colour & ~kForegroundBits) != 0) {
        attribute_ = background | (colour & kForegroundBits) | kBlink;
    } else {
        attribute_ = background | colour;
    }
}

void TextScreen::setBackground(std::uint8_t colour) {
    // The shifted colour is masked as well: 9 would otherwise carry its bit 3 into the blink bit,
    // and here it gives background 1.
    attribute_ = static_cast<TextAttribute>((attribute_ & ~kBackgroundBits) |
                                            ((colour << kBackgroundShift) & kBackgroundBits));
}

// The column stays as it is, so a line feed alone goes straight down.
void TextScreen::lineFeed() {
    if (row_ < kScreenRows) {
        ++row_;
        return;
    }
    // Scroll up one line; the new bottom line is blank in the current colours.
    std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - kScreenColumns, cells_.end(), ScreenCell{' ', attribute_});
}

void TextScreen::writeByte(std::uint8_t byte) {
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
    // The wrap happens right after column 80 is written, not at the next character. In row 25 it
    // therefore scrolls at once.
    if (column_ < kScreenColumns) {
        ++column_;
    } else {
        column_ = 1;
        lineFeed();
    }
}

void TextScreen::putText(std::string_view text) {
    checkBreakBeforeUse();
    for (char c : text) writeByte(static_cast<std::uint8_t>(c));
}

void TextScreen::putChar(std::uint8_t character) {
    checkBreakBeforeUse();
    writeByte(character);
}

void TextScreen::putCellInPlace(std::uint8_t character) {
    checkBreakBeforeUse();
    cells_[cellIndex(column_, row_)] = ScreenCell{character, attribute_};
}

void TextScreen::hideCursor() {
    cursorHidden_ = true;
}

std::uint8_t TextScreen::readRawKey() {
    checkBreakBeforeUse();
    // A value of -1 means that nothing is pending, so even a scan code of 0 would be delivered.
    if (pendingScanCode_ >= 0) {
        auto scanCode = static_cast<std::uint8_t>(pendingScanCode_);
        pendingScanCode_ = -1;
        return scanCode;
    }
    present();
    RawKeyPress key = backend_->waitKey();
    // A break wins over a lost terminal, and a key that arrives together with a break is dropped.
    if (key == kKeyWaitBroken || breakRequested()) actOnBreak();
    if (key == kTerminalLost) endOnLostTerminal();
    if (key >= kExtendedKey) {
        // kExtendedKey + 72 leaves 72 for the next call, while this call returns 0.
        pendingScanCode_ = key & 0xFF;
        return 0;
    }
    return static_cast<std::uint8_t>(key);
}

void TextScreen::present() {
    if (backend_ != nullptr) backend_->show(cells_, column_, row_, !cursorHidden_);
}

namespace {

// Members are destroyed in reverse order, so the screen goes before the terminal it points to.
struct TextScreenRegistry {
    std::unique_ptr<ScreenBackend> terminal;
    std::unique_ptr<TextScreen> screen;
};

TextScreenRegistry& registry() {
    static TextScreenRegistry instance;
    return instance;
}

}  // namespace

TextScreen& textScreen() {
    TextScreenRegistry& entry = registry();
    if (!entry.screen) {
        if (!entry.terminal) entry.terminal = openTerminalScreen();
        if (!entry.terminal) {
            if (settings.verbose)
                screenWriteLine("Unable to open the terminal for the print dialog");
            endRun(kExitWrongParameters);
        }
        entry.screen = std::make_unique<TextScreen>(entry.terminal.get());
    }
    return *entry.screen;
}

// The backend given here is not owned and must outlive its use. References from earlier
// textScreen() calls become invalid. A terminal that was already opened stays in the registry and
// is used again after nullptr.
void setTextScreenBackend(ScreenBackend* backend) {
    TextScreenRegistry& entry = registry();
    entry.screen.reset();
    if (backend != nullptr) entry.screen = std::make_unique<TextScreen>(backend);
}

void clearScreen() {
    textScreen().clear();
}
void moveCursorTo(int column, int row) {
    textScreen().moveCursorTo(column, row);
}
void setForeground(std::uint8_t colour) {
    textScreen().setForeground(colour);
}
void setBackground(std::uint8_t colour) {
    textScreen().setBackground(colour);
}
void putText(std::string_view text) {
    textScreen().putText(text);
}
void putChar(std::uint8_t character) {
    textScreen().putChar(character);
}
void putCellInPlace(std::uint8_t character) {
    textScreen().putCellInPlace(character);
}
void hideCursor() {
    textScreen().hideCursor();
}
std::uint8_t readRawKey() {
    return textScreen().readRawKey();
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// Where the PC text screen is shown and the keyboard read: the terminal backend of the dialog's
// text screen. The text screen keeps the screen as a model of 80x25 cells; a backend only shows
// that model and delivers key presses. The real one runs ncursesw on the controlling terminal;
// tests use a virtual screen with scripted keys.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace glypho {

/// The text screen's colour byte: foreground in bits 0-3, background in bits 4-6, blink in bit 7.
using TextAttribute = std::uint8_t;
inline constexpr TextAttribute kForegroundBits = 0x0F;
inline constexpr TextAttribute kBackgroundBits = 0x70;
inline constexpr int kBackgroundShift = 4;
/// The blink bit; added to a colour handed to setForeground, it makes the text blink.
inline constexpr TextAttribute kBlink = 0x80;

/// The PC's sixteen text colours. A background takes only the first eight: bit 3 of a colour
/// given as background is dropped.
enum PcColour : std::uint8_t {
    kBlack = 0,
    kBlue = 1,
    kGreen = 2,
    kCyan = 3,
    kRed = 4,
    kMagenta = 5,
    kBrown = 6,
    kLightGrey = 7,
    kDarkGrey = 8,
    kLightBlue = 9,
    kLightGreen = 10,
    kLightCyan = 11,
    kLightRed = 12,
    kLightMagenta = 13,
    kYellow = 14,
    kWhite = 15,
};

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

/// One character cell: a code-page-437 character and its colours.
struct ScreenCell {
    std::uint8_t character = ' ';
    TextAttribute attribute = kLightGrey;
    friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

/// The whole screen, row by row from the top-left cell.
using ScreenCells = std::array<ScreenCell, kScreenColumns * kScreenRows>;

/// A key press as the backend delivers it: a character 0-255, or kExtendedKey plus the PC scan
/// code for a key without a character; kKeyWaitBroken when the wait ended on Ctrl-Break (or an
/// ending signal), kTerminalLost when the terminal has gone (hung up, end of file, an error).
using RawKeyPress = int;
inline constexpr RawKeyPress kExtendedKey = 0x100;
inline constexpr RawKeyPress kKeyWaitBroken = -1;
inline constexpr RawKeyPress kTerminalLost = -2;

class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    /// Shows the cells; column and row (from 1) are where the cursor stands.
    virtual void show(const ScreenCells& cells, int column, int row, bool cursorVisible) = 0;
    /// Sounds the bell.
    virtual void bell() = 0;
    /// Waits for one key press; returns kKeyWaitBroken as soon as Ctrl-Break is pending, and
    /// kTerminalLost when no key can come any more.
    virtual RawKeyPress waitKey() = 0;
};

/// Opens the controlling terminal and takes it over for the screen; its modes are restored and
/// the cursor shown again when the run ends. nullptr when there is no terminal to open, or when
/// it cannot place the cursor (TERM=dumb, a printing terminal): the dialog would not be seen.
std::unique_ptr<ScreenBackend> openTerminalScreen();

}  // namespace glypho

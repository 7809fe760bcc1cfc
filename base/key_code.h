// SPDX-License-Identifier: GPL-3.0-or-later
// Key presses as glypho reads them: the PC keyboard's scan codes for keys without a character,
// and the KeyCodes the dialog acts on. The terminal backend delivers scan codes; the dialog sees
// them as KeyCodes with bit 7 set.
#pragma once

#include <cstdint>

namespace glypho {

/// One key press: a character (a-z upper-cased) or an extended key's scan code with bit 7 set.
using KeyCode = std::uint8_t;

/// The PC scan codes of the keys without a character that the terminal knows.
enum ScanCode : std::uint8_t {
    kScanCtrlAt = 3,  // Ctrl-@, which the PC delivers as a key without a character
    kScanShiftTab = 15,
    kScanF1 = 59,
    kScanF10 = 68,
    kScanHome = 71,
    kScanUp = 72,
    kScanPageUp = 73,
    kScanLeft = 75,
    kScanKeypadCentre = 76,
    kScanRight = 77,
    kScanEnd = 79,
    kScanDown = 80,
    kScanPageDown = 81,
    kScanInsert = 82,
    kScanDelete = 83,
    kScanF11 = 133,
    kScanF12 = 134,
};

/// Set in the KeyCode of a key without a character.
inline constexpr KeyCode kExtendedKeyBit = 0x80;

/// The KeyCode of a key without a character: its scan code with bit 7 set.
constexpr KeyCode keyCodeOfScanCode(std::uint8_t scanCode) {
    return static_cast<KeyCode>(scanCode | kExtendedKeyBit);
}

/// The KeyCodes that the dialog and its widgets act on.
inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEsc = 27;
inline constexpr KeyCode kKeyF1 = keyCodeOfScanCode(kScanF1);
inline constexpr KeyCode kKeyF10 = keyCodeOfScanCode(kScanF10);
inline constexpr KeyCode kKeyHome = keyCodeOfScanCode(kScanHome);
inline constexpr KeyCode kKeyUp = keyCodeOfScanCode(kScanUp);
inline constexpr KeyCode kKeyLeft = keyCodeOfScanCode(kScanLeft);
inline constexpr KeyCode kKeyRight = keyCodeOfScanCode(kScanRight);
inline constexpr KeyCode kKeyEnd = keyCodeOfScanCode(kScanEnd);
inline constexpr KeyCode kKeyDown = keyCodeOfScanCode(kScanDown);
inline constexpr KeyCode kKeyIns = keyCodeOfScanCode(kScanInsert);
inline constexpr KeyCode kKeyDel = keyCodeOfScanCode(kScanDelete);

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "testing/virtual_screen.h"

#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"
#include "platform/interrupt.h"

namespace glypho {
namespace {

// A script entry that raises Ctrl-Break instead of delivering a key.
constexpr RawKeyPress kScriptedBreak = -2;

// Only the keys listed here count as extended. Another code above 127 goes out from press as a
// plain character, so a further extended key has to be added here before it can be scripted.
bool namesExtendedKey(KeyCode key) {
    switch (key) {
        case kKeyF1:
        case kKeyF10:
        case kKeyHome:
        case kKeyUp:
        case kKeyLeft:
        case kKeyRight:
        case kKeyEnd:
        case kKeyDown:
        case kKeyIns:
        case kKeyDel:
            return true;
        default:
            return false;
    }
}

}  // namespace

VirtualScreen::VirtualScreen() {
    setTextScreenBackend(this);
}

VirtualScreen::~VirtualScreen() {
    setTextScreenBackend(nullptr);
}

void VirtualScreen::show(const ScreenCells& cells, int, int, bool) {
    lastShown = cells;
    ++shows;
}

RawKeyPress VirtualScreen::waitKey() {
    if (keys.empty()) throw KeysRanOut();
    RawKeyPress key = keys.front();
    keys.pop_front();
    // The break entry is used up like a key; the waiting caller finds the request flag set and
    // gets kKeyWaitBroken.
    if (key == kScriptedBreak) {
        setBreakRequested(true);
        return kKeyWaitBroken;
    }
    return key;
}

void VirtualScreen::type(std::string_view characters) {
    // The cast keeps bytes above 127 positive. As a signed char, 0xFE would be queued as -2, which
    // is kScriptedBreak, and would raise a break.
    for (char c : characters) keys.push_back(static_cast<unsigned char>(c));
}

void VirtualScreen::press(std::initializer_list<KeyCode> codes) {
    for (KeyCode code : codes) {
        keys.push_back(namesExtendedKey(code) ? kExtendedKey + (code & 0x7F) : code);
    }
}

void VirtualScreen::pressRaw(RawKeyPress key) {
    keys.push_back(key);
}

void VirtualScreen::pressBreak() {
    keys.push_back(kScriptedBreak);
}

// Reads the model, not lastShown, so no show() is needed first; first greater than last gives an
// empty string.
std::string screenText(int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        text.push_back(static_cast<char>(textScreen().cell(column, row).character));
    }
    return text;
}

}  // namespace glypho

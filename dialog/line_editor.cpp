// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/line_editor.h"

#include <algorithm>

#include "base/run_settings.h"
#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"

namespace glypho {
namespace {

// Edits one string in place by a redraw loop: editLine paints the text and the cursor cell, waits
// for an accepted key, wipes the field and passes the key to actOnKey, whose false result ends the
// loop. LineEditor refers to the caller's string, so a change takes effect at once and no ending
// key undoes it. Cursor positions count from 1, one more than the string index. After the loop the
// text is stripped of surplus spaces and drawn in its resting colours.
constexpr std::uint8_t kShadeBlock = 176;  // the cursor cell on a space or past the end

/// The working state of one editLine call.
struct LineEditor {
    std::string& text;
    int maxLen;
    int x;
    int y;
    int position = 1;  // 1-based cursor cell
    bool insertMode = false;

    int length() const { return static_cast<int>(text.size()); }
};

// A key listed here but given no branch in actOnKey ends editing; that is how Tab, Enter, Esc, F1,
// F10, Up and Down work.
bool isAccepted(KeyCode key) {
    switch (key) {
        case kKeyBackspace:
        case kKeyTab:
        case kKeyEnter:
        case kKeyEsc:
        case kKeyF1:
        case kKeyF10:
        case kKeyUp:
        case kKeyLeft:
        case kKeyRight:
        case kKeyDown:
        case kKeyHome:
        case kKeyEnd:
        case kKeyIns:
        case kKeyDel:
            return true;
        default:
            return key >= 32 && key <= 126;
    }
}

void putSpaces(int count) {
    for (int i = 0; i < count; ++i) putChar(' ');
}

void putVisibleText(const LineEditor& editor) {
    putText(std::string_view(editor.text).substr(0, static_cast<std::size_t>(editor.maxLen)));
}

void drawEditedText(const LineEditor& editor) {
    setForeground(kWhite);
    setBackground(kLightBlue);
    moveCursorTo(editor.x, editor.y);
    putVisibleText(editor);
}

void drawCursorCell(const LineEditor& editor) {
    setForeground(kBlink + kWhite);
    setBackground(editor.insertMode ? kRed : kBlue);
    moveCursorTo(editor.x + editor.position - 1, editor.y);
    std::uint8_t glyph = kShadeBlock;
    if (editor.position <= editor.length()) {
        auto c = static_cast<std::uint8_t>(editor.text[editor.position - 1]);
        if (c != ' ') glyph = c;
    }
    putChar(glyph);
}

// In overwrite mode past the end the character is appended through the insert branch. In a full
// field in insert mode the character is dropped, yet the cursor still moves on.
void typeCharacter(LineEditor& editor, KeyCode key) {
    auto index = static_cast<std::size_t>(editor.position - 1);
    if (!editor.insertMode && editor.position <= editor.length()) {
        editor.text[index] = static_cast<char>(key);
    } else if (editor.length() < editor.maxLen) {
        editor.text.insert(index, 1, static_cast<char>(key));
    }
    if (editor.position < editor.maxLen) ++editor.position;
}

/// Acts on one accepted key; false when the key ends editing.
bool actOnKey(LineEditor& editor, KeyCode key) {
    if (key == kKeyHome) {
        editor.position = 1;
    } else if (key == kKeyEnd) {
        // With maxLen 18, "LPT1" puts the cursor in cell 5, just past the end; a full field gives
        // min(19, 18), its last cell.
        editor.position = std::min(editor.length() + 1, editor.maxLen);
    } else if (key == kKeyIns) {
        editor.insertMode = !editor.insertMode;
    } else if (key == kKeyDel) {
        // The cursor is at most one cell past the end, so the index is at most size(), where erase
        // removes nothing instead of throwing.
        editor.text.erase(static_cast<std::size_t>(editor.position - 1), 1);
    } else if (key == kKeyRight) {
        if (editor.position < editor.maxLen && editor.position <= editor.length()) {
            ++editor.position;
        }
    } else if (key >= 32 && key <= 126) {
        typeCharacter(editor, key);
    } else if (key == kKeyBackspace && editor.position > 1) {
        // Stepping back first makes position - 1 the index of the character left of the old
        // cursor.
        --editor.position;
        editor.text.erase(static_cast<std::size_t>(editor.position - 1), 1);
    } else if (key == kKeyLeft && editor.position > 1) {
        --editor.position;
    } else {
        // Backspace and Left in the first cell also land here, since their branches require
        // position > 1.
        return false;
    }
    return true;
}

void cleanSpaces(std::string& text) {
    while (!text.empty() && text[0] == ' ') text.erase(0, 1);
    while (!text.empty() && text[text.size() - 1] == ' ') text.erase(text.size() - 1, 1);
    std::size_t i = 0;
    while (i + 1 < text.size()) {
        if (text[i] == ' ' && text[i + 1] == ' ') {
            // The index stays put after an erase, so a run of three spaces shrinks to one.
            text.erase(i, 1);
        } else {
            ++i;
        }
    }
}

}  // namespace

void editLine(std::string& text, int maxLen, int x, int y) {
    LineEditor editor{text, maxLen, x, y};
    moveCursorTo(x, y);
    putSpaces(maxLen);
    bool editing = true;
    while (editing) {
        drawEditedText(editor);
        drawCursorCell(editor);
        KeyCode key;
        do {
            key = readKeyCode();
            settings.lastKey = key;
        } while (!isAccepted(key));
        // Wiped in the cursor cell's colours: cells past the end of the text show the
        // cursor's background as it was when the key arrived.
        moveCursorTo(x, y);
        putSpaces(maxLen);
        editing = actOnKey(editor, key);
    }
    setForeground(kWhite);
    setBackground(kBlack);
    moveCursorTo(x, y);
    // Cleaning must come before the drawing: editor.text is this same string, and length() below
    // sets where the fill starts.
    cleanSpaces(text);
    putVisibleText(editor);
    std::uint8_t fill = text.empty() ? '_' : ' ';
    for (int column = editor.length() + 1; column <= maxLen; ++column) putChar(fill);
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor widget: a one-line field of fixed width in which a text is edited in place,
// in overwrite or insert mode, with its own blinking cursor cell (the hardware cursor is off).
// When editing ends, surplus spaces are removed.
#pragma once

#include <cstdint>
#include <string>

namespace glypho {

/// Edits text in the maxLen cells from (x,y) until Tab, Enter, Esc, F1, F10, Up, Down, or
/// Backspace or Left in the first cell; the changes stay in every case. Insertion never makes
/// the text longer than maxLen. On return the text holds no leading, trailing or doubled
/// spaces, and settings.lastKey holds the key that ended editing.
///
/// Only the first maxLen characters of a longer text are drawn, so the field never spills
/// over its neighbours; the rest is kept and edited all the same.
void editLine(std::string& text, int maxLen, int x, int y);

}  // namespace glypho

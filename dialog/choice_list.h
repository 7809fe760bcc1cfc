// SPDX-License-Identifier: GPL-3.0-or-later
// The choice list widget: a framed one-line field showing the selected entry of a short list.
// Opened, it drops the list of all entries below the field; Up and Down move the highlight,
// Enter takes the highlighted entry, Esc, Left and Right close the list without a change.
#pragma once

#include <cstdint>
#include <string_view>

namespace glypho {

/// The separator that ends every entry in an entries text.
inline constexpr char kEntrySeparator = '|';

/// Draws the field with its frame's top-left corner at (x,y) and, when open, runs the choice.
/// entries holds every entry followed by "|"; selected (1-based) is corrected to 1 when out of
/// range and set on Enter. settings.lastKey is 0 when only shown, else the key that closed the
/// list. Returns with white on black in force.
///
/// Texts outside the widget's limits stay within its storage: only the first 11 entries are
/// kept, the field is at most 40 cells wide (a longer entry is cut to fit), and a text without
/// any "|" is one entry.
void runChoiceList(int x, int y, std::string_view entries, std::int16_t& selected, bool open);

}  // namespace glypho

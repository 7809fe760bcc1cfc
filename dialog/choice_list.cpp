// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/choice_list.h"

#include <array>
#include <string>

#include "base/bounded_text.h"
#include "base/run_settings.h"
#include "dialog/screen_primitives.h"
#include "dialog/text_screen.h"

namespace glypho {
namespace {

// The entry table has room for 11 entries, and an entry is shown in at most 40 cells: the
// widest entry may have 38 characters plus a space on either side.
constexpr int kMostEntries = 11;
constexpr int kWidestEntry = 38;
constexpr std::size_t kShownCells = 40;

// An empty entry has last one below first: in "A||" the second entry has first 3 and last 2.
struct EntrySpan {
    std::uint8_t first = 0;  // 1-based positions in the entries text
    std::uint8_t last = 0;
};

/// The working record of one runChoiceList call.
struct ChoiceList {
    Text entries;
    int x = 0;
    int y = 0;
    // The caller's variable. Moving the highlight changes current instead, so closing without
    // Enter leaves the choice as it was.
    std::int16_t* selected = nullptr;
    int current = 0;
    int right = 0;
    int count = 0;
    int width = 0;
    std::array<EntrySpan, kMostEntries> table{};
    bool done = false;
};

// Needs count to be 0 at the start. An entry is recorded when its separator is met, so text after
// the last one is dropped. In "TEXT|HPLASER|" the second entry starts at 6 and its separator is at
// 13, which makes its length 7.
void splitEntries(ChoiceList& list) {
    int entryStart = 1;
    int widest = 0;
    int length = static_cast<int>(list.entries.size());
    for (int j = 1; j <= length && list.count < kMostEntries; ++j) {
        if (list.entries[j - 1] != kEntrySeparator) continue;
        list.table[list.count] =
            EntrySpan{static_cast<std::uint8_t>(entryStart), static_cast<std::uint8_t>(j - 1)};
        ++list.count;
        if (j - entryStart > widest) widest = j - entryStart;
        entryStart = j + 1;
    }
    // The width includes a space on either side: a widest entry of 7 gives 9 cells, one of 60
    // gives 38 + 2 = 40.
    list.width = std::min(widest, kWidestEntry) + 2;
}

// With k 0 this draws the selected entry inside the field; from 1 on it draws entry k in the list,
// where entry 1 is at y + 3, just below the field's bottom border. The colours are those in force,
// which is how callers highlight or wipe an entry.
void drawChoiceEntry(const ChoiceList& list, int k) {
    int entry = k == 0 ? *list.selected : k;
    int row = k == 0 ? list.y + 1 : list.y + k + 2;
    moveCursorTo(list.x + 1, row);
    const EntrySpan& span = list.table[entry - 1];
    std::string t;
    if (span.last >= span.first) {
        t.assign(list.entries.view().substr(span.first - 1, span.last - span.first + 1));
    }
    if (t.size() > kShownCells) t.resize(kShownCells);
    auto width = static_cast<std::size_t>(list.width);
    while (t.size() < width) {
        // Centres by adding a space on both sides, and an odd last cell goes to the left: TEXT in
        // 9 cells grows to 6, then 8, then gets one more space in front, so 3 stand before it and
        // 2 after.
        t = t.size() + 2 <= width ? " " + t + " " : " " + t;
        if (t.size() > kShownCells) t.resize(kShownCells);
    }
    // An entry cut to 38 characters is still wider than the field: show the field's width.
    if (t.size() > width) t.resize(width);
    putText(t);
}

void drawChoiceDropDown(const ChoiceList& list) {
    // The frame starts on the field's bottom border. With y 5 and five entries it spans rows 7 to
    // 13, and the entries fill rows 8 to 12.
    drawFrame(list.x, list.y + 2, list.right, list.y + list.count + 3, kOpenTopFrame);
    for (int k = 1; k <= list.count; ++k) drawChoiceEntry(list, k);
}

// Up and Down are here too: they end the wait for a key, but the caller then moves the highlight
// and keeps the list open.
bool closesOpenList(KeyCode key) {
    return key == kKeyEnter || key == kKeyEsc || key == kKeyUp || key == kKeyLeft ||
           key == kKeyRight || key == kKeyDown;
}

}  // namespace

void runChoiceList(int x, int y, std::string_view entries, std::int16_t& selected, bool open) {
    ChoiceList list;
    list.entries = entries;
    list.x = x;
    list.y = y;
    list.selected = &selected;
    splitEntries(list);
    if (list.count == 0) {
        // No separator at all: the whole text is the one entry.
        list.entries.assign(list.entries.view().substr(0, Text::capacity() - 1));
        // The cut above left room for this one character. The second split then finds exactly one
        // entry, so the table is not empty when it is drawn.
        list.entries.push_back(kEntrySeparator);
        splitEntries(list);
    }
    // Must come before the first draw, which uses selected as an index into the table.
    if (selected < 1 || selected > list.count) selected = 1;
    list.right = x + list.width + 1;

    drawFrame(x, y, list.right, y + 2, kDoubleFrame);
    drawChoiceEntry(list, 0);
    settings.lastKey = 0;
    if (!open) return;

    drawChoiceDropDown(list);
    list.current = selected;
    KeyCode key = 0;
    while (!list.done) {
        setBackground(kBlue);
        drawChoiceEntry(list, list.current);
        do {
            key = readKeyCode();
            settings.lastKey = key;
        } while (!closesOpenList(key));
        // The old entry goes back to black before current moves, or two entries would look
        // highlighted.
        setBackground(kBlack);
        drawChoiceEntry(list, list.current);
        if (key == kKeyUp) {
            list.current = list.current == 1 ? list.count : list.current - 1;
        } else if (key == kKeyDown) {
            list.current = list.current == list.count ? 1 : list.current + 1;
        } else {
            list.done = true;
        }
    }
    if (key == kKeyEnter) selected = static_cast<std::int16_t>(list.current);
    // Draws from selected, not current, so after Down and Esc the field still shows the old
    // choice.
    drawChoiceEntry(list, 0);
    // The background is already black here, so drawing the list again in black makes it vanish.
    setForeground(kBlack);
    drawChoiceDropDown(list);
    setForeground(kWhite);
}

}  // namespace glypho

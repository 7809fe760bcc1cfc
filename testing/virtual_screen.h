// SPDX-License-Identifier: GPL-3.0-or-later
// A screen backend for tests: it keeps what the text screen showed last and delivers key presses
// from a script. A script that runs dry fails the test instead of waiting forever.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/run_settings.h"
#include "platform/terminal.h"

namespace glypho {

/// Thrown when a widget waits for a key and the script has none left.
struct KeysRanOut : std::runtime_error {
    KeysRanOut() : std::runtime_error("the scripted keys ran out") {}
};

class VirtualScreen : public ScreenBackend {
public:
    /// Installs itself as the text screen's backend with a fresh screen model.
    VirtualScreen();
    /// Leaves the text screen without a backend again.
    ~VirtualScreen() override;

    void show(const ScreenCells& cells, int column, int row, bool cursorVisible) override;
    void bell() override { ++bells; }
    RawKeyPress waitKey() override;

    /// Scripts typed characters, one key press each.
    void type(std::string_view characters);
    /// Scripts key presses given as KeyCodes: codes above 127 that name an extended key
    /// (Up, F10, Del, ...) are pressed as that key, everything else as a character.
    void press(std::initializer_list<KeyCode> keys);
    /// Scripts a raw key press (a character, or kExtendedKey + scan code).
    void pressRaw(RawKeyPress key);
    /// Scripts Ctrl-Break: the interrupt arrives while the text screen waits for the next key.
    void pressBreak();

    /// The cell at column and row (1-based, as the text screen counts them) as last shown.
    const ScreenCell& shownAt(int column, int row) const {
        return lastShown[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
    }

    std::deque<RawKeyPress> keys;
    int shows = 0;
    int bells = 0;
    ScreenCells lastShown{};
};

/// The characters of row from column first to last (inclusive) as the text screen model holds them.
std::string screenText(int row, int first, int last);

}  // namespace glypho

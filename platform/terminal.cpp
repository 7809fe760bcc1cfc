// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal backend: ncursesw on the controlling terminal, both for the screen and for the
// keys, so that output and key decoding follow the terminal's terminfo entry.
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "base/key_code.h"
#include "platform/code_page_437.h"
#include "platform/interrupt.h"
#include "platform/posix_system.h"
#include "platform/run_end.h"

namespace glypho {
namespace {

// ---- Terminal modes -------------------------------------------------------------------------

// How long a lone Esc waits for the rest of an escape sequence, in milliseconds.
constexpr int kEscapeDelay = 50;
// How often a key wait looks at the Ctrl-Break flag, in milliseconds.
constexpr int kBreakPollInterval = 50;
// The byte most terminals send for the Backspace key.
constexpr wint_t kDelete = 127;

SCREEN* liveScreen = nullptr;
std::FILE* liveTerminal = nullptr;

void restoreTerminal() {
    if (liveScreen == nullptr) return;
    set_term(liveScreen);
    flushinp();
    curs_set(1);
    endwin();
    std::fflush(liveTerminal);
    liveScreen = nullptr;
}

// Unicode glyphs need a UTF-8 character type; a host left in the C locale gets C.UTF-8.
void chooseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// ---- Colours --------------------------------------------------------------------------------

// The PC palette orders blue, green, cyan, red; ANSI orders red, green, yellow, blue.
constexpr short kAnsiOfPcColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ColourDepth { None, Eight, Sixteen };

ColourDepth setUpColours() {
    if (!has_colors() || start_color() == ERR) return ColourDepth::None;
    bool sixteen = COLORS >= 16 && COLOR_PAIRS >= 129;
    int foregrounds = sixteen ? 16 : 8;
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
        for (int background = 0; background < 8; ++background) {
            auto ansi = static_cast<short>(kAnsiOfPcColour[foreground & 7] + (foreground & 8));
            init_pair(static_cast<short>(1 + foreground * 8 + background), ansi,
                      kAnsiOfPcColour[background]);
        }
    }
    return sixteen ? ColourDepth::Sixteen : ColourDepth::Eight;
}

// ---- Keys -----------------------------------------------------------------------------------

/// The PC scan code of a terminfo function key; -1 for keys the PC keyboard has no match for.
int scanCodeOfKey(int key) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return kScanF1 + (key - KEY_F(1));
    switch (key) {
        case KEY_F(11):
            return kScanF11;
        case KEY_F(12):
            return kScanF12;
        case KEY_UP:
            return kScanUp;
        case KEY_DOWN:
            return kScanDown;
        case KEY_LEFT:
            return kScanLeft;
        case KEY_RIGHT:
            return kScanRight;
        // Terminals that send ESC [ 1 ~ and ESC [ 4 ~ for Home and End name them Find and
        // Select; the keypad's corners are Home, End, PgUp and PgDn of the PC keypad.
        case KEY_HOME:
        case KEY_FIND:
        case KEY_A1:
            return kScanHome;
        case KEY_END:
        case KEY_SELECT:
        case KEY_C1:
            return kScanEnd;
        case KEY_A3:
            return kScanPageUp;
        case KEY_C3:
            return kScanPageDown;
        case KEY_IC:
            return kScanInsert;
        case KEY_DC:
            return kScanDelete;
        case KEY_PPAGE:
            return kScanPageUp;
        case KEY_NPAGE:
            return kScanPageDown;
        case KEY_B2:
            return kScanKeypadCentre;
        case KEY_BTAB:
            return kScanShiftTab;
        default:
            return -1;
    }
}

// ---- The backend ----------------------------------------------------------------------------

class TerminalScreen : public ScreenBackend {
public:
    TerminalScreen() : depth_(setUpColours()) {}

    void show(const ScreenCells& cells, int column, int row, bool cursorVisible) override {
        for (int index = 0; index < kScreenColumns * kScreenRows; ++index) {
            if (everShown_ && cells[index] == shown_[index]) continue;
            drawCell(index, cells[index]);
        }
        shown_ = cells;
        everShown_ = true;
        column_ = column;
        row_ = row;
        cursorVisible_ = cursorVisible;
        curs_set(cursorVisible ? 1 : 0);
        move(row - 1, column - 1);
        refresh();
    }

    void bell() override { beep(); }

    RawKeyPress waitKey() override {
        for (;;) {
            if (breakRequested()) return kKeyWaitBroken;
            wint_t ch = 0;
            int kind = wget_wch(stdscr, &ch);
            if (breakRequested()) return kKeyWaitBroken;
            // No key within the poll interval, or none can come: a terminal that has hung up
            // (closed, or gone at the end of a session) answers every read at once.
            if (kind == ERR) {
                if (sysHungUp(fileno(liveTerminal))) return kTerminalLost;
                continue;
            }
            if (kind == KEY_CODE_YES) {
                if (ch == KEY_RESIZE) {
                    redrawAll();
                    continue;
                }
                if (ch == KEY_BACKSPACE) return kKeyBackspace;
                if (ch == KEY_ENTER) return kKeyEnter;
                int scanCode = scanCodeOfKey(static_cast<int>(ch));
                if (scanCode >= 0) return kExtendedKey + scanCode;
                continue;
            }
            // Most terminals send DEL for the Backspace key.
            if (ch == kDelete) return kKeyBackspace;
            // Ctrl-@ (Ctrl-Space) sends NUL; on the PC it is a key without a character, scan
            // code 3. Passed on as a character, the 0 would make the next key an extended one.
            if (ch == 0) return kExtendedKey + kScanCtrlAt;
            if (ch < 128) return static_cast<RawKeyPress>(ch);
            int character = codePage437OfUnicode(static_cast<char32_t>(ch));
            if (character >= 0) return character;
        }
    }

private:
    void drawCell(int index, const ScreenCell& cell) {
        int foreground = cell.attribute & kForegroundBits;
        int background = (cell.attribute & kBackgroundBits) >> kBackgroundShift;
        attr_t attributes = (cell.attribute & kBlink) != 0 ? A_BLINK : A_NORMAL;
        short pair = 0;
        switch (depth_) {
            case ColourDepth::Sixteen:
                pair = static_cast<short>(1 + foreground * 8 + background);
                break;
            case ColourDepth::Eight:
                pair = static_cast<short>(1 + (foreground & 7) * 8 + background);
                if ((foreground & 8) != 0) attributes |= A_BOLD;
                break;
            case ColourDepth::None:
                if (background != 0) attributes |= A_REVERSE;
                if ((foreground & 8) != 0) attributes |= A_BOLD;
                break;
        }
        wchar_t glyph[2] = {static_cast<wchar_t>(unicodeOfCodePage437(cell.character)), 0};
        cchar_t shownCell;
        setcchar(&shownCell, glyph, attributes, pair, nullptr);
        mvadd_wch(index / kScreenColumns, index % kScreenColumns, &shownCell);
    }

    void redrawAll() {
        everShown_ = false;
        clearok(curscr, TRUE);
        show(shown_, column_, row_, cursorVisible_);
    }

    ColourDepth depth_;
    ScreenCells shown_{};
    bool everShown_ = false;
    int column_ = 1;
    int row_ = 1;
    bool cursorVisible_ = true;
};

}  // namespace

std::unique_ptr<ScreenBackend> openTerminalScreen() {
    std::FILE* terminal = std::fopen("/dev/tty", "r+");
    if (terminal == nullptr) return nullptr;
    chooseUtf8Locale();
    SCREEN* screen = newterm(nullptr, terminal, terminal);
    if (screen == nullptr) {
        std::fclose(terminal);
        return nullptr;
    }
    // Without cursor addressing the dialog's screen cannot be drawn, and Enter would print
    // through a dialog nobody sees.
    char* cursorAddress = tigetstr("cup");
    if (cursorAddress == nullptr || cursorAddress == reinterpret_cast<char*>(-1)) {
        endwin();
        delscreen(screen);
        std::fclose(terminal);
        return nullptr;
    }
    liveScreen = screen;
    liveTerminal = terminal;
    addRunCleanup(restoreTerminal);
    // The interrupt key must stay a signal (cbreak, not raw), and only glypho's handler may
    // act on it. Hang-up, termination and the quit key end the run through the same flag, so
    // that the terminal is restored first (ncurses' own handlers would end it with status 1).
    installSignalHandlers();
    installTerminalSignalHandlers();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(kEscapeDelay);
    timeout(kBreakPollInterval);
    return std::make_unique<TerminalScreen>();
}

}  // namespace glypho

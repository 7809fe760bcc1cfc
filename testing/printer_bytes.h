// SPDX-License-Identifier: GPL-3.0-or-later
// The printer bytes of the tests, named once, so that an expected stream reads like the worked
// example it comes from: control codes, the printer command strings, and builders of the
// dot-matrix passes. Header only: the end-to-end tests use it too.
#pragma once

#include <initializer_list>
#include <string>

namespace glypho {

inline const std::string ESC = "\x1B";
inline const std::string HT = "\x09";
inline const std::string BS = "\x08";
inline const std::string BELL = "\x07";
inline const std::string CR = "\r";
inline const std::string LF = "\n";
inline const std::string CRLF = "\r\n";
inline const std::string FF = "\x0C";
inline const std::string SUB = "\x1A";

/// The stream's page end and document end.
inline const std::string PAGE_END = FF + CR;
inline const std::string DOC_END = FF;

/// PCL: font ID 0; font control 5 (make the font permanent); primary font 0 by ID.
inline const std::string FONT_ID_0 = ESC + "*c0D";
inline const std::string MAKE_PERMANENT = ESC + "*c5F";
inline const std::string SELECT_PRIMARY = ESC + "(0X";
inline const std::string PERMANENT_AND_SELECT = MAKE_PERMANENT + SELECT_PRIMARY;

/// The dot-matrix printer initialisations: ESC @, then ESC 1 (EPSONLX) or ESC 0 (EPSONLQ), CR.
inline const std::string LX_INIT = ESC + "@" + ESC + "1" + CR;
inline const std::string LQ_INIT = ESC + "@" + ESC + "0" + CR;

/// Bytes given by their values.
inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) out.push_back(static_cast<char>(value));
    return out;
}

/// Bytes given as hex pairs, spaces between them allowed: hex("1B 40").
inline std::string hex(const std::string& pairs) {
    std::string out;
    for (std::size_t i = 0; i + 1 < pairs.size();) {
        if (pairs[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(pairs.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

/// The count bytes of a graphics prefix, low byte first.
inline std::string countBytes(int columns) {
    return bytes({columns % 256, columns / 256});
}

/// ESC L: 8-dot double-density graphics after a tab.
inline std::string normalPrefix(int columns) {
    return HT + ESC + "L" + countBytes(columns);
}

/// ESC * 6: 8-dot graphics at 90 dots per inch.
inline std::string widePrefix(int columns) {
    return ESC + "*" + bytes({6}) + countBytes(columns);
}

/// A whole pass, or the overprint of a split pass: prefix, graphics, CR LF.
inline std::string pass(const std::string& prefix, const std::string& graphics) {
    return prefix + graphics + CRLF;
}

/// The first print of a split pass: the head returns without a line feed.
inline std::string firstPrint(const std::string& prefix, const std::string& graphics) {
    return prefix + graphics + CR;
}

/// The line "0" behind prefix (made for 8 columns): the upper byte 09 of its fifth column
/// splits pass 0 into a first print and an overprint; pass 1 goes out whole.
inline std::string zeroLine(const std::string& prefix) {
    return firstPrint(prefix, hex("00 07 0F 08 01 0B 0F 07")) +
           pass(prefix, hex("00 00 00 00 08 00 00 00")) +
           pass(prefix, hex("00 E0 F0 D0 90 10 F0 E0"));
}

/// The zero's bytes in each pass, in the DOS glyphs and in the 9-pin glyphs, which the front ends
/// send to EPSONLX and IBMPRO: the 9-pin zero holds a dot in row 8 (the top bit of its fifth
/// column's lower byte) in place of the slash.
inline const std::string DOS_ZERO_UPPER = hex("00 07 0F 08 09 0B 0F 07");
inline const std::string DOS_ZERO_LOWER = hex("00 E0 F0 D0 90 10 F0 E0");
inline const std::string NINE_PIN_ZERO_UPPER = hex("00 07 0F 08 08 08 0F 07");
inline const std::string NINE_PIN_ZERO_LOWER = hex("00 E0 F0 10 90 10 F0 E0");

/// The line "0" in the 9-pin glyphs: neither pass splits.
inline std::string ninePinZeroLine(const std::string& prefix) {
    return pass(prefix, NINE_PIN_ZERO_UPPER) + pass(prefix, NINE_PIN_ZERO_LOWER);
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// VIQR (RFC 1456, "Vietnamese Quoted-Readable"): Vietnamese in ASCII, each mark written after
// its letter, as e-mail and Usenet carried it: "Vie^.t Nam", "ddu+o+`ng".
#pragma once

#include "text/legacy_decoder.h"

namespace glypho {

/// Format notes:
/// - A vowel takes at most one quality mark, right after it: ^ (circumflex) on a, e, o;
///   ( (breve) on a; + (horn) on o, u.
/// - Then at most one tone mark: ' (acute), ` (grave), ? (hook above), ~ (tilde), . (dot
///   below), on any vowel a, e, i, o, u, y.
/// - A word (a run of letters) carries one tone: a second tone mark in the same word is
///   punctuation, so "No^.i." ends with a full stop.
/// - dd is đ, DD and Dd are Đ.
/// - A backslash stops a mark (or a second d) from joining the letter before it and is dropped:
///   "Nam\." is "Nam."; before any other character, and at the end of the input, it stays.
/// - A mark that cannot join (after a consonant, a second quality mark) is the ASCII character.
/// - VIQR is ASCII: a byte above 7F is undefined.
class ViqrDecoder : public LegacyDecoder {
public:
    void decode(std::string_view input, std::string& out) override;
    void finish(std::string& out) override;

private:
    void take(char c, std::string& out);
    bool join(char c);
    void flushLetter(std::string& out);

    char base_ = 0;     // the letter that marks may still join; 0 when there is none
    char quality_ = 0;  // ^, ( or + once joined
    char tone_ = 0;     // ', `, ?, ~ or . once joined
    bool stroke_ = false;  // d or D has taken its second d
    bool wordHasTone_ = false;
    bool escaped_ = false;
};

}  // namespace glypho

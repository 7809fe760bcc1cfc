// SPDX-License-Identifier: GPL-3.0-or-later
// The marks as RFC 1456 defines them; each joins its letter as the Unicode combining mark, which
// the VISCII converter composes with it.
#include "text/viqr_decoder.h"

namespace glypho {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool isVowel(char c) {
    return std::string_view("aeiouy").find(lower(c)) != std::string_view::npos;
}

bool isLetter(char c) {
    return lower(c) >= 'a' && lower(c) <= 'z';
}

bool isMark(char c) {
    return std::string_view("^(+'`?~.").find(c) != std::string_view::npos;
}

// The combining mark of a quality or tone mark character.
std::string_view combiningMark(char mark) {
    switch (mark) {
        case '^': return "\u0302";
        case '(': return "\u0306";
        case '+': return "\u031B";
        case '\'': return "\u0301";
        case '`': return "\u0300";
        case '?': return "\u0309";
        case '~': return "\u0303";
        case '.': return "\u0323";
        default: return {};
    }
}

// The vowels a quality mark fits.
bool fitsQuality(char base, char mark) {
    std::string_view vowels = mark == '^' ? "aeo" : mark == '(' ? "a" : mark == '+' ? "ou" : "";
    return vowels.find(lower(base)) != std::string_view::npos;
}

}  // namespace

void ViqrDecoder::decode(std::string_view input, std::string& out) {
    for (char c : input) take(c, out);
}

void ViqrDecoder::finish(std::string& out) {
    flushLetter(out);
    if (escaped_) out.push_back('\\');
    escaped_ = false;
}

// True when c joins the letter being built.
bool ViqrDecoder::join(char c) {
    if (base_ == 0) return false;
    if (isVowel(base_)) {
        bool quality = c == '^' || c == '(' || c == '+';
        if (quality && quality_ == 0 && tone_ == 0 && fitsQuality(base_, c)) {
            quality_ = c;
            return true;
        }
        if (!quality && isMark(c) && tone_ == 0 && !wordHasTone_) {
            tone_ = c;
            wordHasTone_ = true;
            return true;
        }
        return false;
    }
    // base_ is d or D: dd, DD, Dd.
    if (!stroke_ && (c == 'd' || (c == 'D' && base_ == 'D'))) {
        stroke_ = true;
        return true;
    }
    return false;
}

void ViqrDecoder::take(char c, std::string& out) {
    if (escaped_) {
        escaped_ = false;
        flushLetter(out);
        if (isMark(c) || c == 'd' || c == 'D') {
            out.push_back(c);
            if (!isLetter(c)) wordHasTone_ = false;
            return;
        }
        out.push_back('\\');
    }
    if (c == '\\') {
        escaped_ = true;
        return;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {  // VIQR is ASCII: such a byte is undefined
        flushLetter(out);
        out.append("\xEF\xBF\xBD");
        wordHasTone_ = false;
        return;
    }
    if (join(c)) return;
    flushLetter(out);
    if (isVowel(c) || c == 'd' || c == 'D') {
        base_ = c;
        return;
    }
    out.push_back(c);
    if (!isLetter(c)) wordHasTone_ = false;
}

void ViqrDecoder::flushLetter(std::string& out) {
    if (base_ == 0) return;
    if (stroke_)
        out.append(base_ == 'd' ? "\u0111" : "\u0110");
    else
        out.push_back(base_);
    out.append(combiningMark(quality_));
    out.append(combiningMark(tone_));
    base_ = quality_ = tone_ = 0;
    stroke_ = false;
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
// The model: text/vietnamese_syllables.txt, the syllables of real Vietnamese text (the
// translated messages Debian ships) with their counts, and the rules of a Vietnamese syllable:
// an initial consonant from a fixed set, one to three vowels, a final from a fixed set, at most
// one tone mark, quality marks only where Vietnamese has them.
#include "text/charset_detection.h"

#include <utf8proc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "text/viscii_converter.h"

namespace glypho {

extern const std::string_view kVietnameseSyllables;

namespace {

// The 8-bit encodings, in the order that settles a tie. TCVN3 before TCVN5712-1: the two read
// text without capitals with tones alike.
constexpr std::string_view kEightBitCharsets[] = {"VISCII", "CP1258", "TCVN3",
                                                  "TCVN5712-1", "VNI", "VPS"};

// 8-bit text that reads as Vietnamese in no encoding (French, German, English with curly
// quotes) is taken as Windows-1252, which keeps its letters and punctuation for the replacement
// to print as near as VISCII allows.
constexpr std::string_view kNotVietnamese = "CP1252";

// A VIQR reading must win by this much over the ASCII as it stands, and show at least
// kViqrSigns signs that English and other ASCII text do not have: a vowel followed by ^, ( or +,
// or a word beginning with dd or DD.
constexpr double kViqrMargin = 2.0;
constexpr int kViqrSigns = 2;

int viqrSigns(std::string_view text) {
    int signs = 0;
    for (std::size_t at = 1; at < text.size(); ++at) {
        char before = static_cast<char>(text[at - 1] | 0x20);
        bool quality = std::string_view("^(+").find(text[at]) != std::string_view::npos &&
                       std::string_view("aeiouy").find(before) != std::string_view::npos;
        bool stroke = (text[at] | 0x20) == 'd' && before == 'd' &&
                      (at < 2 || !std::isalpha(static_cast<unsigned char>(text[at - 2])));
        signs += quality || stroke ? 1 : 0;
    }
    return signs;
}

const std::unordered_map<std::string, double>& syllableWeights() {
    static const std::unordered_map<std::string, double> weights = [] {
        std::unordered_map<std::string, double> table;
        std::string_view rest = kVietnameseSyllables;
        while (!rest.empty()) {
            std::string_view line = rest.substr(0, rest.find('\n'));
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            std::size_t space = line.find(' ');
            if (line.empty() || line[0] == '#' || space == std::string_view::npos) continue;
            double count = std::atof(std::string(line.substr(space + 1)).c_str());
            table.emplace(std::string(line.substr(0, space)), 3.0 + std::log10(count));
        }
        return table;
    }();
    return weights;
}

// A letter taken apart: its ASCII base (or 'đ' as 'D'), quality and tone marks.
struct LetterParts {
    char base = 0;  // a-z, or 'D' for đ; 0: not a letter Vietnamese writes
    char32_t quality = 0;
    bool toned = false;
};

LetterParts partsOf(utf8proc_int32_t code) {
    LetterParts parts;
    code = utf8proc_tolower(code);
    if (code == 0x111) {
        parts.base = 'D';
        return parts;
    }
    utf8proc_int32_t pieces[4];
    int last = 0;
    utf8proc_ssize_t count = utf8proc_decompose_char(code, pieces, 4, UTF8PROC_DECOMPOSE, &last);
    if (count < 1 || pieces[0] < 'a' || pieces[0] > 'z') return parts;
    for (utf8proc_ssize_t i = 1; i < count; ++i) {
        utf8proc_int32_t mark = pieces[i];
        if (mark == 0x302 || mark == 0x306 || mark == 0x31B) {
            if (parts.quality != 0) return parts;
            parts.quality = static_cast<char32_t>(mark);
        } else if (mark == 0x300 || mark == 0x301 || mark == 0x303 || mark == 0x309 ||
                   mark == 0x323) {
            if (parts.toned) return parts;
            parts.toned = true;
        } else {
            return parts;
        }
    }
    parts.base = static_cast<char>(pieces[0]);
    return parts;
}

bool isVowel(char base) {
    return std::string_view("aeiouy").find(base) != std::string_view::npos;
}

bool qualityFits(const LetterParts& letter) {
    switch (letter.quality) {
        case 0: return true;
        case 0x302: return letter.base == 'a' || letter.base == 'e' || letter.base == 'o';
        case 0x306: return letter.base == 'a';
        default: return letter.base == 'o' || letter.base == 'u';
    }
}

// Whether a word (lower case, taken apart) is built as a Vietnamese syllable is.
bool wellFormed(const std::vector<LetterParts>& word) {
    static constexpr std::string_view kInitials[] = {
        "ngh", "ng", "nh", "ch", "gh", "gi", "kh", "ph", "qu", "th", "tr", "b", "c", "d",
        "D",   "g",  "h",  "k",  "l",  "m",  "n",  "p",  "r",  "s",  "t",  "v", "x", ""};
    static constexpr std::string_view kFinals[] = {"ng", "nh", "ch", "c", "m", "n", "p", "t", ""};
    std::string bases;
    int tones = 0;
    for (const LetterParts& letter : word) {
        if (letter.base == 0 || !qualityFits(letter)) return false;
        if (letter.quality != 0 && !isVowel(letter.base)) return false;
        bases.push_back(letter.base);
        tones += letter.toned ? 1 : 0;
    }
    if (tones > 1) return false;
    for (std::string_view initial : kInitials) {
        if (bases.compare(0, initial.size(), initial) != 0) continue;
        std::size_t vowels = initial.size();
        while (vowels < bases.size() && isVowel(bases[vowels])) ++vowels;
        std::size_t nucleus = vowels - initial.size();
        if (nucleus == 0 || nucleus > 3) continue;
        std::string_view final = std::string_view(bases).substr(vowels);
        if (std::find(std::begin(kFinals), std::end(kFinals), final) != std::end(kFinals))
            return true;
    }
    return false;
}

// What one word adds to the score: a known syllable much, a well formed one a little; a word
// with letters outside ASCII that no Vietnamese writes counts against; plain ASCII words
// (English, numbers, names) are the same in every encoding and count for nothing.
double wordScore(std::string_view utf8, const std::vector<LetterParts>& parts, bool ascii) {
    if (ascii) return 0;
    std::string lower;
    for (utf8proc_ssize_t at = 0; at < static_cast<utf8proc_ssize_t>(utf8.size());) {
        utf8proc_int32_t code = 0;
        at += utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()) + at,
                               static_cast<utf8proc_ssize_t>(utf8.size()) - at, &code);
        utf8proc_uint8_t bytes[4];
        lower.append(reinterpret_cast<char*>(bytes),
                     utf8proc_encode_char(utf8proc_tolower(code), bytes));
    }
    auto known = syllableWeights().find(lower);
    if (known != syllableWeights().end()) return known->second;
    return wellFormed(parts) ? 1.0 : -2.0;
}

// What a character outside words adds: nothing for ASCII and ordinary punctuation, a little
// against for other symbols, much against for undefined bytes, stray marks and control codes.
double otherScore(utf8proc_int32_t code) {
    if (code < 0x80) {
        bool control = code < 0x20 && code != '\t' && code != '\n' && code != '\r' && code != '\f';
        return control ? -3.0 : 0.0;
    }
    if (code == 0xFFFD || (code >= 0x80 && code < 0xA0)) return -3.0;
    utf8proc_category_t category = utf8proc_category(code);
    if (category == UTF8PROC_CATEGORY_MN) return -2.0;
    if (category == UTF8PROC_CATEGORY_PI || category == UTF8PROC_CATEGORY_PF ||
        category == UTF8PROC_CATEGORY_PD || code == 0x2026 || code == 0xA0 || code == 0x2022)
        return -0.1;
    return -1.0;
}

bool isLetter(utf8proc_int32_t code) {
    utf8proc_category_t category = utf8proc_category(code);
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) ||
           category == UTF8PROC_CATEGORY_MN;
}

// Whether text is valid UTF-8; a sequence cut at its end is valid unless the text is complete.
bool isUtf8(std::string_view text, bool complete) {
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto size = static_cast<utf8proc_ssize_t>(text.size());
    for (utf8proc_ssize_t at = 0; at < size;) {
        if (bytes[at] < 0x80) {
            ++at;
            continue;
        }
        utf8proc_int32_t code = 0;
        utf8proc_ssize_t step = utf8proc_iterate(bytes + at, size - at, &code);
        if (step < 0) return !complete && size - at < 4 && (bytes[at] & 0xC0) == 0xC0;
        at += step;
    }
    return true;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

double vietnameseScore(std::string_view text) {
    double score = 0;
    auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto size = static_cast<utf8proc_ssize_t>(text.size());
    std::size_t wordStart = 0;
    std::vector<LetterParts> parts;
    bool ascii = true;
    for (utf8proc_ssize_t at = 0; at <= size;) {
        utf8proc_int32_t code = -1;
        utf8proc_ssize_t step = at < size ? utf8proc_iterate(bytes + at, size - at, &code) : 1;
        if (step <= 0) step = 1;
        if (code >= 0 && isLetter(code) && !(parts.empty() && utf8proc_category(code) ==
                                                                  UTF8PROC_CATEGORY_MN)) {
            if (parts.empty()) wordStart = static_cast<std::size_t>(at);
            parts.push_back(partsOf(code));
            ascii = ascii && code < 0x80;
        } else {
            if (!parts.empty()) {
                score += wordScore(text.substr(wordStart, static_cast<std::size_t>(at) - wordStart),
                                   parts, ascii);
                parts.clear();
                ascii = true;
            }
            if (code >= 0) score += otherScore(code);
        }
        at += step;
    }
    return score;
}

DetectedCharset detectCharset(std::string_view sample, bool complete) {
    sample = sample.substr(0, kDetectionSample);
    if (isAscii(sample)) {
        double viqr = vietnameseScore(VisciiConverter::composedText("VIQR", sample));
        double plain = vietnameseScore(sample);
        if (viqr > plain + kViqrMargin && viqrSigns(sample) >= kViqrSigns)
            return {"VIQR", "ASCII that reads as VIQR (score " + fixed(viqr) + ")"};
        return {"UTF-8", "ASCII"};
    }
    if (isUtf8(sample, complete)) return {"UTF-8", "valid UTF-8"};
    std::string best;
    double bestScore = 0;
    std::string scores;
    for (std::string_view charset : kEightBitCharsets) {
        double score = vietnameseScore(VisciiConverter::composedText(charset, sample));
        scores += (scores.empty() ? "" : ", ") + std::string(charset) + " " + fixed(score);
        if (best.empty() || score > bestScore) {
            best = charset;
            bestScore = score;
        }
    }
    if (bestScore <= 0)
        return {std::string(kNotVietnamese), "not Vietnamese in any encoding: " + scores};
    return {best, "reads best as Vietnamese of " + scores};
}

}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/viscii_converter.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "base/charset_names.h"
#include "text/near_form.h"

namespace glypho {
namespace {

// What an invalid input sequence becomes before it is mapped: U+FFFD, which VISCII has not, so
// it turns into "?" and is counted like any other character VISCII cannot show.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The most characters composed in one piece: a letter with more marks than any writing uses
// (Unicode's stream-safe text allows 30 in a row) is cut after this many, so that marks without
// end are sorted in bounded time, not in time that grows with the square of their number.
constexpr std::size_t kMostComposedTogether = 32;

// Text kept back for a combining mark in the next piece never grows beyond this: a longer run
// without any ASCII character is cut before its last character.
constexpr std::size_t kMaxUncomposed = 64 * 1024;

using VisciiTable = std::unordered_map<std::int32_t, char>;

// The VISCII byte of every character VISCII has, read from iconv's own VISCII table. Empty when
// iconv has no VISCII.
const VisciiTable& visciiTable() {
    static const VisciiTable table = [] {
        VisciiTable codes;
        iconv_t toUtf8 = iconv_open("UTF-8", kVisciiCharset.data());
        if (toUtf8 == reinterpret_cast<iconv_t>(-1)) return codes;
        for (int byte = 0; byte < 256; ++byte) {
            char in = static_cast<char>(byte);
            std::array<char, 8> utf8{};
            char* inAt = &in;
            std::size_t inLeft = 1;
            char* outAt = utf8.data();
            std::size_t outLeft = utf8.size();
            if (iconv(toUtf8, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1))
                continue;
            utf8proc_int32_t code = -1;
            utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                             outAt - utf8.data(), &code);
            if (code >= 0) codes.emplace(code, in);
        }
        iconv_close(toUtf8);
        return codes;
    }();
    return table;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// VISCII's byte for each character below U+1F00 that VISCII has (every one it has), -1 for the
// others: the characters that map straight to their byte.
using DirectTable = std::array<std::int16_t, 0x1F00>;

const DirectTable& directTable() {
    static const DirectTable table = [] {
        DirectTable bytes;
        bytes.fill(-1);
        for (const auto& [code, byte] : visciiTable())
            if (code < static_cast<std::int32_t>(bytes.size()))
                bytes[code] = static_cast<std::int16_t>(static_cast<unsigned char>(byte));
        return bytes;
    }();
    return table;
}

// For each byte, whether it is ASCII that VISCII keeps as it is (all but the six control codes
// that VISCII gives to letters): one look-up a byte in the runs between letters.
using KeptAscii = std::array<bool, 256>;

const KeptAscii& keptAscii() {
    static const KeptAscii kept = [] {
        KeptAscii made{};
        const DirectTable& table = directTable();
        for (int byte = 0; byte < 0x80; ++byte) made[byte] = table[byte] == byte;
        return made;
    }();
    return kept;
}

inline int directByte(const DirectTable& table, std::int32_t code) {
    return code >= 0 && code < static_cast<std::int32_t>(table.size()) ? table[code] : -1;
}

// The character of valid UTF-8 at text[at] (before end) and its length in bytes.
inline std::size_t codeAt(const unsigned char* text, std::size_t at, std::size_t end,
                          std::int32_t& code) {
    unsigned char lead = text[at];
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (at + length > end) length = end - at;
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (text[at + i] & 0x3F);
    return length;
}

// The length of the UTF-8 sequence that lead starts, 1 for a byte that starts none.
inline std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// Whether the second byte of a sequence fits its lead: no overlong form, no surrogate, nothing
// above U+10FFFF (the later bytes need only be continuation bytes).
inline bool secondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0: return second >= 0xA0;
        case 0xED: return second <= 0x9F;
        case 0xF0: return second >= 0x90;
        case 0xF4: return second <= 0x8F;
        default: return true;
    }
}

// Where the run of ASCII at text[at] ends (before end). The words between Vietnamese letters are
// short: a byte at a time for the first eight bytes, then eight at a time, which pays on a long
// run only.
inline std::size_t asciiEnd(const unsigned char* text, std::size_t at, std::size_t end) {
    const std::size_t shortEnd = std::min(end, at + 8);
    while (at < shortEnd && text[at] < 0x80) ++at;
    if (at < shortEnd) return at;
    std::uint64_t word = 0;
    while (at + sizeof word <= end &&
           (std::memcpy(&word, text + at, sizeof word), (word & 0x8080808080808080u) == 0))
        at += sizeof word;
    while (at < end && text[at] < 0x80) ++at;
    return at;
}

// The length of the valid two- or three-byte sequence at the start of the left bytes of text;
// 0 for any other, which the general check looks at.
inline std::size_t validTwoOrThreeBytes(const unsigned char* text, std::size_t left) {
    unsigned char lead = text[0];
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && (text[1] & 0xC0) == 0x80 ? 2 : 0;
    if ((lead & 0xF0) != 0xE0 || left < 3) return 0;
    bool continued = (text[1] & 0xC0) == 0x80 && (text[2] & 0xC0) == 0x80;
    return continued && secondByteFits(lead, text[1]) ? 3 : 0;
}

}  // namespace

bool isVisciiCharset(std::string_view charset) {
    return equalsIgnoringCase(charset, kVisciiCharset) ||
           equalsIgnoringCase(charset, "VISCII1.1-1") || equalsIgnoringCase(charset, "CSVISCII");
}

std::unique_ptr<VisciiConverter> VisciiConverter::open(std::string_view charset) {
    if (visciiTable().empty()) return nullptr;
    if (std::unique_ptr<LegacyDecoder> legacy = openLegacyDecoder(charset)) {
        return std::unique_ptr<VisciiConverter>(
            new VisciiConverter(reinterpret_cast<iconv_t>(-1), std::move(legacy), false));
    }
    // UTF-8 needs no decoding, only checking, which glypho does itself.
    if (equalsIgnoringCase(charset, "UTF-8") || equalsIgnoringCase(charset, "UTF8")) {
        return std::unique_ptr<VisciiConverter>(
            new VisciiConverter(reinterpret_cast<iconv_t>(-1), nullptr, true));
    }
    std::string name(charset);
    iconv_t decoder = iconv_open("UTF-8", name.c_str());
    if (decoder == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return std::unique_ptr<VisciiConverter>(new VisciiConverter(decoder, nullptr, false));
}

VisciiConverter::VisciiConverter(iconv_t decoder, std::unique_ptr<LegacyDecoder> legacy,
                                 bool utf8Input)
    : decoder_(decoder), legacy_(std::move(legacy)), utf8Input_(utf8Input) {}

VisciiConverter::~VisciiConverter() {
    if (decoder_ != reinterpret_cast<iconv_t>(-1)) iconv_close(decoder_);
}

// Copies the valid UTF-8 of undecoded_ to decoded_. An invalid sequence (its lead byte and the
// continuation bytes that follow it, as many as the lead announces) becomes one U+FFFD; a
// sequence cut by the end of the piece waits for the next one, unless the input ends.
void VisciiConverter::checkUtf8(bool atEnd) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(undecoded_.data());
    std::size_t size = undecoded_.size();
    std::size_t at = 0;
    std::size_t validFrom = 0;
    while (at < size) {
        at = asciiEnd(bytes, at, size);
        if (at == size) break;
        // Vietnamese letters are two- and three-byte sequences: a whole valid one goes over at
        // once.
        std::size_t whole = validTwoOrThreeBytes(bytes + at, size - at);
        if (whole > 0) {
            at += whole;
            continue;
        }
        std::size_t expected = utf8SequenceLength(bytes[at]);
        std::size_t present = 1;
        while (present < expected && at + present < size && (bytes[at + present] & 0xC0) == 0x80)
            ++present;
        if (expected > 1 && present == expected && secondByteFits(bytes[at], bytes[at + 1])) {
            at += expected;
            continue;
        }
        if (expected > 1 && at + present == size && !atEnd) break;  // the next piece completes it
        decoded_.append(undecoded_, validFrom, at - validFrom);
        decoded_.append(kReplacementCharacter);
        at += present;
        validFrom = at;
    }
    if (validFrom == 0 && at == size && decoded_.empty()) {
        decoded_.swap(undecoded_);  // all of it valid: handed over without a copy
        undecoded_.clear();
        return;
    }
    decoded_.append(undecoded_, validFrom, at - validFrom);
    undecoded_.erase(0, at);
}

// A byte that iconv cannot decode becomes one "?".
void VisciiConverter::skipInvalidSequence() {
    undecoded_.erase(0, 1);
    decoded_.append(kReplacementCharacter);
}

// A stateful decoder (CP1258, TCVN5712-1) holds its last character back for a combining mark
// that may follow; this hands it over.
void VisciiConverter::flushDecoder() {
    std::array<char, 64> buffer;
    for (;;) {
        char* outAt = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t result = iconv(decoder_, nullptr, nullptr, &outAt, &outLeft);
        decoded_.append(buffer.data(), outAt - buffer.data());
        if (result != static_cast<std::size_t>(-1) || errno != E2BIG) return;
    }
}

void VisciiConverter::decode(bool atEnd) {
    if (utf8Input_) {
        checkUtf8(atEnd);
        return;
    }
    if (legacy_ != nullptr) {
        legacy_->decode(undecoded_, decoded_);
        undecoded_.clear();
        if (atEnd) legacy_->finish(decoded_);
        return;
    }
    std::array<char, 4096> buffer;
    std::size_t taken = 0;
    while (taken < undecoded_.size()) {
        char* inAt = undecoded_.data() + taken;
        std::size_t inLeft = undecoded_.size() - taken;
        char* outAt = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t result = iconv(decoder_, &inAt, &inLeft, &outAt, &outLeft);
        int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        decoded_.append(buffer.data(), outAt - buffer.data());
        taken = undecoded_.size() - inLeft;
        if (error == E2BIG) continue;
        if (error == EILSEQ || (error == EINVAL && atEnd)) {
            // What the decoder holds comes before the replacement.
            undecoded_.erase(0, taken);
            taken = 0;
            flushDecoder();
            skipInvalidSequence();
            continue;
        }
        // Done, or (EINVAL) a sequence that the next piece completes.
        break;
    }
    undecoded_.erase(0, taken);
    if (atEnd) flushDecoder();
}

// The VISCII bytes of a character's near form, found once per character; empty for none.
const std::string& VisciiConverter::nearFormOf(std::int32_t code) {
    auto known = nearForms_.find(code);
    if (known != nearForms_.end()) return known->second;
    const VisciiTable& table = visciiTable();
    std::string bytes;
    if (code >= 0) {
        for (std::int32_t near : nearForm(code, [&](std::int32_t c) { return table.count(c) != 0; }))
            bytes.push_back(table.at(near));
    }
    return nearForms_.emplace(code, std::move(bytes)).first->second;
}

// Maps one character of the composed text: its VISCII byte, else its near form, else "?".
void VisciiConverter::mapCode(std::int32_t code, std::string& out) {
    const VisciiTable& table = visciiTable();
    auto found = code >= 0 ? table.find(code) : table.end();
    if (found != table.end()) {
        out.push_back(found->second);
        return;
    }
    const std::string& near = nearFormOf(code);
    if (!near.empty()) {
        out.append(near);
        ++approximated_;
    } else {
        out.push_back(kReplacementByte);
        ++replaced_;
    }
}

// Composes decoded_[from, to) with utf8proc and maps it.
void VisciiConverter::composeSegment(std::size_t from, std::size_t to, std::string& out) {
    utf8proc_uint8_t* composed = nullptr;
    const auto* start = reinterpret_cast<const utf8proc_uint8_t*>(decoded_.data() + from);
    auto size = static_cast<utf8proc_ssize_t>(to - from);
    utf8proc_ssize_t length = utf8proc_map(
        start, size, &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // The decoders hand over valid UTF-8 only, so utf8proc has nothing to refuse; should it
    // refuse anyway, every character of the piece counts as replaced rather than vanishing.
    const auto* text = length >= 0 ? composed : start;
    if (length >= 0) size = length;
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t code = -1;
        utf8proc_ssize_t step = utf8proc_iterate(text + at, size - at, &code);
        mapCode(step <= 0 || length < 0 ? -1 : code, out);
        at += step > 0 ? step : 1;
    }
    std::free(composed);
}

// Most text is ASCII and precomposed letters VISCII has: such a character is already composed
// (NFC leaves it as it is) and nothing before it joins it, so it maps straight to its byte, as
// long as the character after it is one too. Every other stretch (a letter and the marks after
// it, a character VISCII has not) goes through utf8proc, from the character it may join to the
// next character that joins nothing.
void VisciiConverter::composeAndMap(std::size_t upTo, std::string& out) {
    const DirectTable& table = directTable();
    const KeptAscii& kept = keptAscii();
    const auto* text = reinterpret_cast<const unsigned char*>(decoded_.data());
    std::size_t at = 0;
    std::int32_t code = 0;
    std::size_t length = upTo > 0 ? codeAt(text, at, upTo, code) : 0;
    while (at < upTo) {
        // A run of ASCII that VISCII keeps as it is goes over whole, but for its last character
        // when what follows may join it.
        std::size_t run = at;
        while (run < upTo && kept[text[run]]) ++run;
        if (run < upTo && run > at) {
            std::int32_t after = 0;
            codeAt(text, run, upTo, after);
            if (directByte(table, after) < 0) --run;
        }
        if (run > at) {
            out.append(reinterpret_cast<const char*>(text) + at, run - at);
            at = run;
            if (at < upTo) length = codeAt(text, at, upTo, code);
            continue;
        }
        std::size_t next = at + length;
        std::int32_t following = 0;
        std::size_t followingLength = next < upTo ? codeAt(text, next, upTo, following) : 0;
        int byte = directByte(table, code);
        if (byte >= 0 && (next >= upTo || directByte(table, following) >= 0)) {
            out.push_back(static_cast<char>(byte));
        } else {
            std::size_t characters = 1;
            while (next < upTo && directByte(table, following) < 0 &&
                   characters++ < kMostComposedTogether) {
                next += followingLength;
                followingLength = next < upTo ? codeAt(text, next, upTo, following) : 0;
            }
            composeSegment(at, next, out);
        }
        at = next;
        code = following;
        length = followingLength;
    }
    decoded_.erase(0, upTo);
}

std::string VisciiConverter::composedText(std::string_view charset, std::string_view input) {
    std::unique_ptr<VisciiConverter> converter = open(charset);
    if (converter == nullptr) return {};
    converter->undecoded_.assign(input);
    converter->decode(true);
    const std::string& decoded = converter->decoded_;
    const auto* bytes = reinterpret_cast<const unsigned char*>(decoded.data());
    std::string text;
    // Composed a piece at a time: a piece ends before a character that combines with nothing
    // before it (combining class 0) once it holds a few hundred characters, and after
    // kMostComposedTogether marks in a row.
    constexpr std::size_t kPiece = 512;
    std::size_t from = 0;
    std::size_t characters = 0;
    std::size_t marksInARow = 0;
    for (std::size_t at = 0; at <= decoded.size();) {
        std::int32_t code = 0;
        std::size_t length = at < decoded.size() ? codeAt(bytes, at, decoded.size(), code) : 0;
        bool starter = at == decoded.size() || utf8proc_get_property(code)->combining_class == 0;
        marksInARow = starter ? 0 : marksInARow + 1;
        if (at > from && ((starter && (characters >= kPiece || length == 0)) ||
                          marksInARow > kMostComposedTogether)) {
            utf8proc_uint8_t* composed = nullptr;
            utf8proc_ssize_t size = utf8proc_map(
                bytes + from, static_cast<utf8proc_ssize_t>(at - from), &composed,
                static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
            if (size >= 0)
                text.append(reinterpret_cast<char*>(composed), static_cast<std::size_t>(size));
            else
                text.append(decoded, from, at - from);
            std::free(composed);
            from = at;
            characters = 0;
            marksInARow = starter ? 0 : 1;
        }
        if (length == 0) break;
        ++characters;
        at += length;
    }
    return text;
}

// Where the text that convert composes now ends: at the last character VISCII has as it is (ASCII
// that VISCII keeps, a precomposed letter). Such a character joins nothing before it and ends
// every stretch that goes through utf8proc, so the text in front of it is composed exactly as in
// the whole text, bound on a stretch's length included; it stays, since a combining mark in the
// next piece may belong to it. Any other cut (an ASCII control code VISCII gives to a letter, the
// middle of a run of marks) could end a stretch that the whole text carries on, and so move where
// the bound cuts it. The search looks back no further than kMaxUncomposed: a longer run without
// such a character is cut before its last character, so that what is kept stays small.
std::size_t VisciiConverter::composableEnd() const {
    const DirectTable& table = directTable();
    const auto* text = reinterpret_cast<const unsigned char*>(decoded_.data());
    const std::size_t size = decoded_.size();
    const std::size_t floor = size > kMaxUncomposed ? size - kMaxUncomposed : 0;
    for (std::size_t at = size; at > floor;) {
        --at;
        if ((text[at] & 0xC0) == 0x80) continue;
        std::int32_t code = 0;
        codeAt(text, at, size, code);
        if (directByte(table, code) >= 0) return at;
    }
    if (floor == 0) return 0;
    std::size_t cut = size;
    while (cut > 0 && (text[cut - 1] & 0xC0) == 0x80) --cut;
    return cut > 0 ? cut - 1 : 0;
}

void VisciiConverter::convert(std::string_view input, std::string& out) {
    undecoded_.append(input);
    decode(false);
    composeAndMap(composableEnd(), out);
}

void VisciiConverter::finish(std::string& out) {
    decode(true);
    composeAndMap(decoded_.size(), out);
}

}  // namespace glypho

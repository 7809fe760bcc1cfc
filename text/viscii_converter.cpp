// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/viscii_converter.h"

#include <utf8proc.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <unordered_map>

#include "text/near_form.h"

namespace glypho {
namespace {

// What an invalid input sequence becomes before it is mapped: U+FFFD, which VISCII has not, so
// it turns into "?" and is counted like any other character VISCII cannot show.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Text kept back for a combining mark in the next piece never grows beyond this: a longer run
// without any ASCII character is cut before its last character.
constexpr std::size_t kMaxUncomposed = 64 * 1024;

using VisciiTable = std::unordered_map<std::int32_t, char>;

// The VISCII byte of every character VISCII has, read from iconv's own VISCII table. Empty when
// iconv has no VISCII.
const VisciiTable& visciiTable() {
    static const VisciiTable table = [] {
        VisciiTable codes;
        iconv_t toUtf8 = iconv_open("UTF-8", "VISCII");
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

// The length of the UTF-8 sequence that lead starts, 1 for a byte that starts none.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

}  // namespace

bool isVisciiCharset(std::string_view charset) {
    return equalsIgnoringCase(charset, "VISCII") || equalsIgnoringCase(charset, "VISCII1.1-1") ||
           equalsIgnoringCase(charset, "CSVISCII");
}

std::unique_ptr<VisciiConverter> VisciiConverter::open(std::string_view charset) {
    if (visciiTable().empty()) return nullptr;
    if (std::unique_ptr<LegacyDecoder> legacy = openLegacyDecoder(charset)) {
        return std::unique_ptr<VisciiConverter>(
            new VisciiConverter(reinterpret_cast<iconv_t>(-1), std::move(legacy), false));
    }
    std::string name(charset);
    iconv_t decoder = iconv_open("UTF-8", name.c_str());
    if (decoder == reinterpret_cast<iconv_t>(-1)) return nullptr;
    bool utf8Input = equalsIgnoringCase(charset, "UTF-8") || equalsIgnoringCase(charset, "UTF8");
    return std::unique_ptr<VisciiConverter>(new VisciiConverter(decoder, nullptr, utf8Input));
}

VisciiConverter::VisciiConverter(iconv_t decoder, std::unique_ptr<LegacyDecoder> legacy,
                                 bool utf8Input)
    : decoder_(decoder), legacy_(std::move(legacy)), utf8Input_(utf8Input) {}

VisciiConverter::~VisciiConverter() {
    if (legacy_ == nullptr) iconv_close(decoder_);
}

// An invalid UTF-8 sequence is its lead byte and the continuation bytes that follow it, as many
// as the lead announces; it becomes one "?". In other character sets one byte is skipped.
void VisciiConverter::skipInvalidSequence() {
    std::size_t length = 1;
    if (utf8Input_) {
        std::size_t expected = utf8SequenceLength(static_cast<unsigned char>(undecoded_[0]));
        while (length < expected && length < undecoded_.size() &&
               (static_cast<unsigned char>(undecoded_[length]) & 0xC0) == 0x80)
            ++length;
    }
    undecoded_.erase(0, length);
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

void VisciiConverter::composeAndMap(std::size_t upTo, std::string& out) {
    if (upTo == 0) return;
    utf8proc_uint8_t* composed = nullptr;
    utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(decoded_.data()), upTo, &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const VisciiTable& table = visciiTable();
    auto mapCode = [&](utf8proc_int32_t code) {
        auto found = table.find(code);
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
    };
    // iconv hands over valid UTF-8 only, so utf8proc has nothing to refuse; should it refuse
    // anyway, every character of the piece counts as replaced rather than vanishing.
    const auto* text =
        length >= 0 ? composed : reinterpret_cast<const utf8proc_uint8_t*>(decoded_.data());
    utf8proc_ssize_t size = length >= 0 ? length : static_cast<utf8proc_ssize_t>(upTo);
    for (utf8proc_ssize_t at = 0; at < size;) {
        utf8proc_int32_t code = -1;
        utf8proc_ssize_t step = utf8proc_iterate(text + at, size - at, &code);
        if (step <= 0 || length < 0) {
            mapCode(-1);
            at += step > 0 ? step : 1;
            continue;
        }
        mapCode(code);
        at += step;
    }
    std::free(composed);
    decoded_.erase(0, upTo);
}

std::string VisciiConverter::composedText(std::string_view charset, std::string_view input) {
    std::unique_ptr<VisciiConverter> converter = open(charset);
    if (converter == nullptr) return {};
    converter->undecoded_.assign(input);
    converter->decode(true);
    utf8proc_uint8_t* composed = nullptr;
    const std::string& decoded = converter->decoded_;
    utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(decoded.data()),
                     static_cast<utf8proc_ssize_t>(decoded.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    std::string text = length >= 0 ? std::string(reinterpret_cast<char*>(composed), length) : decoded;
    std::free(composed);
    return text;
}

void VisciiConverter::convert(std::string_view input, std::string& out) {
    undecoded_.append(input);
    decode(false);
    // An ASCII character never joins the text in front of it, so everything before the last one
    // can be composed now; it stays, since a combining mark in the next piece may belong to it.
    std::size_t cut = decoded_.size();
    while (cut > 0 && static_cast<unsigned char>(decoded_[cut - 1]) >= 0x80) --cut;
    if (cut > 0) --cut;
    // What is kept stays small however long the run without ASCII behind it.
    if (decoded_.size() - cut > kMaxUncomposed) {
        cut = decoded_.size();
        while (cut > 0 && (static_cast<unsigned char>(decoded_[cut - 1]) & 0xC0) == 0x80) --cut;
        if (cut > 0) --cut;
    }
    composeAndMap(cut, out);
}

void VisciiConverter::finish(std::string& out) {
    decode(true);
    composeAndMap(decoded_.size(), out);
}

}  // namespace glypho

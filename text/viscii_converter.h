// SPDX-License-Identifier: GPL-3.0-or-later
// Converts text in another character set (UTF-8 by default, TCVN5712-1, CP1258, anything iconv
// knows, and the Vietnamese encodings glypho decodes itself: TCVN3, VNI, VPS, VIQR) to VISCII:
// decoded with iconv(3) or glypho's own decoder, normalised to NFC with utf8proc, so that a letter
// written as a base and combining marks becomes the precomposed letter VISCII has. A character
// VISCII cannot show prints as its near form (see near_form.h) where it has one, else as "?",
// like a byte sequence that is not valid in the input's character set; both are counted.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/legacy_decoder.h"

namespace glypho {

/// The byte that stands for a character VISCII cannot show.
inline constexpr char kReplacementByte = '?';

class VisciiConverter {
public:
    /// A converter from charset (one of kLegacyCharsets or an iconv name, any letter case) to
    /// VISCII; nullptr when neither glypho nor iconv knows the character set, or iconv has no
    /// VISCII.
    static std::unique_ptr<VisciiConverter> open(std::string_view charset);
    ~VisciiConverter();
    VisciiConverter(const VisciiConverter&) = delete;
    VisciiConverter& operator=(const VisciiConverter&) = delete;

    /// Converts the next piece of the input and appends the VISCII bytes to out. A sequence cut
    /// between two pieces is kept for the next call, and so are the last characters, which a
    /// combining mark in the next piece may still join.
    void convert(std::string_view input, std::string& out);
    /// Ends the input: converts what was kept; a sequence left incomplete becomes one "?".
    void finish(std::string& out);
    /// The characters replaced by "?" so far.
    std::uint64_t replaced() const { return replaced_; }
    /// The characters printed as their near form so far.
    std::uint64_t approximated() const { return approximated_; }

    /// The whole of input decoded from charset and composed (NFC), in UTF-8, with U+FFFD for
    /// each invalid sequence: the text as it reads, before VISCII. Empty for an unknown charset.
    static std::string composedText(std::string_view charset, std::string_view input);

private:
    VisciiConverter(iconv_t decoder, std::unique_ptr<LegacyDecoder> legacy, bool utf8Input);
    void decode(bool atEnd);
    void checkUtf8(bool atEnd);
    void flushDecoder();
    void skipInvalidSequence();
    std::size_t composableEnd() const;
    void composeAndMap(std::size_t upTo, std::string& out);
    void composeSegment(std::size_t from, std::size_t to, std::string& out);
    void mapCode(std::int32_t code, std::string& out);
    const std::string& nearFormOf(std::int32_t code);

    iconv_t decoder_;  // (iconv_t)-1 for UTF-8 and when legacy_ decodes
    std::unique_ptr<LegacyDecoder> legacy_;
    bool utf8Input_;
    std::string undecoded_;  // input bytes of a sequence not yet complete
    std::string decoded_;    // UTF-8, not yet normalised
    std::uint64_t replaced_ = 0;
    std::uint64_t approximated_ = 0;
    std::unordered_map<std::int32_t, std::string> nearForms_;
};

/// True when charset names VISCII itself ("VISCII", "VISCII1.1-1", "CSVISCII", any case): such
/// text needs no conversion.
bool isVisciiCharset(std::string_view charset);

}  // namespace glypho

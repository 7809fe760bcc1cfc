// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/legacy_decoder.h"

#include <gtest/gtest.h>

#include "testing/vietnamese_sentences.h"
#include "testing/viscii_text.h"
#include "text/viscii_converter.h"

namespace glypho {
namespace {

using testing::kEncodedSentences;
using testing::kSentences;
using testing::visciiOf;

// Converts input in pieces of pieceSize bytes (0: whole).
std::string convert(std::string_view charset, std::string_view input, std::size_t pieceSize,
                    std::uint64_t& replaced) {
    auto converter = VisciiConverter::open(charset);
    EXPECT_NE(converter, nullptr) << charset;
    if (converter == nullptr) return {};
    std::string out;
    if (pieceSize == 0) pieceSize = input.size() + 1;
    for (std::size_t at = 0; at < input.size(); at += pieceSize)
        converter->convert(input.substr(at, pieceSize), out);
    converter->finish(out);
    replaced = converter->replaced();
    return out;
}

TEST(LegacyDecoders, SentencesInEveryEncodingGiveTheVisciiOfTheirUtf8WholeOrByteByByte) {
    for (const auto& encoded : kEncodedSentences) {
        for (std::size_t i = 0; i < std::size(kSentences); ++i) {
            for (std::size_t piece : {0, 1}) {
                std::uint64_t replaced = 0;
                EXPECT_EQ(convert(encoded.charset, encoded.sentences[i], piece, replaced),
                          visciiOf(kSentences[i]))
                    << encoded.charset << " sentence " << i << " piece " << piece;
                EXPECT_EQ(replaced, 0u) << encoded.charset << " sentence " << i;
            }
        }
    }
}

struct DecodingCase {
    std::string_view charset;
    std::string_view input;
    std::string_view utf8;  // what the VISCII should spell
    std::uint64_t replaced;
};

const DecodingCase kDecodings[] = {
    // VNI's capital marks are the capitals of its lower-case marks: AÉ is Ắ, AÈ is Ằ.
    {"VNI", "A\xC9 A\xC8 a\xE9 a\xE8", "Ắ Ằ ắ ằ", 0},
    {"vni", "\xD1\xD6\xD4\xD8NG", "ĐƯỜNG", 0},
    // A mark byte with no letter before it stands alone: VISCII cannot print it.
    {"VNI", " \xF9", " ?", 1},
    // VPS bytes recode leaves undefined.
    {"VPS", "a\x91" "b\xDF", "a?b?", 2},
    {"VPS", "\x02\x10\x19", "ẠỊỴ", 0},
    // TCVN3 keeps the Windows punctuation where TCVN 5712 puts capitals with tones.
    {"TCVN3", "\x93\xAE\xB9o\x94", "\"đạo\"", 0},
    {"TCVN5712-1", "\x93", "Ỏ", 0},
    {"VIQR", "Nam\\. Ha` No^.i.", "Nam. Hà Nội.", 0},
    {"VIQR", "dd DD Dd dD d\\d", "đ Đ Đ dD dd", 0},
    {"VIQR", "ba.n. i^ a^^ u+o+' o'` a\\^", "bạn. i^ â^ ướ ó` a^", 0},
    {"VIQR", "Who?", "Whỏ", 0},
    {"VIQR", "a\\", "a\\", 0},
    {"VIQR", "e\\", "e\\", 0},
    {"VIQR", "\\z", "\\z", 0},
    {"VIQR", "a^\xE9" "e\xFF", "â?e?", 2},
    {"TCVN3", "a\x81" "b", "a?b", 1},
};

TEST(LegacyDecoders, MarksEscapesAndUndefinedBytes) {
    for (const DecodingCase& c : kDecodings) {
        std::uint64_t replaced = 0;
        EXPECT_EQ(convert(c.charset, c.input, 0, replaced), visciiOf(c.utf8))
            << c.charset << " " << c.input;
        EXPECT_EQ(replaced, c.replaced) << c.charset << " " << c.input;
    }
}

TEST(LegacyDecoders, KnowsItsOwnNamesOnly) {
    for (std::string_view name : kLegacyCharsets) EXPECT_NE(openLegacyDecoder(name), nullptr);
    EXPECT_NE(openLegacyDecoder("viqr"), nullptr);
    EXPECT_EQ(openLegacyDecoder("UTF-8"), nullptr);
    EXPECT_EQ(openLegacyDecoder("VNI-X"), nullptr);
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/charset_detection.h"

#include <gtest/gtest.h>

#include "testing/vietnamese_sentences.h"
#include "text/viscii_converter.h"

namespace glypho {
namespace {

using testing::kEncodedSentences;
using testing::kSentences;

// Feeds byte strings to detectCharset and compares the charset it names with the expected one. The
// Vietnamese sentences come in each encoding of kEncodedSentences and are also converted to VISCII
// under the charset found, so the printed letters are compared as well as the name. The other
// texts, not Vietnamese or not 8-bit, check the name alone.
std::string toViscii(std::string_view charset, std::string_view text) {
    auto converter = VisciiConverter::open(charset);
    if (converter == nullptr) return "unknown charset " + std::string(charset);
    std::string out;
    converter->convert(text, out);
    // A decoder may hold back the last letter in case a mark follows; without finish that letter
    // would be missing from the result.
    converter->finish(out);
    return out;
}

// TCVN3 and TCVN 5712 text without capitals with tones is the same bytes.
bool sameFamily(std::string_view found, std::string_view wanted) {
    // The two names pass for each other in either direction; any other pair must be spelled the
    // same.
    auto tcvn = [](std::string_view name) { return name == "TCVN3" || name == "TCVN5712-1"; };
    return found == wanted || (tcvn(found) && tcvn(wanted));
}

TEST(CharsetDetection, EachSentenceAloneInEveryEncodingIsFoundAndPrintsAsItsUtf8) {
    for (const auto& encoded : kEncodedSentences) {
        for (std::size_t i = 0; i < std::size(kSentences); ++i) {
            DetectedCharset found = detectCharset(encoded.sentences[i], true);
            EXPECT_TRUE(sameFamily(found.charset, encoded.charset))
                << encoded.charset << " sentence " << i << ": " << found.charset << ", "
                << found.reason;
            // The name check lets TCVN3 pass for TCVN5712-1, yet they differ at bytes such as 93,
            // a quote in one and Ỏ in the other. Equal VISCII shows that the mix-up changed no
            // letter.
            EXPECT_EQ(toViscii(found.charset, encoded.sentences[i]),
                      toViscii("UTF-8", kSentences[i]))
                << encoded.charset << " sentence " << i;
        }
    }
}

struct OtherText {
    const char* what;
    // A literal is split after an escape when a hex digit follows: \xE2 and then "ch" would
    // otherwise read on into the c. The binary case gives its length, 24, because a zero byte
    // would end it early.
    std::string_view bytes;
    // False says that more bytes follow, so the unfinished E1 BB at the end of "Vi" is no fault.
    bool complete;
    std::string_view charset;
};

// Text that is not Vietnamese, or not 8-bit, keeps its letters: Windows-1252 for Western 8-bit
// text, UTF-8 for anything valid in it.
const OtherText kOtherTexts[] = {
    {"French in Latin-1", "Le gar\xE7on \xE9tait tr\xE8s f\xE2" "ch\xE9, o\xF9 est l'\xE9l\xE8ve? No\xEBl",
     true, "CP1252"},
    {"German in Latin-1", "Gr\xFC\xDF" "e aus M\xFCnchen, sch\xF6n und gro\xDF", true, "CP1252"},
    {"English with Windows quotes and dashes", "He said \x93yes\x94 \x97 it\x92s fine\x85", true,
     "CP1252"},
    {"English in ASCII, question marks and full stops", "Who? What is it. He said 'no' and left.",
     true, "UTF-8"},
    {"mixed scripts in UTF-8", "Vi\xE1\xBB\x87t Nam, \xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F, \xE4\xB8\xAD\xE6\x96\x87",
     true, "UTF-8"},
    {"decomposed UTF-8", "Vie\xCC\xA3\xCC\x82t Nam", true, "UTF-8"},
    {"UTF-8 cut inside a letter by the sample's end", "Vi\xE1\xBB", false, "UTF-8"},
    {"binary", std::string_view("\x7F" "ELF\x02\x01\x01\0\0\0\x03\0>\0\x01\0\0\0\xF0\x8F\x85\xC3\xFE\xFF", 24),
     true, "CP1252"},
};

TEST(CharsetDetection, TextThatIsNotVietnameseKeepsItsLetters) {
    for (const OtherText& text : kOtherTexts)
        EXPECT_EQ(detectCharset(text.bytes, text.complete).charset, text.charset) << text.what;
}

TEST(CharsetDetection, SaysWhyInOneLine) {
    // Relies on the order of kEncodedSentences: entry 4 has to be the VNI one.
    DetectedCharset found = detectCharset(kEncodedSentences[4].sentences[4], true);
    EXPECT_EQ(found.charset, "VNI");
    EXPECT_NE(found.reason.find("VNI"), std::string::npos);
    EXPECT_EQ(found.reason.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace glypho

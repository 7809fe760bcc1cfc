// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/text_preparation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "testing/vietnamese_sentences.h"
#include "text/charset_detection.h"

namespace glypho {
namespace {

// Checks conversion and line shaping together, from the bytes of a job to the finished document.
// prepareWhole covers texts given in one piece and starts a new preparer each time, so counts do
// not carry over between calls. The last test instead feeds many random pieces to one preparer and
// checks rules that hold for any input, since no exact document can be written down for it.
std::string prepareWhole(std::string_view charset, PageLayout layout, std::string_view text,
                         std::uint64_t* replaced = nullptr) {
    auto preparer = TextPreparer::create(charset, layout);
    EXPECT_NE(preparer, nullptr) << charset;
    if (preparer == nullptr) return {};
    std::string out;
    preparer->prepare(text, out);
    preparer->finish(out);
    if (replaced != nullptr) *replaced = preparer->replaced();
    return out;
}

TEST(TextPreparation, UnicodeAndVisciiGiveTheSameDocument) {
    const std::string document = "Vi\xAEt Nam\r\n";
    EXPECT_EQ(prepareWhole("UTF-8", {}, "Vie\xCC\xA3\xCC\x82t Nam\n"), document);
    EXPECT_EQ(prepareWhole("viscii", {}, "Vi\xAEt Nam\n"), document);
    EXPECT_EQ(TextPreparer::create("X-NO-SUCH-CHARSET", {}), nullptr);
}

// Auto finds each encoding, from a short text and from one longer than the detection reads, given
// in pieces, and prints what the same text in UTF-8 prints.
TEST(TextPreparation, AutoPrintsEveryEncodingAsItsUtf8) {
    for (const auto& encoded : testing::kEncodedSentences) {
        std::string text, utf8;
        for (std::size_t i = 0; i < std::size(testing::kSentences); ++i) {
            text += std::string(encoded.sentences[i]) + "\n";
            utf8 += std::string(testing::kSentences[i]) + "\n";
        }
        for (std::size_t copies : {std::size_t{1}, kDetectionSample / text.size() + 2}) {
            std::string longText, longUtf8;
            for (std::size_t copy = 0; copy < copies; ++copy) {
                longText += text;
                longUtf8 += utf8;
            }
            auto preparer = TextPreparer::create("auto", {});
            ASSERT_NE(preparer, nullptr);
            std::string document;
            for (std::size_t at = 0; at < longText.size(); at += 1000)
                preparer->prepare(std::string_view(longText).substr(at, 1000), document);
            preparer->finish(document);
            EXPECT_EQ(document, prepareWhole("UTF-8", {}, longUtf8)) << encoded.charset;
            EXPECT_EQ(preparer->replaced(), 0u) << encoded.charset;
            EXPECT_NE(preparer->charset(), "") << encoded.charset;
            EXPECT_NE(preparer->detection(), "") << encoded.charset;
        }
    }
}

// Lines are measured in printed characters: one VISCII byte each, however long in UTF-8.
TEST(TextPreparation, WrapsAtPrintedCharacters) {
    // Five letters of three UTF-8 bytes each become five VISCII bytes, cut into 4 and 1. Wrapping
    // before conversion would count 15 bytes and cut inside a letter.
    EXPECT_EQ(prepareWhole("UTF-8", {.columns = 4},
                           "\xE1\xBB\x87\xE1\xBB\x87\xE1\xBB\x87"
                           "\xE1\xBB\x87\xE1\xBB\x87"),
              "\xAE\xAE\xAE\xAE\r\n\xAE\r\n");
}

TEST(TextPreparation, CountsEveryReplacement) {
    std::uint64_t replaced = 0;
    EXPECT_EQ(prepareWhole("UTF-8", {}, "\xE4\xB8\xAD\x1A\xFF", &replaced), "???\r\n");
    EXPECT_EQ(replaced, 3u);
    EXPECT_EQ(prepareWhole("VISCII", {}, "\x1A", &replaced), "?\r\n");
    EXPECT_EQ(replaced, 1u);
}

// Marks without end after one letter (VNI's mark bytes, UTF-8's combining marks, alternating so
// that sorting them would move every one): each that joins nothing prints as "?", in time that
// grows with their number, not with its square, with the charset named or found.
TEST(TextPreparation, MarksWithoutEndArePreparedInBoundedTime) {
    std::string vni = "a", utf8 = "a";
    for (int i = 0; i < 200000; ++i) {
        vni += "\xF9\xEF";
        utf8 += "\xCC\x81\xCC\xA3";
    }
    struct {
        const char* charset;
        const std::string& text;
    } cases[] = {{"VNI", vni}, {"UTF-8", utf8}, {"Auto", vni}, {"Auto", utf8}};
    for (const auto& c : cases) {
        auto started = std::chrono::steady_clock::now();
        std::uint64_t replaced = 0;
        std::string document = prepareWhole(c.charset, {}, c.text, &replaced);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_LT(seconds, 10.0) << c.charset;
        EXPECT_GE(replaced + document.size(), 400000u) << c.charset;
    }
}

// Any bytes at all: lines never exceed the page, every CR is part of a line end, and no 1A
// reaches the document.
TEST(TextPreparation, AnyBytesGiveAnOrderlyDocument) {
    std::mt19937 random(8);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::string_view charset : {"UTF-8", "VISCII", "CP1258", "Auto", "VNI", "VIQR"}) {
        auto preparer = TextPreparer::create(charset, {.columns = 80, .lineFeeds = 60});
        ASSERT_NE(preparer, nullptr);
        std::string document;
        for (int piece = 0; piece < 64; ++piece) {
            std::string text(4096, '\0');
            for (char& c : text) c = static_cast<char>(byte(random));
            preparer->prepare(text, document);
        }
        preparer->finish(document);
        EXPECT_EQ(document.find('\x1A'), std::string::npos);
        std::size_t lineStart = 0;
        for (std::size_t at = 0; at < document.size(); ++at) {
            char c = document[at];
            if (c == '\n' || c == '\x0C') lineStart = at + 1;
            if (c == '\r') {
                EXPECT_LE(at - lineStart, 80u) << charset;
                ASSERT_LT(at + 1, document.size());
                EXPECT_EQ(document[at + 1], '\n');
            }
        }
    }
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/viscii_converter.h"

#include <gtest/gtest.h>

namespace glypho {
namespace {

// Checks the converter alone, comparing its VISCII bytes and its count of replaced characters with
// fixed expectations. convertWhole gives the input in one call and then finishes, which is needed
// because convert keeps back the last characters for a combining mark that may follow. Other tests
// cut the same kind of input into single bytes, or make it long enough to pass the limit on kept
// text.
std::string convertWhole(std::string_view charset, std::string_view input,
                         std::uint64_t* replaced = nullptr) {
    auto converter = VisciiConverter::open(charset);
    EXPECT_NE(converter, nullptr) << charset;
    if (converter == nullptr) return {};
    std::string out;
    converter->convert(input, out);
    converter->finish(out);
    if (replaced != nullptr) *replaced = converter->replaced();
    return out;
}

// "Viet" with e, circumflex and dot below: VISCII AE.
constexpr std::string_view kVietViscii = "Vi\xAEt";

struct ConversionCase {
    const char* what;
    std::string_view charset;
    std::string_view input;
    std::string_view viscii;
    std::uint64_t replaced;
};

const ConversionCase kConversions[] = {
    {"precomposed UTF-8", "UTF-8", "Vi\xE1\xBB\x87t", kVietViscii, 0},
    {"decomposed UTF-8 (e, dot below, circumflex)", "UTF-8", "Vie\xCC\xA3\xCC\x82t", kVietViscii,
     0},
    {"decomposed, marks in the other order", "utf-8", "Vie\xCC\x82\xCC\xA3t", kVietViscii, 0},
    {"TCVN5712-1", "TCVN5712-1", "Vi\xD6t", kVietViscii, 0},
    {"CP1258, tone as a combining mark", "CP1258", "Vi\xEA\xF2t", kVietViscii, 0},
    {"letters at control-code positions", "UTF-8", "\xE1\xBA\xB2\xE1\xBB\xB8", "\x02\x19", 0},
    {"control codes VISCII gave to letters", "UTF-8", std::string_view("\x02\x05\x06", 3), "???",
     3},
    {"other control codes stay", "UTF-8", "\t\n\r\x0C\x1B", "\t\n\r\x0C\x1B", 0},
    {"a letter VISCII has not, with no near form", "UTF-8", "\xE4\xB8\xADx", "?x", 1},
    {"a byte that starts no sequence", "UTF-8",
     "a\xFF"
     "b",
     "a?b", 1},
    {"a sequence cut short in the text", "UTF-8",
     "\xE1\x80"
     "A",
     "?A", 1},
    {"a sequence cut short at the end", "UTF-8", "A\xE1\x80", "A?", 1},
    {"an overlong form", "UTF-8", "\xC0\xAF", "??", 2},
    {"overlong, surrogate and beyond U+10FFFF, each one sequence", "UTF-8",
     "\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80"
     "A",
     "???A", 3},
    {"a byte CP1258 does not define", "CP1258",
     "a\x81"
     "b",
     "a?b", 1},
};

TEST(VisciiConverter, ConvertsComposesAndReplaces) {
    for (const auto& c : kConversions) {
        std::uint64_t replaced = 0;
        EXPECT_EQ(convertWhole(c.charset, c.input, &replaced), c.viscii) << c.what;
        EXPECT_EQ(replaced, c.replaced) << c.what;
    }
}

// Sequences and combining marks split between pieces come out as from the whole text, and so
// does a stretch composed in parts because it is longer than any letter with its marks.
TEST(VisciiConverter, PiecesGiveTheSameBytesAsTheWholeText) {
    const struct {
        std::string_view charset;
        std::string input;
        std::string viscii;
    } cases[] = {
        {"UTF-8", "Vie\xCC\xA3\xCC\x82t Nam\nA\xE1\xBB\x87\xFF", "Vi\xAEt Nam\nA\xAE?"},
        // A letter VISCII has (e with circumflex), then a mark in the next piece.
        {"UTF-8", "\xC3\xAA\xCC\xA3", "\xAE"},
        {"CP1258", "Vi\xEA\xF2t\x81", "Vi\xAEt?"},
        // y with diaeresis (VNI's FF, which VISCII has not), a control code VISCII gives to a
        // letter, 29 more, then breve and dot below: the 33 characters are cut after 32, the same
        // when the control code ends a piece.
        {"VNI", "\xFF\x05" + std::string(29, '\xFF') + "\xEB\x06",
         "y?" + std::string(29, 'y') + "???"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertWhole(c.charset, c.input), c.viscii) << c.charset;
        auto converter = VisciiConverter::open(c.charset);
        ASSERT_NE(converter, nullptr);
        std::string out;
        for (char byte : c.input) converter->convert(std::string_view(&byte, 1), out);
        converter->finish(out);
        EXPECT_EQ(out, c.viscii) << c.charset;
    }
}

// A run without any ASCII character is composed in parts, so memory stays bounded: a run of a
// letter VISCII has (e with circumflex and dot below) and of one it has not (y with diaeresis,
// printed as its near form).
TEST(VisciiConverter, LongRunsWithoutAsciiStayBounded) {
    for (std::string_view letter : {"\xE1\xBB\x87", "\xC3\xBF"}) {
        // The run at the very start, and behind an ASCII character that it may never join.
        for (std::string_view lead : {"", "A"}) {
            SCOPED_TRACE(testing::Message() << lead << letter);
            auto converter = VisciiConverter::open("UTF-8");
            ASSERT_NE(converter, nullptr);
            std::string piece;
            for (int i = 0; i < 1000; ++i) piece += letter;
            std::string out;
            converter->convert(lead, out);
            std::size_t total = out.size();
            for (int i = 0; i < 200; ++i) {
                out.clear();
                converter->convert(piece, out);
                total += out.size();
            }
            // All but the kept tail came out before the end.
            EXPECT_GT(total, 200u * 1000u - 64u * 1024u);
            out.clear();
            converter->finish(out);
            total += out.size();
            EXPECT_EQ(total, lead.size() + 200u * 1000u);
            EXPECT_EQ(converter->replaced(), 0u);
        }
    }
}

TEST(VisciiConverter, UnknownCharsetAndVisciiNames) {
    EXPECT_EQ(VisciiConverter::open("X-NO-SUCH-CHARSET"), nullptr);
    // The name check compares text without regard to case and does not ask iconv.
    EXPECT_TRUE(isVisciiCharset("viscii"));
    EXPECT_TRUE(isVisciiCharset("VISCII1.1-1"));
    EXPECT_FALSE(isVisciiCharset("UTF-8"));
}

}  // namespace
}  // namespace glypho

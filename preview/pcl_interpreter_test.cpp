// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/pcl_interpreter.h"

#include <gtest/gtest.h>

#include <utility>

#include "testing/preview_streams.h"

namespace glypho::preview {
namespace {

using namespace testing;

// Font 0: a 26-byte bitmap font header of type 2 (8-bit), fixed pitch of 100 quarter dots.
constexpr std::size_t kFontHeaderBytes = 26;
const std::string kFontHeader = ESC + "*c0D" + ESC + ")s26W" +
                                hex("00 40 00 02 00 00 00 2A 00 19 00 32 00 00 01 15 00 64 "
                                    "00 C8 00 00 00 00 00 03");
// Character 41: left offset 1, top offset 2, 3 x 2 dots, delta X 100; rows 101 and 010.
const std::string kCharacterA = ESC + "*c65E" + ESC + "(s18W" +
                                hex("04 00 0E 01 00 00 00 01 00 02 00 03 00 02 00 64") +
                                hex("A0 40");
const std::string kSelect = ESC + "(0X";
const std::string kFont = kFontHeader + kCharacterA + kSelect;

std::vector<std::pair<int, int>> inkedDots(const Bitmap& bitmap) {
    std::vector<std::pair<int, int>> dots;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.at(x, y)) dots.emplace_back(x, y);
    return dots;
}

// The first line's baseline is row 188 of a reset letter page (the top margin of 150 dots and
// three quarters of a 50-dot line, 37.5, rounded up); the line starts 75 dots from the paper's
// left edge. The glyph's top row lies its top offset above the baseline, its left column its
// left offset right of the cursor, and the cursor moves 25 dots per character.
TEST(PclStream, DrawsSoftFontCharactersOnTheBaselines) {
    KeptPages kept;
    Warnings warnings;
    EXPECT_EQ(
        interpretPcl(stream(kFont + "AA" + CRLF + "A" + FF), Paper::Letter, kept.sink(), warnings),
        1);
    ASSERT_EQ(kept.pages.size(), 1u);
    const Bitmap& page = kept.pages[0].bitmap;
    EXPECT_EQ(page.dpi, 300);
    EXPECT_EQ(page.width, 2550);
    EXPECT_EQ(page.height, 3300);
    const std::vector<std::pair<int, int>> expected = {
        {76, 186}, {78, 186},  {101, 186}, {103, 186},  // line 1, row 101 of both characters
        {77, 187}, {102, 187},                          // line 1, row 010
        {76, 236}, {78, 236},  {77, 237},               // line 2, 50 dots lower
    };
    EXPECT_EQ(inkedDots(page), expected);
    EXPECT_TRUE(warnings.entries().empty());
}

TEST(PclStream, A4PagesHaveTheirOwnMarginAndLength) {
    KeptPages kept;
    Warnings warnings;
    std::string lines = kFont + "A";
    for (int i = 0; i < 64; ++i) lines += CRLF;  // the line feed past line 64 ejects the page
    EXPECT_EQ(interpretPcl(stream(lines + "A"), Paper::A4, kept.sink(), warnings), 2);
    ASSERT_EQ(kept.pages.size(), 2u);
    for (const PrintedPage& page : kept.pages) {
        EXPECT_EQ(page.bitmap.width, 2480);
        EXPECT_EQ(page.bitmap.height, 3508);
        EXPECT_EQ(inkedDots(page.bitmap).front(), std::make_pair(72, 186));
    }
}

TEST(PclStream, UndefinedCharactersPrintAsSpacesWithAWarning) {
    KeptPages kept;
    Warnings warnings;
    interpretPcl(stream(kFont + "BA"), Paper::Letter, kept.sink(), warnings);
    ASSERT_EQ(kept.pages.size(), 1u);
    EXPECT_EQ(inkedDots(kept.pages[0].bitmap).front(), std::make_pair(101, 186));
    ASSERT_EQ(warnings.entries().size(), 1u);
    EXPECT_EQ(warnings.entries()[0].offset, kFont.size() + 1);
}

// Streams that claim more than the page: a pitch of 65535 quarter dots over 40,000 characters
// (the cursor would pass any integer), a glyph 65535 dots wide, printed a thousand times on one
// spot. Each page costs what the page holds: the wide glyph is drawn as far as the paper goes,
// and past sixteen times the page's dots the rest of its characters are not drawn.
TEST(PclStream, PagesCostNoMoreThanThePageHolds) {
    // kFontHeader with another pitch (its bytes 16 and 17).
    const auto fontOfPitch = [](char high, char low) {
        std::string font = kFontHeader;
        const std::size_t pitch = font.size() - kFontHeaderBytes + 16;
        font[pitch] = high;
        font[pitch + 1] = low;
        return font;
    };
    const std::string farCursor =
        fontOfPitch('\xFF', '\xFF') + kCharacterA + kSelect + std::string(40000, 'A');
    constexpr int kRows = 64;
    const std::string raster((65535 + 7) / 8 * kRows, '\xFF');
    const std::string hugeGlyph = fontOfPitch(0, 0) + ESC + "*c65E" + ESC + "(s" +
                                  std::to_string(16 + raster.size()) + "W" +
                                  hex("04 00 0E 01 00 00 00 00 00 40 FF FF 00 40 00 00") + raster +
                                  kSelect + std::string(1000, 'A');
    for (const std::string& text : {farCursor, hugeGlyph}) {
        KeptPages kept;
        Warnings warnings;
        EXPECT_EQ(interpretPcl(stream(text + FF), Paper::A4, kept.sink(), warnings), 1);
        ASSERT_EQ(kept.pages.size(), 1u);
        EXPECT_FALSE(inkedDots(kept.pages[0].bitmap).empty());
    }
    Warnings warnings;
    KeptPages kept;
    interpretPcl(stream(hugeGlyph), Paper::A4, kept.sink(), warnings);
    bool overprinted = false;
    for (const auto& entry : warnings.entries())
        overprinted =
            overprinted || entry.kind.find("overprinted more than 16") != std::string::npos;
    EXPECT_TRUE(overprinted);
}

TEST(PclStream, DamageIsReportedWithItsOffsetAndLine) {
    const std::size_t fontEnd = kFont.size();
    struct {
        std::string stream;
        std::size_t offset;
        int line;
        std::string message;
    } cases[] = {
        {"\x1B"
         "E"
         "A",
         2, 1, "text byte 41 before a soft font is selected"},
        {kFontHeader + CRLF + ESC + "(1X", kFontHeader.size() + 2, 2,
         "ESC ( 1X selects font 1, which was never downloaded"},
        {kFontHeader + ESC + "*c66E" + ESC + "(s17W" +
             hex("04 00 0E 01 00 00 00 01 00 02 00 03 00 02 00 64 A0"),
         kFontHeader.size() + 6, 1,
         "ESC ( s 17W: character 66 is 3 x 2 dots, 2 raster bytes, but the command carries 1"},
        {kFont + CRLF + CRLF + ESC + "(s40W" + hex("04 00"), fontEnd + 10, 3,
         "the stream ends inside ESC ( s 40W character data: 40 bytes announced, 2 left"},
        {kFont + ESC + "&l1O", fontEnd, 1, "unsupported PCL command ESC & l 1O"},
        {kFont + "\x07", fontEnd, 1, "control code 07 is not handled by the preview"},
    };
    for (const auto& c : cases) {
        KeptPages kept;
        Warnings warnings;
        try {
            interpretPcl(stream(c.stream), Paper::Letter, kept.sink(), warnings);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const StreamError& error) {
            EXPECT_EQ(error.offset, c.offset) << c.message;
            EXPECT_EQ(error.line, c.line) << c.message;
            EXPECT_EQ(error.message, c.message);
        }
    }
}

}  // namespace
}  // namespace glypho::preview

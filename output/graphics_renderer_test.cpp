// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/graphics_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "output/glyphs/glyph_table.h"
#include "platform/run_end.h"
#include "testing/fakes.h"
#include "testing/printer_bytes.h"

namespace glypho {
namespace {

// Renders lines through renderGraphicsLine into a fake device and compares the bytes sent and, in
// several tests, the size of each write. A pass goes out as a 5-byte prefix write and then one
// write of data with its line end. A pass holding 09 or 1A becomes two such prints: CR ends the
// first so that the second overprints it, and CRLF ends the second. The fixture fills the shared
// settings, which a test may override before rendering. Output accumulates in run.device, so tests
// that render repeatedly clear what they compare.
class GraphicsRendererTest : public ::testing::Test {
protected:
    // The member run is constructed before this body, so these assignments to the shared settings
    // come after its setup. The prefix is set directly, without selectPrinterStrings.
    GraphicsRendererTest() {
        settings.format = PrinterFormat::EpsonLx;
        settings.graphicsPrefix = kNormalGraphicsPrefix;
    }
    FakeRun run;
};

TEST_F(GraphicsRendererTest, ZeroSplitsItsUpperPassIntoFirstPrintAndOverprint) {
    renderGraphicsLine("0");
    std::string prefix = normalPrefix(8);
    EXPECT_EQ(run.device.bytes, zeroLine(prefix));
    // Three prints of two writes: 9 is eight columns plus CR, 10 is eight columns plus CRLF. The
    // upper pass takes the first two prints, the lower pass the third.
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, 9, 5, 10, 5, 10}));
}

TEST_F(GraphicsRendererTest, NinePinGlyphsSendTheDottedZeroInWholePasses) {
    // With this glyph set the zero needs no overprint, so four writes remain where the test above
    // has six.
    settings.glyphs = GlyphSet::NinePin;
    renderGraphicsLine("0");
    EXPECT_EQ(run.device.bytes, ninePinZeroLine(normalPrefix(8)));
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, 10, 5, 10}));
}

TEST_F(GraphicsRendererTest, WideModeSendsTheSameDataBehindTheWidePrefix) {
    settings.graphicsPrefix = kWideGraphicsPrefix;
    renderGraphicsLine("0");
    std::string prefix = widePrefix(8);
    EXPECT_EQ(run.device.bytes, zeroLine(prefix));
}

TEST_F(GraphicsRendererTest, LineWithoutSplitBytesIsTwoWritesPerPass) {
    renderGraphicsLine("A");
    std::string prefix = normalPrefix(8);
    // One byte per column: the first eight are the upper dot rows of the glyph, the second eight
    // the lower.
    EXPECT_EQ(run.device.bytes,
              pass(prefix, bytes({0x00, 0x03, 0x07, 0x0C, 0x0C, 0x07, 0x03, 0x00})) +
                  pass(prefix, bytes({0x00, 0xF0, 0xF0, 0x80, 0x80, 0xF0, 0xF0, 0x00})));
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, 10, 5, 10}));
}

TEST_F(GraphicsRendererTest, BlankGlyphsAreSentAsZeroColumns) {
    // Eight columns for each of the two spaces.
    const std::string zeros16(16, '\0');
    struct Case {
        std::string line;
        std::string graphics;
    } cases[] = {
        {"  ", zeros16},
        {std::string(1, '\0'), std::string(8, '\0')},
        {"", ""},
    };
    for (const Case& c : cases) {
        run.device.bytes.clear();
        renderGraphicsLine(c.line);
        std::string prefix = normalPrefix(static_cast<int>(c.graphics.size()));
        EXPECT_EQ(run.device.bytes, pass(prefix, c.graphics) + pass(prefix, c.graphics))
            << "line of " << c.line.size() << " characters";
    }
}

TEST_F(GraphicsRendererTest, CountBytesCoverTheWholeLineUpToTheLongest) {
    struct Case {
        std::size_t characters;
        int countLow;
        int countHigh;
    } cases[] = {
        {1, 0x08, 0x00}, {32, 0x00, 0x01}, {124, 0xE0, 0x03}, {125, 0xE8, 0x03}, {255, 0xF8, 0x07}};
    for (const Case& c : cases) {
        run.device.bytes.clear();
        run.device.writeSizes.clear();
        renderGraphicsLine(std::string(c.characters, 'x'));
        std::string prefix = HT + ESC + "L" + bytes({c.countLow, c.countHigh});
        // The 2 is the CRLF, sent in the same write as the data.
        std::size_t passSize = 8 * c.characters + 2;
        EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, passSize, 5, passSize}))
            << c.characters << " characters";
        // Stops here on a short stream, since the offsets below rely on this size. With 32
        // characters a pass is 258 bytes, so the first CRLF is at 261 and the second prefix at
        // 263.
        ASSERT_EQ(run.device.bytes.size(), 2 * (5 + passSize));
        EXPECT_EQ(run.device.bytes.substr(0, 5), prefix);
        EXPECT_EQ(run.device.bytes.substr(5 + passSize, 5), prefix);
        EXPECT_EQ(run.device.bytes.substr(5 + passSize - 2, 2), CRLF);
        EXPECT_EQ(run.device.bytes.substr(run.device.bytes.size() - 2), CRLF);
    }
}

TEST_F(GraphicsRendererTest, AllSplitsOfAPassShareOneOverprint) {
    renderGraphicsLine("000");
    std::string prefix = normalPrefix(24);
    // The zero's fifth upper column is 09, sent as 01 here and as 08 in the overprint. The other
    // overprint columns are 00, which keeps both prints aligned.
    std::string first = bytes({0x00, 0x07, 0x0F, 0x08, 0x01, 0x0B, 0x0F, 0x07});
    std::string over = bytes({0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00});
    std::string lower = bytes({0x00, 0xE0, 0xF0, 0xD0, 0x90, 0x10, 0xF0, 0xE0});
    EXPECT_EQ(run.device.bytes, firstPrint(prefix, first + first + first) +
                                    pass(prefix, over + over + over) +
                                    pass(prefix, lower + lower + lower));
    // One overprint serves all three zeros: 24 columns plus CR make 25 bytes, plus CRLF 26.
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, 25, 5, 26, 5, 26}));
}

// Splits the device stream of one line back into its prints, following the write sizes.
struct DecodedPass {
    std::vector<std::string> prints;  // graphics bytes of each print, without prefix and line end
    std::vector<std::string> endings;
};

// Groups prints into passes by their endings: CR keeps the current pass open for its overprint,
// CRLF closes it. The caller must check problem before using the result.
std::vector<DecodedPass> decodeLine(const FakeDevice& device, std::size_t columns,
                                    std::string& problem) {
    std::vector<DecodedPass> passes(1);
    std::size_t offset = 0;
    std::size_t write = 0;
    // Takes the next write off the stream; an expected size of 0 accepts any length.
    auto next = [&](std::size_t expectedSize) {
        std::string block = device.bytes.substr(offset, device.writeSizes[write]);
        if (block.size() != expectedSize && expectedSize != 0) problem = "unexpected write size";
        offset += device.writeSizes[write++];
        return block;
    };
    while (write + 1 < device.writeSizes.size()) {
        std::string prefix = next(5);
        if (prefix.substr(3) != countBytes(static_cast<int>(columns))) problem = "wrong count";
        std::string data = next(0);
        // Even a lone CR needs one byte beyond the columns.
        if (data.size() < columns + 1) {
            problem = "short pass";
            break;
        }
        passes.back().prints.push_back(data.substr(0, columns));
        passes.back().endings.push_back(data.substr(columns));
        if (data.substr(columns) == CRLF) passes.emplace_back();
    }
    // Each CRLF opened a new pass, so the last one is empty after a complete line.
    passes.pop_back();
    return passes;
}

TEST_F(GraphicsRendererTest, PrintsOfEverySplitPassLayDownExactlyTheGlyphDots) {
    int splitPasses[2] = {0, 0};
    // Two lines of 128 codes, because all 256 would exceed the 255 characters a line can hold.
    for (int first = 0; first < 256; first += 128) {
        std::string line;
        for (int code = first; code < first + 128; ++code) line.push_back(static_cast<char>(code));
        run.device.bytes.clear();
        run.device.writeSizes.clear();
        renderGraphicsLine(line);

        std::string problem;
        std::vector<DecodedPass> passes = decodeLine(run.device, 8 * line.size(), problem);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(passes.size(), 2u);
        for (int p = 0; p < 2; ++p) {
            const DecodedPass& decoded = passes[p];
            ASSERT_TRUE(decoded.prints.size() == 1 || decoded.prints.size() == 2);
            if (decoded.prints.size() == 2) {
                ++splitPasses[p];
                EXPECT_EQ(decoded.endings[0], CR);
            }
            EXPECT_EQ(decoded.endings.back(), CRLF);
            for (std::size_t i = 0; i < line.size() * 8; ++i) {
                // Column 9, for example, is column 1 of character 1. The cast keeps codes from 128
                // up positive where char is signed.
                auto code = static_cast<std::uint8_t>(line[i / 8]);
                std::uint8_t expected = glyphByte(code, static_cast<int>(i % 8), p);
                std::uint8_t firstDots = static_cast<std::uint8_t>(decoded.prints[0][i]);
                std::uint8_t overDots = decoded.prints.size() == 2
                                            ? static_cast<std::uint8_t>(decoded.prints[1][i])
                                            : 0;
                SCOPED_TRACE(::testing::Message()
                             << "code " << int(code) << " column " << i % 8 << " pass " << p);
                // Together the prints give each dot, and the next check shows that none is struck
                // twice: 09 is 01 and 08, 1A is 02 and 18.
                EXPECT_EQ(firstDots | overDots, expected);
                EXPECT_EQ(firstDots & overDots, 0);
                for (std::uint8_t sent : {firstDots, overDots})
                    EXPECT_TRUE(sent != 0x09 && sent != 0x1A);
                // Every other byte, 0A, 0C, 0D and 1B included, goes out whole in the first print.
                if (expected != 0x09 && expected != 0x1A) {
                    EXPECT_EQ(firstDots, expected);
                    EXPECT_EQ(overDots, 0);
                }
            }
        }
    }
    // The digit zero alone splits the upper pass; the lines hold it.
    EXPECT_GE(splitPasses[0], 1);
}

TEST_F(GraphicsRendererTest, SplitInTheLowerPassOverprintsThatPassOnly) {
    // The up-down arrow with base, 17, holds 1A in the lower half of two columns and no split
    // byte in its upper half.
    const std::uint8_t code = 0x17;
    std::string upper, lower, lowerFirst, lowerOver;
    for (int column = 0; column < 8; ++column) {
        upper.push_back(static_cast<char>(glyphByte(code, column, 0)));
        std::uint8_t dots = glyphByte(code, column, 1);
        lower.push_back(static_cast<char>(dots));
        lowerFirst.push_back(static_cast<char>(dots == 0x1A ? 0x02 : dots));
        lowerOver.push_back(static_cast<char>(dots == 0x1A ? 0x18 : 0x00));
    }
    // These two checks guard the test's premise against a changed glyph table. The second needs
    // two separate 1A columns; with one or none, find and rfind agree and it fails.
    ASSERT_EQ(upper.find_first_of(bytes({0x09, 0x1A})), std::string::npos);
    ASSERT_NE(lower.find(bytes({0x1A})), lower.rfind(bytes({0x1A})));

    renderGraphicsLine(std::string(1, static_cast<char>(code)));
    std::string prefix = normalPrefix(8);
    EXPECT_EQ(run.device.bytes,
              pass(prefix, upper) + firstPrint(prefix, lowerFirst) + pass(prefix, lowerOver));
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, 10, 5, 9, 5, 10}));
}

TEST_F(GraphicsRendererTest, FailedWriteEndsTheRunAndSendsNoMore) {
    // Lets the prefix and three data bytes through, so the failure falls inside the second write.
    run.device.failAfter = 5 + 3;
    EXPECT_EQ(endStatusOf([&] { renderGraphicsLine("A"); }), kExitDeviceFailure);
    // The failed write is recorded at its requested size of 10, and no lower pass follows.
    EXPECT_EQ(run.device.writeSizes, (std::vector<std::size_t>{5, 10}));
    EXPECT_EQ(run.console.text, "Failure to write to outputdevice\r\n");
}

}  // namespace
}  // namespace glypho

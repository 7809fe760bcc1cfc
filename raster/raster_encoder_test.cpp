// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/raster_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testing/fakes.h"
#include "testing/raster_streams.h"

namespace glypho {
namespace {

// Runs the encoders through their public steps, with the same tests for four printer formats on a
// page of three short lines. A fake device records what reaches it, so the tests of refused input
// can demand that it stayed empty. A failure sticks to its encoder, so each damaged input gets an
// encoder of its own. Further tests compare the streams of grey and colour pages with those of
// 1-bit pages, and check the resolution lists against each other.
const Dots kSmall = {"#.#.#.#.#.", ".#.#.#.#.#", "##########"};

struct FormatCase {
    // Ends the name of each generated test, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    PrinterFormat format;
    int xDpi;
    int yDpi;
};

class RasterEncoderTest : public ::testing::TestWithParam<FormatCase> {
protected:
    RasterEncoderTest()
        : encoder(createRasterEncoder(GetParam().format, device)),
          page(pageFor(kSmall, GetParam().xDpi, GetParam().yDpi)) {}
    std::vector<std::uint8_t> line(int y) const { return packedLine(kSmall[y], page.bytesPerLine); }

    // Declared before encoder, which keeps a reference to it: members are built in this order and
    // destroyed in reverse, so the device outlives the encoder.
    FakeDevice device;
    std::unique_ptr<RasterEncoder> encoder;
    RasterPage page;
};

// One way to spoil a page: damage changes a single field of a copy of the good page, so a refusal
// has just one cause.
struct BadPageCase {
    const char* name;
    std::function<void(RasterPage&)> damage;
};

TEST_P(RasterEncoderTest, RefusesADamagedPageAndWritesNothing) {
    // Some cases sit right at a limit. With 2 bytes per line the width becomes 17 dots where the
    // line holds 16 bits, and an originX equal to the width leaves no column to print. Ten dots at
    // 24 bits need 30 bytes, more than a packed 1-bit line has.
    const BadPageCase cases[] = {
        {"two bits", [](RasterPage& p) { p.bitsPerPixel = 2; }},
        {"colour in the lines of 1 bit", [](RasterPage& p) { p.bitsPerPixel = 24; }},
        {"no width", [](RasterPage& p) { p.width = 0; }},
        {"no height", [](RasterPage& p) { p.height = 0; }},
        {"a width beyond its lines", [](RasterPage& p) { p.width = 8 * p.bytesPerLine + 1; }},
        {"an unknown resolution", [](RasterPage& p) { p.xDpi = 97; }},
        {"the origin beyond the page", [](RasterPage& p) { p.originX = p.width; }},
        {"a negative origin", [](RasterPage& p) { p.originY = -1; }},
        {"a page 100 inches long", [](RasterPage& p) { p.height = 100 * p.yDpi; }},
        {"blank lines of 100 inches above", [](RasterPage& p) { p.blankAbove = 100 * p.yDpi; }},
    };
    for (const BadPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice fresh;
        auto refusing = createRasterEncoder(GetParam().format, fresh);
        RasterPage bad = page;
        c.damage(bad);
        // Succeeds although the device must stay empty: what startJob sends waits in the encoder's
        // buffer.
        ASSERT_EQ(refusing->startJob(), RasterStatus::Ok);
        EXPECT_EQ(refusing->startPage(bad), RasterStatus::BadPage);
        EXPECT_FALSE(refusing->failure().empty());
        // Every later step is refused, and nothing of the job reaches the device.
        EXPECT_EQ(refusing->writeLine(0, line(0)), RasterStatus::BadPage);
        EXPECT_EQ(refusing->endJob(), RasterStatus::BadPage);
        EXPECT_EQ(fresh.bytes, "");
    }
}

TEST_P(RasterEncoderTest, RefusesDamagedLines) {
    struct BadLineCase {
        const char* name;
        int y;
        std::vector<std::uint8_t> line;
    };
    std::vector<std::uint8_t> shortLine = line(1);
    shortLine.pop_back();
    std::vector<std::uint8_t> longLine = line(1);
    longLine.push_back(0);
    const BadLineCase cases[] = {
        {"a short line", 1, shortLine},      {"a long line", 1, longLine},
        {"the same line again", 0, line(0)}, {"a line beyond the page", 3, line(1)},
        {"a negative line", -1, line(1)},
    };
    for (const BadLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDevice fresh;
        auto refusing = createRasterEncoder(GetParam().format, fresh);
        ASSERT_EQ(refusing->startJob(), RasterStatus::Ok);
        ASSERT_EQ(refusing->startPage(page), RasterStatus::Ok);
        ASSERT_EQ(refusing->writeLine(0, line(0)), RasterStatus::Ok);
        EXPECT_EQ(refusing->writeLine(c.y, c.line), RasterStatus::BadLine);
        EXPECT_NE(refusing->failure().find("line"), std::string::npos);
        // The status of the refused line sticks, so the page cannot be ended as if that line had
        // not come.
        EXPECT_EQ(refusing->endPage(), RasterStatus::BadLine);
        EXPECT_EQ(fresh.bytes, "");
    }
}

TEST_P(RasterEncoderTest, RefusesStepsOutOfOrder) {
    // The fixture's encoder keeps this BadOrder for good, so a line outside a page is tried on a
    // second encoder that has started its job.
    EXPECT_EQ(encoder->startPage(page), RasterStatus::BadOrder);
    FakeDevice other;
    auto second = createRasterEncoder(GetParam().format, other);
    ASSERT_EQ(second->startJob(), RasterStatus::Ok);
    EXPECT_EQ(second->writeLine(0, line(0)), RasterStatus::BadOrder);
}

// A page cut short is damaged, not blank at its end: the job fails before any of it is sent.
TEST_P(RasterEncoderTest, RefusesAPageCutShort) {
    ASSERT_EQ(encoder->startJob(), RasterStatus::Ok);
    ASSERT_EQ(encoder->startPage(page), RasterStatus::Ok);
    ASSERT_EQ(encoder->writeLine(0, line(0)), RasterStatus::Ok);
    ASSERT_EQ(encoder->writeLine(1, line(1)), RasterStatus::Ok);
    EXPECT_EQ(encoder->endPage(), RasterStatus::BadLine);
    EXPECT_NE(encoder->failure().find("2 of its 3 lines"), std::string::npos) << encoder->failure();
    EXPECT_EQ(encoder->endJob(), RasterStatus::BadLine);
    EXPECT_EQ(device.bytes, "");
}

TEST_P(RasterEncoderTest, ADeviceThatFailsEndsTheJobWithItsError) {
    // The fake takes four bytes, then cuts the write short with its error 160.
    device.failAfter = 4;
    ASSERT_EQ(encoder->startJob(), RasterStatus::Ok);
    ASSERT_EQ(encoder->startPage(page), RasterStatus::Ok);
    // The lines still succeed because so small a page stays in the buffer; the device's error
    // first shows when endPage hands the bytes over.
    for (int y = 0; y < 3; ++y) ASSERT_EQ(encoder->writeLine(y, line(y)), RasterStatus::Ok);
    EXPECT_EQ(encoder->endPage(), RasterStatus::OutputFailed);
    EXPECT_NE(encoder->failure().find("error 160"), std::string::npos) << encoder->failure();
    // Taken after the failure, to show that endJob sends nothing more to a device that has failed.
    const std::size_t written = device.bytes.size();
    EXPECT_EQ(encoder->endJob(), RasterStatus::OutputFailed);
    EXPECT_EQ(device.bytes.size(), written);
}

// A grey or colour page of black and white only, as text is, prints exactly the dots of its
// 1-bit page, cut at the same origin, whichever way its values count.
TEST_P(RasterEncoderTest, GreyAndColourPagesOfBlackAndWhitePrintTheirDots) {
    const Dots dots = scatteredDots(45, 30, 3);
    RasterPage bits = pageFor(dots, page.xDpi, page.yDpi);
    // Three columns are not a whole byte, so the packed bits must be shifted and not just copied
    // from a later byte. Of the 45 x 30 dots, 42 x 28 remain after the cut.
    bits.originX = 3;
    bits.originY = 2;
    const std::string expected = printPicture(GetParam().format, dots, bits);
    // Both depths with both inks give four pages, each held against the one stream of the 1-bit
    // page, whose ink is the default OneIsBlack.
    for (int depth : {8, 24}) {
        for (Ink ink : {Ink::OneIsBlack, Ink::OneIsWhite}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, ink " << static_cast<int>(ink));
            RasterPage tones = pageFor(dots, page.xDpi, page.yDpi, depth);
            tones.originX = bits.originX;
            tones.originY = bits.originY;
            tones.ink = ink;
            EXPECT_EQ(printPicture(GetParam().format, dots, tones), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RasterEncoderTest,
                         ::testing::Values(FormatCase{"EpsonLx", PrinterFormat::EpsonLx, 120, 72},
                                           FormatCase{"EpsonLq", PrinterFormat::EpsonLq, 120, 60},
                                           FormatCase{"IbmPro", PrinterFormat::IbmPro, 120, 72},
                                           FormatCase{"HpLaser", PrinterFormat::HpLaser, 300, 300}),
                         [](const auto& info) { return info.param.name; });

// Apple raster knows only square resolutions: the one to offer first is square, at the head's
// own row pitch on the dot-matrix printers.
TEST(RasterResolutionsTest, EachFormatOffersASquareOneFirstAndTextNone) {
    const struct {
        PrinterFormat format;
        int dpi;
    } cases[] = {{PrinterFormat::EpsonLq, 60},
                 {PrinterFormat::EpsonLx, 72},
                 {PrinterFormat::IbmPro, 72},
                 {PrinterFormat::HpLaser, 300}};
    for (const auto& c : cases) {
        // Only this list puts a square resolution first; the one for qualities may not, as EPSONLX
        // starts there with 60x72.
        EXPECT_EQ(rasterResolutions(c.format)[0].xDpi, c.dpi);
        EXPECT_EQ(rasterResolutions(c.format)[0].yDpi, c.dpi);
    }
    EXPECT_TRUE(rasterResolutions(PrinterFormat::Text).empty());
    // Each quality, and each resolution the qualities choose from, is one the format prints.
    for (const auto& c : cases) {
        auto offered = rasterResolutions(c.format);
        auto expectOffered = [&](RasterResolution r) {
            EXPECT_TRUE(std::any_of(
                offered.begin(), offered.end(),
                [&](RasterResolution o) { return o.xDpi == r.xDpi && o.yDpi == r.yDpi; }))
                << r.xDpi << "x" << r.yDpi;
        };
        // Draft, normal and high take the entries at 0, count / 2 and the end: of the four for
        // EPSONLX, 60x72, 120x72 and 240x216.
        for (RasterQuality quality :
             {RasterQuality::Draft, RasterQuality::Normal, RasterQuality::High})
            expectOffered(rasterResolutionFor(c.format, quality));
        // Covers the entries no quality picks, such as the second of four, 72x72 for EPSONLX.
        for (RasterResolution r : qualityResolutions(c.format)) expectOffered(r);
    }
    FakeDevice device;
    EXPECT_EQ(createRasterEncoder(PrinterFormat::Text, device), nullptr);
}

}  // namespace
}  // namespace glypho

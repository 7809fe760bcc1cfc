// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/soft_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "output/device_block.h"
#include "output/device_writer.h"
#include "testing/fakes.h"
#include "testing/printer_bytes.h"
#include "testing/soft_font_stream.h"

namespace glypho {
namespace {

// Checks that the laser printer's soft font is unpacked from its imploded image and sent once, and
// that damage or a write fault ends the run with the right status. The fixture gives each test a
// fresh FakeRun, whose device records the bytes and write sizes and whose console records
// messages; a test sets the settings, calls the output code, then compares those records. Other
// tests parse the sent stream into downloads and check their geometry. The expected codes are
// listed in ascending order: six below 20h, then 20h to FFh, 230 in all.
std::vector<int> fontCodes() {
    std::vector<int> codes = {0x02, 0x05, 0x06, 0x14, 0x19, 0x1E};
    for (int code = 0x20; code <= 0xFF; ++code) codes.push_back(code);
    return codes;
}

class SoftFont : public ::testing::Test {
protected:
    FakeRun run;
};

TEST_F(SoftFont, FirstLaserDocumentGetsTheFontBetweenTheFontCommands) {
    settings.format = PrinterFormat::HpLaser;
    beginDocumentOutput();
    const std::string& sent = run.device.bytes;
    // Five bytes give the font ID before the stream and five repeat it afterwards; the last nine
    // hold the permanent and primary commands. ASSERT stops the test on a wrong size, because
    // substr throws when it starts past the end.
    ASSERT_EQ(sent.size(), 5 + kSoftFontStreamSize + 5 + 9);
    EXPECT_EQ(sent.substr(0, 5 + kFontHeader.size()), FONT_ID_0 + kFontHeader);
    // The first download: code 02, 188 bytes, the descriptor's first bytes.
    EXPECT_EQ(sent.substr(5 + kFontHeader.size(), 16),
              ESC + "*c2E" + ESC + "(s188W" + bytes({0x04, 0x00, 0x0E, 0x01}));
    // After the last raster byte of FF: font ID 0 again, then permanent and primary in one write.
    EXPECT_EQ(sent.substr(5 + kSoftFontStreamSize), FONT_ID_0 + MAKE_PERMANENT + SELECT_PRIMARY);
    EXPECT_EQ(sent.substr(5, kSoftFontStreamSize), sentFont());
    // The font goes over in the decoder's pieces: 4096 bytes each, then the remainder.
    std::vector<std::size_t> expected = {5};
    // Subtracting the smaller of the two values keeps the unsigned count from wrapping below zero.
    // A stream that is an exact multiple of 4096 would have no shorter last piece.
    for (std::size_t left = kSoftFontStreamSize; left > 0;
         left -= std::min<std::size_t>(left, 4096))
        expected.push_back(std::min<std::size_t>(left, 4096));
    expected.push_back(5);
    expected.push_back(9);
    EXPECT_EQ(run.device.writeSizes, expected);
}

TEST_F(SoftFont, LaterDocumentsGetNoFont) {
    settings.format = PrinterFormat::HpLaser;
    beginDocumentOutput();
    std::size_t afterFirst = run.device.bytes.size();
    endDocumentOutput();
    beginDocumentOutput();
    // Ending the first document and beginning the second add one byte between them, which leaves
    // no room for a font command. The device is not opened again either.
    EXPECT_EQ(run.device.bytes.size(), afterFirst + 1);
    EXPECT_EQ(run.device.openedNames.size(), 1u);
}

TEST_F(SoftFont, StreamHoldsTheHeaderAndEveryCharacterInBounds) {
    std::string stream = sentFont();
    EXPECT_EQ(stream.size(), kSoftFontStreamSize);
    std::vector<Download> downloads = parseFont(stream);
    std::vector<int> codes;
    std::set<std::string> drawings;
    for (const Download& d : downloads) {
        SCOPED_TRACE("code " + std::to_string(d.code));
        codes.push_back(d.code);
        EXPECT_EQ(d.descriptor.substr(0, 6), bytes({0x04, 0x00, 0x0E, 0x01, 0x00, 0x00}));
        EXPECT_EQ(d.deltaX, 100);
        // The count covers 16 descriptor bytes and whole raster rows: a width of 25 takes 4 bytes
        // a row, so a height of 43 gives 16 + 43 * 4 = 188.
        EXPECT_EQ(d.count, 16 + d.height * d.rowBytes());
        EXPECT_GE(d.left, 0);
        EXPECT_LE(d.left, 9);
        EXPECT_GE(d.top, 6);
        EXPECT_LE(d.top, 42);
        EXPECT_GE(d.width, 7);
        EXPECT_LE(d.width, 25);
        EXPECT_GE(d.height, 14);
        EXPECT_LE(d.height, 50);
        // Separate limits on offset and size are not enough, as left 9 with width 25 would run out
        // of the cell. The sums keep the raster within 25 columns and within the 50 rows from 42
        // down to -8.
        EXPECT_LE(d.left + d.width, 25);
        EXPECT_GE(d.top - d.height, -8);
        // Rows are padded to whole bytes, so a width of 25 leaves dots 25 to 31 outside the
        // drawing, and they must be blank.
        for (int y = 0; y < d.height; ++y)
            for (int x = d.width; x < d.rowBytes() * 8; ++x)
                EXPECT_FALSE(d.dot(x, y)) << "row " << y;
        // Trimmed to the ink, except where the raster is the whole cell or as small as allowed.
        bool wholeCell = d.left == 0 && d.top == 42 && d.width == 25 && d.height == 50;
        // A blank edge is accepted only where trimming had to stop: height 14 or width 7 is the
        // minimum, and top 6 or left 9 is the furthest the upper left corner may move. The lower
        // and right edges have only the size limit.
        if (!wholeCell) {
            EXPECT_TRUE(d.rowInk(0) || d.height == 14 || d.top == 6);
            EXPECT_TRUE(d.rowInk(d.height - 1) || d.height == 14);
            EXPECT_TRUE(d.columnInk(0) || d.width == 7 || d.left == 9);
            EXPECT_TRUE(d.columnInk(d.width - 1) || d.width == 7);
        }
        drawings.insert(d.inCell());
    }
    // Comparing whole vectors also checks the order of the downloads and catches a code that is
    // missing or sent twice.
    EXPECT_EQ(codes, fontCodes());
    EXPECT_EQ(drawings.size(), downloads.size()) << "two characters look the same";
}

TEST_F(SoftFont, ExampleCharactersHaveTheirSizes) {
    struct {
        int code, left, top, width, height, count;
    } const examples[] = {
        {0x02, 0, 42, 25, 43, 188},  // capital A with breve and hook above
        {0x20, 0, 42, 25, 50, 216},  // space: the whole cell, all zeros
        {0x41, 0, 27, 25, 28, 128},  // capital A
        {0xC1, 0, 40, 25, 41, 180},  // capital A with acute
    };
    std::vector<Download> downloads = parseFont(sentFont());
    for (const auto& e : examples) {
        SCOPED_TRACE("code " + std::to_string(e.code));
        auto found = std::find_if(downloads.begin(), downloads.end(),
                                  [&](const Download& d) { return d.code == e.code; });
        // ASSERT leaves the whole test, not just this round, because found must not be
        // dereferenced at end().
        ASSERT_NE(found, downloads.end());
        EXPECT_EQ(found->left, e.left);
        EXPECT_EQ(found->top, e.top);
        EXPECT_EQ(found->width, e.width);
        EXPECT_EQ(found->height, e.height);
        EXPECT_EQ(found->count, e.count);
        // Fifty rows of 4 bytes make the 200 zeros. The string is built from a count because a
        // literal of zeros would be read as empty.
        if (e.code == 0x20) {
            EXPECT_EQ(found->raster, std::string(200, '\0'));
        }
    }
}

TEST_F(SoftFont, ImageIsImplodedWithBinaryLiteralsAndTheLargeDictionary) {
    ASSERT_GE(kSoftFontImage.size(), 2u);
    EXPECT_EQ(kSoftFontImage[0], 0x00);
    EXPECT_EQ(kSoftFontImage[1], 0x06);
    EXPECT_LE(kSoftFontImage.size(), 65535u);  // the cursor counts in 16 bits
    EXPECT_LT(kSoftFontImage.size() * 3, kSoftFontStreamSize);
}

TEST_F(SoftFont, ReadFontDataHandsOverTheImageInRequestedPieces) {
    std::vector<std::uint8_t> image(8370);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7);
    startFontStream(image);
    std::vector<std::uint8_t> buffer(4096);
    std::vector<std::uint8_t> delivered;
    std::vector<int> sizes;
    // The 8370 bytes take four full pieces of 2048 and one of 178. The two further calls show that
    // reading past the end keeps giving 0.
    for (int i = 0; i < 7; ++i) {
        std::uint16_t requested = 2048;
        std::uint16_t n = readFontData(buffer.data(), requested);
        // The requested size must survive the call, including the short read and the empty ones.
        EXPECT_EQ(requested, 2048);
        sizes.push_back(n);
        delivered.insert(delivered.end(), buffer.begin(), buffer.begin() + n);
    }
    EXPECT_EQ(sizes, std::vector<int>({2048, 2048, 2048, 2048, 178, 0, 0}));
    EXPECT_EQ(delivered, image);

    // Starting the stream again goes back to the first byte, so the same image can be read in
    // larger pieces: 4096 + 4096 + 178.
    startFontStream(image);
    std::uint16_t large = 4096;
    EXPECT_EQ(readFontData(buffer.data(), large), 4096);
    EXPECT_EQ(readFontData(buffer.data(), large), 4096);
    EXPECT_EQ(readFontData(buffer.data(), large), 178);
    EXPECT_EQ(large, 4096);
}

TEST_F(SoftFont, DamagedImagesEndTheRunWithStatus3) {
    std::vector<std::uint8_t> image(kSoftFontImage.begin(), kSoftFontImage.end());
    std::vector<std::uint8_t> codedLiterals = image;
    codedLiterals[0] = 0x01;
    std::vector<std::uint8_t> badDictionary = image;
    badDictionary[1] = 0x07;
    std::vector<std::uint8_t> cutShort(image.begin(), image.begin() + image.size() / 2);
    const struct {
        const char* what;
        std::vector<std::uint8_t> image;
    } cases[] = {
        {"empty", {}},
        {"coded literals", codedLiterals},
        {"bad dictionary size", badDictionary},
        {"cut short", cutShort},
        {"cut before its end mark", std::vector<std::uint8_t>(image.begin(), image.end() - 2)},
    };
    for (bool verbose : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (verbose ? ", verbose" : ", quiet"));
            // This run hides the fixture's, so each case has its own console and the exact
            // comparison below sees only its own message.
            FakeRun run;
            settings.verbose = verbose;
            EXPECT_EQ(endStatusOf([&] { sendSoftFontImage(c.image); }), 3);
            EXPECT_EQ(run.console.text, verbose ? "Error in fontdata\r\n" : "");
        }
    }
}

TEST_F(SoftFont, DamageAfterTheHeaderKeepsWhatWasDecoded) {
    std::vector<std::uint8_t> cutShort(kSoftFontImage.begin(),
                                       kSoftFontImage.begin() + kSoftFontImage.size() / 2);
    // Half an image still has a valid header, so decoding starts and fails later. At least one
    // full piece has gone out by then, and what was sent must be a prefix of the whole font.
    EXPECT_THROW(sendSoftFontImage(cutShort), RunEnded);
    std::string full = sentFont();
    EXPECT_GT(run.device.bytes.size(), 4096u);
    EXPECT_EQ(run.device.bytes, full.substr(0, run.device.bytes.size()));
}

TEST_F(SoftFont, WriteFailureInTheFontGivesTheRunTimeErrorReport) {
    const struct {
        int error;
        const char* report;
    } cases[] = {
        {159, "Runtime error 159 at 0001:0A3C.\r\n"},  // out of paper
        {160, "Runtime error 160 at 0001:0A3C.\r\n"},  // write fault
        {5, "Runtime error 005 at 0001:0A3C.\r\n"},    // access denied
    };
    for (bool verbose : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.report);
            FakeRun run;
            settings.verbose = verbose;
            settings.format = PrinterFormat::HpLaser;
            // The font ID and two pieces make 5 + 2 * 4096 = 8197 bytes; the third piece would
            // reach 12293 and is cut at 10000. That gives four writes in all.
            run.device.failAfter = 10000;
            run.device.failError = c.error;
            EXPECT_EQ(endStatusOf([&] { beginDocumentOutput(); }), c.error);
            // Unlike the message for a damaged image, this report appears in quiet runs too, and
            // the exit status is the device's error number instead of 3.
            EXPECT_EQ(run.console.text, c.report);
            EXPECT_EQ(run.device.bytes.size(), 10000u);
            // The failing piece was the last write: the font stopped there.
            EXPECT_EQ(run.device.writeSizes.size(), 1u + 10000 / 4096 + 1);
        }
    }
}

// A device that takes only part of each block and reports no error.
class ShortWritingDevice : public FakeDevice {
public:
    // Half is rounded down, so a block of 5 bytes passes on 2. The result of the base class is
    // dropped in favour of error 0.
    BlockWrite write(const std::uint8_t* data, std::size_t count) override {
        FakeDevice::write(data, count / 2);
        return BlockWrite{count / 2, 0};
    }
};

TEST_F(SoftFont, ShortWriteAloneIsNoError) {
    ShortWritingDevice device;
    platform().device = &device;
    // Success depends on the error number alone: a written count below the requested one neither
    // stops the font nor prints a message.
    EXPECT_TRUE(expandSoftFont());
    EXPECT_EQ(run.console.text, "");
}

}  // namespace
}  // namespace glypho

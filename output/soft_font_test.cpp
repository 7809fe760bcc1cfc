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

namespace glypho {
namespace {

const std::string kFontHeader =
    ESC + ")s26W" +
    bytes({0x00, 0x40, 0x00, 0x02, 0x00, 0x00, 0x00, 0x2A, 0x00, 0x19, 0x00, 0x32, 0x00,
           0x00, 0x01, 0x15, 0x00, 0x64, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03});

std::vector<int> fontCodes() {
    std::vector<int> codes = {0x02, 0x05, 0x06, 0x14, 0x19, 0x1E};
    for (int code = 0x20; code <= 0xFF; ++code) codes.push_back(code);
    return codes;
}

// The font stream as the device received it.
std::string sentFont() {
    FakeRun run;
    sendSoftFont();
    return run.device.bytes;
}

// One character download of the font stream, parsed.
struct Download {
    int code = 0;
    int count = 0;  // the W command's byte count
    std::string descriptor;
    int left = 0, top = 0, width = 0, height = 0, deltaX = 0;
    std::string raster;
    int rowBytes() const { return (width + 7) / 8; }
    bool dot(int x, int y) const {
        return (static_cast<unsigned char>(raster[y * rowBytes() + x / 8]) & (0x80 >> (x % 8))) !=
               0;
    }
    bool rowInk(int y) const {
        for (int x = 0; x < width; ++x)
            if (dot(x, y)) return true;
        return false;
    }
    bool columnInk(int x) const {
        for (int y = 0; y < height; ++y)
            if (dot(x, y)) return true;
        return false;
    }
    // The glyph drawn in the whole 25 x 50 cell, row by row.
    std::string inCell() const {
        std::string cell(25 * 50, '.');
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (dot(x, y)) cell[(42 - top + y) * 25 + left + x] = '#';
        return cell;
    }
};

// Reads "ESC <prefix> digits <final>" at at; returns the number, or -1.
int command(const std::string& stream, std::size_t& at, const std::string& prefix, char final) {
    if (stream.compare(at, prefix.size(), prefix) != 0) return -1;
    std::size_t end = stream.find(final, at + prefix.size());
    if (end == std::string::npos || end == at + prefix.size()) return -1;
    std::string digits = stream.substr(at + prefix.size(), end - at - prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return -1;
    at = end + 1;
    return std::stoi(digits);
}

int word(const std::string& data, int at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(data[at]) << 8 |
                                     static_cast<unsigned char>(data[at + 1]));
}

std::vector<Download> parseFont(const std::string& stream) {
    std::vector<Download> downloads;
    EXPECT_EQ(stream.substr(0, kFontHeader.size()), kFontHeader);
    std::size_t at = kFontHeader.size();
    while (at < stream.size()) {
        Download d;
        d.code = command(stream, at, ESC + "*c", 'E');
        d.count = command(stream, at, ESC + "(s", 'W');
        if (d.code < 0 || d.count < 16 || at + d.count > stream.size()) {
            ADD_FAILURE() << "no well-formed download at byte " << at;
            break;
        }
        d.descriptor = stream.substr(at, 16);
        d.left = word(d.descriptor, 6);
        d.top = word(d.descriptor, 8);
        d.width = word(d.descriptor, 10);
        d.height = word(d.descriptor, 12);
        d.deltaX = word(d.descriptor, 14);
        d.raster = stream.substr(at + 16, d.count - 16);
        at += d.count;
        downloads.push_back(d);
    }
    return downloads;
}

class SoftFont : public ::testing::Test {
protected:
    FakeRun run;
};

TEST_F(SoftFont, FirstLaserDocumentGetsTheFontBetweenTheFontCommands) {
    settings.format = PrinterFormat::HpLaser;
    beginDocumentOutput();
    const std::string& sent = run.device.bytes;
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
        EXPECT_EQ(d.count, 16 + d.height * d.rowBytes());
        EXPECT_GE(d.left, 0);
        EXPECT_LE(d.left, 9);
        EXPECT_GE(d.top, 6);
        EXPECT_LE(d.top, 42);
        EXPECT_GE(d.width, 7);
        EXPECT_LE(d.width, 25);
        EXPECT_GE(d.height, 14);
        EXPECT_LE(d.height, 50);
        EXPECT_LE(d.left + d.width, 25);
        EXPECT_GE(d.top - d.height, -8);
        for (int y = 0; y < d.height; ++y)
            for (int x = d.width; x < d.rowBytes() * 8; ++x)
                EXPECT_FALSE(d.dot(x, y)) << "row " << y;
        // Trimmed to the ink, except where the raster is the whole cell or as small as allowed.
        bool wholeCell = d.left == 0 && d.top == 42 && d.width == 25 && d.height == 50;
        if (!wholeCell) {
            EXPECT_TRUE(d.rowInk(0) || d.height == 14 || d.top == 6);
            EXPECT_TRUE(d.rowInk(d.height - 1) || d.height == 14);
            EXPECT_TRUE(d.columnInk(0) || d.width == 7 || d.left == 9);
            EXPECT_TRUE(d.columnInk(d.width - 1) || d.width == 7);
        }
        drawings.insert(d.inCell());
    }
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
        ASSERT_NE(found, downloads.end());
        EXPECT_EQ(found->left, e.left);
        EXPECT_EQ(found->top, e.top);
        EXPECT_EQ(found->width, e.width);
        EXPECT_EQ(found->height, e.height);
        EXPECT_EQ(found->count, e.count);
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
    for (int i = 0; i < 7; ++i) {
        std::uint16_t requested = 2048;
        std::uint16_t n = readFontData(buffer.data(), requested);
        EXPECT_EQ(requested, 2048);
        sizes.push_back(n);
        delivered.insert(delivered.end(), buffer.begin(), buffer.begin() + n);
    }
    EXPECT_EQ(sizes, std::vector<int>({2048, 2048, 2048, 2048, 178, 0, 0}));
    EXPECT_EQ(delivered, image);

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
            run.device.failAfter = 10000;
            run.device.failError = c.error;
            EXPECT_EQ(endStatusOf([&] { beginDocumentOutput(); }), c.error);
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
    BlockWrite write(const std::uint8_t* data, std::size_t count) override {
        FakeDevice::write(data, count / 2);
        return BlockWrite{count / 2, 0};
    }
};

TEST_F(SoftFont, ShortWriteAloneIsNoError) {
    ShortWritingDevice device;
    platform().device = &device;
    EXPECT_TRUE(expandSoftFont());
    EXPECT_EQ(run.console.text, "");
}

}  // namespace
}  // namespace glypho

// SPDX-License-Identifier: GPL-3.0-or-later
#include "printer_app/png_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace glypho {
namespace {

// A 2x2 grey PNG image: signature, IHDR, IDAT, IEND.
const std::vector<unsigned char> kImage = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00,
    0x00, 0x57, 0xdd, 0x52, 0xf8, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0x60, 0xf8, 0x0f, 0x84, 0x00, 0x06, 0x00, 0x01, 0xff, 0x93, 0xd1, 0xe4,
    0x89, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// The signature takes 8 bytes, the IHDR chunk 25, and the length and type of the IDAT chunk 8: 8 +
// 25 + 8 = 41.
constexpr std::size_t kIdatData = 41;  // where the compressed rows start
// Where the IEND chunk starts: a cut here keeps the rows whole and loses just the end marker.
constexpr std::size_t kIend = 57;

// The chunk's checksum stays as it was, so a changed data byte no longer matches it. The index is
// unchecked, so at must lie inside kImage.
std::vector<unsigned char> changed(std::size_t at, unsigned char value) {
    std::vector<unsigned char> bytes = kImage;
    bytes[at] = value;
    return bytes;
}

std::string checkOf(const std::vector<unsigned char>& bytes, int maxWidth = 16384) {
    std::string path = testing::TempDir() + "png_job_test.png";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closed before the check, so that the buffered bytes are in the file when unreadablePng opens
    // it by name.
    std::fclose(file);
    std::string error = unreadablePng(path, maxWidth);
    std::remove(path.c_str());
    return error;
}

TEST(PngJobTest, OnlyAWholeReadableImageGoesOn) {
    // Longer than the 8-byte signature, so this case fails on the comparison, while the empty one
    // fails on the short read.
    const std::string text = "Xin chao, this is text sent as image/png\n";
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        int maxWidth;
        const char* error;  // a word of the reason ("": libpng's own), null for a readable image
    } cases[] = {
        {"whole", kImage, 16384, nullptr},
        {"text", {text.begin(), text.end()}, 16384, "not a PNG"},
        {"empty", {}, 16384, "not a PNG"},
        {"cut in its rows", {kImage.begin(), kImage.begin() + kIdatData + 4}, 16384, ""},
        {"cut before its end", {kImage.begin(), kImage.begin() + kIend}, 16384, ""},
        {"damaged rows", changed(kIdatData + 2, 0x00), 16384, ""},
        {"too wide", kImage, 1, "wider than 1"},
    };
    for (const auto& c : cases) {
        std::string error = checkOf(c.bytes, c.maxWidth);
        if (c.error == nullptr) {
            EXPECT_EQ(error, "") << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
            // Cases that leave the reason to libpng match whatever text comes back; for them the
            // check above decides, and libpng's wording may vary.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
}  // namespace glypho

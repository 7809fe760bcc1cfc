// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/implode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "output/explode.h"

namespace glypho::tools {
namespace {

std::span<const std::uint8_t> source;
std::string decoded;

std::uint16_t readSource(std::uint8_t* buffer, std::uint16_t& requested) {
    std::size_t n = std::min<std::size_t>(requested, source.size());
    std::copy_n(source.begin(), n, buffer);
    source = source.subspan(n);
    return static_cast<std::uint16_t>(n);
}

std::uint16_t writeDecoded(std::uint8_t* buffer, std::uint16_t& count) {
    decoded.append(reinterpret_cast<const char*>(buffer), count);
    return count;
}

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Implodes data, checks the header and that explode gives data back; returns the image size.
std::size_t roundTrip(const std::vector<std::uint8_t>& data, int dictionaryBits = 6) {
    std::vector<std::uint8_t> image = implode(data, dictionaryBits);
    EXPECT_GE(image.size(), 4u);
    EXPECT_EQ(image[0], 0x00);
    EXPECT_EQ(image[1], dictionaryBits);
    source = image;
    decoded.clear();
    static ExplodeWorkArea workArea;
    EXPECT_EQ(explode(readSource, writeDecoded, workArea), kExplodeOk);
    EXPECT_EQ(decoded, std::string(data.begin(), data.end()));
    return image.size();
}

TEST(Implode, EmptyInputIsHeaderAndEndMark) {
    EXPECT_EQ(implode({}, 6), std::vector<std::uint8_t>({0x00, 0x06, 0x01, 0xFF}));
}

TEST(Implode, RoundTripsVariedData) {
    std::mt19937 random(1234);
    std::vector<std::uint8_t> noise(20000);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "Chữ Quốc ngữ in VISCII, line " + std::to_string(i) + "\r\n";
    // Repeats further apart than the 4096-byte dictionary can reach.
    std::vector<std::uint8_t> far(10000);
    for (std::size_t i = 0; i < far.size(); ++i) far[i] = noise[i % 5000];

    const struct {
        const char* what;
        std::vector<std::uint8_t> data;
    } cases[] = {
        {"one byte", {0x41}},
        {"two bytes", {0x00, 0x00}},
        {"three equal bytes", {0x1B, 0x1B, 0x1B}},
        {"a run longer than the longest copy", std::vector<std::uint8_t>(5000, 0x00)},
        {"text", bytesOf(text)},
        {"random bytes", noise},
        {"repeats beyond the dictionary", far},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        roundTrip(c.data);
    }
    SCOPED_TRACE("smaller dictionaries");
    roundTrip(bytesOf(text), 4);
    roundTrip(bytesOf(text), 5);
}

TEST(Implode, CompressesRunsAndRepeats) {
    // A run of 5000 zeros: one literal and copies of 518 at distance 1, about 3 bytes each.
    EXPECT_LT(roundTrip(std::vector<std::uint8_t>(5000, 0x00)), 40u);
    // Random data cannot shrink, but costs at most 9 bits a byte plus the frame.
    std::mt19937 random(99);
    std::vector<std::uint8_t> noise(1000);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
    EXPECT_LE(roundTrip(noise), 1000u * 9 / 8 + 5);
}

TEST(Implode, UsesShortCopiesWhereTheyPay) {
    // "abab": a copy of 2 at distance 2 (1 + 3 + 2 + 2 bits) beats two literals (18 bits):
    // 2 + 9 + 9 + 8 + 16 bits of end mark = 42 bits, 6 bytes after the header.
    EXPECT_EQ(implode(bytesOf("abab"), 6).size(), 2u + 6u);
}

}  // namespace
}  // namespace glypho::tools

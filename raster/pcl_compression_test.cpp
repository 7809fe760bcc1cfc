// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/pcl_compression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/printer_bytes.h"

namespace glypho {
namespace {

// Copying by iterator keeps zero bytes, which are ordinary raster data here.
std::vector<std::uint8_t> data(const std::string& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::string repeated(int count, int value) {
    return std::string(count, static_cast<char>(value));
}

// Neighbouring bytes always differ, so packbits finds no run in them; without its first byte,
// counting(10) has no zero and differs everywhere from a blank seed.
std::string counting(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(i));
    return out;
}

// The length of packed also serves as the size limit in the test, so it must be the exact output.
struct PackBitsCase {
    const char* name;
    std::string row;
    std::string packed;
};

class PackBitsTest : public ::testing::TestWithParam<PackBitsCase> {};

TEST_P(PackBitsTest, PacksTheRow) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(appendPackBits(data(GetParam().row), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), GetParam().packed);
    // Allowed exactly its own size the row packs the same; a byte less, it is given up.
    const std::size_t size = GetParam().packed.size();
    // The three bytes already there must not count towards the limit, or a limit of exactly size
    // would fail.
    out.assign(3, 0);  // appended after what is there
    EXPECT_TRUE(appendPackBits(data(GetParam().row), out, size));
    EXPECT_EQ(std::string(out.begin() + 3, out.end()), GetParam().packed);
    // For the empty row size - 1 would wrap around to the largest std::size_t, which is no limit
    // at all.
    if (size > 0) {
        EXPECT_FALSE(appendPackBits(data(GetParam().row), out, size - 1));
    }
}

// A run of 130 goes out as 128 repeats, control byte 257 - 128 = 81 hex, and the two bytes left
// are too short a run, so they follow as literals under 01.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackBitsTest,
    ::testing::Values(
        PackBitsCase{"Empty", "", ""}, PackBitsCase{"OneByte", hex("FF"), hex("00 FF")},
        PackBitsCase{"RunOfThree", hex("00 00 00"), hex("FE 00")},
        // A pair inside literals stays literal: repeating it would cost a control byte more.
        PackBitsCase{"PairStaysLiteral", hex("01 02 02 03 03 03"), hex("02 01 02 02 FE 03")},
        PackBitsCase{"LongRunSplitsAt128", repeated(130, 0xAA), hex("81 AA 01 AA AA")},
        PackBitsCase{"LongLiteralSplitsAt128", counting(129),
                     hex("7F") + counting(128) + hex("00 80")}),
    [](const auto& info) { return info.param.name; });

// Row and seed must be equally long, as appendDeltaRow reads the seed at every index of the row.
struct DeltaCase {
    const char* name;
    std::string row;
    std::string seed;
    std::string delta;
};

class DeltaRowTest : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaRowTest, GivesTheChangesAgainstTheSeed) {
    std::vector<std::uint8_t> out;
    appendDeltaRow(data(GetParam().row), data(GetParam().seed), out);
    EXPECT_EQ(std::string(out.begin(), out.end()), GetParam().delta);
}

// Against a blank seed this gives a single change, so the offset sent is at itself; at must be
// below size.
std::string withByteAt(int size, int at, int value) {
    std::string row(size, '\0');
    row[at] = static_cast<char>(value);
    return row;
}

// The offset 288 goes as 31 in the command byte, then 255 (FF), then 2. At exactly 31 a 00 must
// still follow, or the replacement byte would be read as more offset. Eight replaced bytes at
// offset 0 give 7 << 5 = E0.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeltaRowTest,
    ::testing::Values(
        DeltaCase{"SameAsSeed", hex("01 02"), hex("01 02"), ""},
        DeltaCase{"FirstByte", hex("05 00"), hex("00 00"), hex("00 05")},
        // Offsets count from the byte after the last replaced one.
        DeltaCase{"TwoChanges", hex("00 00 07 00 00 09"), hex("00 00 00 00 00 00"),
                  hex("02 07 02 09")},
        DeltaCase{"NineBytesTakeTwoCommands", counting(10).substr(1), repeated(9, 0),
                  hex("E0 01 02 03 04 05 06 07 08 00 09")},
        // Back to blank is a change too.
        DeltaCase{"Cleared", hex("00 00"), hex("00 FF"), hex("01 00")},
        DeltaCase{"OffsetThirty", withByteAt(40, 30, 1), repeated(40, 0), hex("1E 01")},
        DeltaCase{"OffsetThirtyOneGoesOn", withByteAt(40, 31, 1), repeated(40, 0), hex("1F 00 01")},
        DeltaCase{"OffsetPast255", withByteAt(300, 31 + 255 + 2, 1), repeated(300, 0),
                  hex("1F FF 02 01")}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace glypho

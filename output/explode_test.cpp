// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/explode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glypho {
namespace {

// What the callbacks see: the compressed input, the requests and the pieces of output.
struct Stream {
    std::vector<std::uint8_t> input;
    std::size_t next = 0;
    std::vector<std::uint16_t> requests;
    std::string output;
    std::vector<std::size_t> pieces;
};
Stream stream;

std::uint16_t readInput(std::uint8_t* buffer, std::uint16_t& requested) {
    stream.requests.push_back(requested);
    std::size_t n = std::min<std::size_t>(requested, stream.input.size() - stream.next);
    std::copy_n(stream.input.begin() + stream.next, n, buffer);
    stream.next += n;
    return static_cast<std::uint16_t>(n);
}

std::uint16_t writeOutput(std::uint8_t* buffer, std::uint16_t& count) {
    stream.output.append(reinterpret_cast<const char*>(buffer), count);
    stream.pieces.push_back(count);
    return count;
}

int decode(std::vector<std::uint8_t> input) {
    stream = Stream{};
    stream.input = std::move(input);
    static ExplodeWorkArea workArea;
    return explode(readInput, writeOutput, workArea);
}

// Builds a compressed stream bit by bit, low bit of each byte first, as the format packs it.
class Bits {
public:
    Bits(std::uint8_t literalMode, std::uint8_t dictionaryBits)
        : bytes_{literalMode, dictionaryBits} {}
    // n bits of value, low bit first.
    Bits& raw(unsigned value, int n) {
        for (int i = 0; i < n; ++i) put((value >> i) & 1);
        return *this;
    }
    // A Huffman code as the format sends it: first code bit first, inverted.
    Bits& code(const char* canonical) {
        for (const char* bit = canonical; *bit; ++bit) put(*bit == '0');
        return *this;
    }
    Bits& literal(char c) { return raw(0, 1).raw(static_cast<std::uint8_t>(c), 8); }
    // A copy of length 3 (code 00) at distance 1 + low with distance symbol 0 (code 00).
    Bits& copy3(unsigned low, int lowBits) {
        return raw(1, 1).code("00").code("00").raw(low, lowBits);
    }
    // Length symbol 15 (code 1111111) with the extra bits 255: the length 519.
    Bits& endMark() { return raw(1, 1).code("1111111").raw(255, 8); }
    std::vector<std::uint8_t> bytes() const { return bytes_; }

private:
    void put(unsigned bit) {
        if (used_ == 0) bytes_.push_back(0);
        bytes_.back() |= static_cast<std::uint8_t>(bit << used_);
        used_ = (used_ + 1) % 8;
    }
    std::vector<std::uint8_t> bytes_;
    int used_ = 0;
};

struct Case {
    const char* what;
    std::vector<std::uint8_t> input;
    int result;
    std::string output;
};

TEST(Explode, HandMadeStreams) {
    const Case cases[] = {
        {"the format's example",
         {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F},
         kExplodeOk,
         "AIAIAIAIAIAIA"},
        {"end mark alone", {0x00, 0x06, 0x01, 0xFF}, kExplodeOk, ""},
        {"end mark alone, built", Bits(0, 6).endMark().bytes(), kExplodeOk, ""},
        {"literals", Bits(0, 6).literal('O').literal('K').endMark().bytes(), kExplodeOk, "OK"},
        {"overlapping copy", Bits(0, 5).literal('x').copy3(0, 5).endMark().bytes(), kExplodeOk,
         "xxxx"},
        {"length 2 takes 2 low distance bits",
         Bits(0, 6)
             .literal('a')
             .literal('b')
             .raw(1, 1)
             .code("010")
             .code("00")
             .raw(1, 2)
             .endMark()
             .bytes(),
         kExplodeOk, "abab"},
        {"coded literals", Bits(1, 6).endMark().bytes(), kExplodeBadLiteralMode, ""},
        {"unknown literal mode", {0x02, 0x06, 0x01, 0xFF}, kExplodeBadLiteralMode, ""},
        {"dictionary too small", {0x00, 0x03, 0x01, 0xFF}, kExplodeBadDictionary, ""},
        {"dictionary too large", {0x00, 0x07, 0x01, 0xFF}, kExplodeBadDictionary, ""},
        {"no input", {}, kExplodeTruncated, ""},
        {"header cut short", {0x00}, kExplodeTruncated, ""},
        {"header only", {0x00, 0x06}, kExplodeTruncated, ""},
        {"missing end mark", Bits(0, 6).literal('A').literal('B').bytes(), kExplodeTruncated, "AB"},
        {"end mark cut short", {0x00, 0x06, 0x01}, kExplodeTruncated, ""},
        {"copy before any output", Bits(0, 6).copy3(0, 6).endMark().bytes(), kExplodeBadDistance,
         ""},
        {"copy further back than written", Bits(0, 6).literal('A').copy3(1, 6).endMark().bytes(),
         kExplodeBadDistance, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decode(c.input), c.result);
        EXPECT_EQ(stream.output, c.output);
    }
}

TEST(Explode, AsksFor2048BytesAndStopsAtTheEndMark) {
    std::vector<std::uint8_t> input = Bits(0, 6).literal('A').endMark().bytes();
    input.push_back(0x55);  // beyond the end mark: never looked at
    EXPECT_EQ(decode(input), kExplodeOk);
    EXPECT_EQ(stream.output, "A");
    EXPECT_EQ(stream.requests, std::vector<std::uint16_t>({2048}));
}

TEST(Explode, HandsOutputOverIn4096BytePieces) {
    // One literal, then copies of 518 at distance 1 make 1 + 20 * 518 = 10361 bytes.
    Bits bits(0, 6);
    bits.literal('z');
    for (int i = 0; i < 20; ++i) bits.raw(1, 1).code("1111111").raw(254, 8).code("00").raw(0, 6);
    EXPECT_EQ(decode(bits.endMark().bytes()), kExplodeOk);
    EXPECT_EQ(stream.output, std::string(10361, 'z'));
    EXPECT_EQ(stream.pieces, std::vector<std::size_t>({4096, 4096, 2169}));
}

TEST(Explode, CopiesReachBackAcrossTheWindowEdge) {
    // 4095 distinct-ish literals, then a copy of 3 from 4000 back: it crosses the flush.
    Bits bits(0, 6);
    std::string expected;
    for (int i = 0; i < 4095; ++i) {
        char c = static_cast<char>('a' + i % 23);
        bits.literal(c);
        expected += c;
    }
    // Distance 4000: 3999 = symbol 62 (code 11111110) with low bits 31.
    bits.raw(1, 1).code("00").code("11111110").raw(31, 6);
    expected += expected.substr(4095 - 4000, 3);
    EXPECT_EQ(decode(bits.endMark().bytes()), kExplodeOk);
    EXPECT_EQ(stream.output, expected);
    EXPECT_EQ(stream.pieces, std::vector<std::size_t>({4096, 2}));
}

TEST(Explode, LongCopiesFromThePreviousLapOfTheWindow) {
    // After 4095 literals, copies of 518 bytes from 4000 and from 4096 back: their source lies in
    // the window's previous lap and runs into the bytes they write, and the first crosses the
    // flush. Every byte must be the one that lies distance bytes back in the output.
    Bits bits(0, 6);
    std::string expected;
    for (int i = 0; i < 4095; ++i) {
        char c = static_cast<char>('a' + i % 23);
        bits.literal(c);
        expected += c;
    }
    struct Far {
        const char* code;  // distance symbol 62 or 63
        unsigned low;
        std::size_t distance;
    };
    for (Far far : {Far{"11111110", 31, 4000}, Far{"11111111", 63, 4096}}) {
        // Length 518: symbol 15 (code 1111111) with the extra bits 254.
        bits.raw(1, 1).code("1111111").raw(254, 8).code(far.code).raw(far.low, 6);
        for (int i = 0; i < 518; ++i) expected += expected[expected.size() - far.distance];
    }
    EXPECT_EQ(decode(bits.endMark().bytes()), kExplodeOk);
    EXPECT_EQ(stream.output, expected);
    EXPECT_EQ(stream.pieces, std::vector<std::size_t>({4096, 1035}));
}

}  // namespace
}  // namespace glypho

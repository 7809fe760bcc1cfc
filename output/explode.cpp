// SPDX-License-Identifier: GPL-3.0-or-later
// explode: a decoder of the PKWARE Data Compression Library's implode format.
//
// The format is public knowledge: it is the "implode" of PKWARE's Data Compression Library
// (DCL), not to be confused with the ZIP method of the same name. glypho's tables below were
// written from the published description of the format and checked against an independent
// implementation (the cross-check under tests/crosscheck).
//
// Format notes:
// - Byte 0 is the literal mode: 00 stores literal bytes as they are (binary mode), 01 codes them
//   with a fixed Huffman code (ASCII mode). Only binary mode is decoded here; glypho's soft font
//   uses nothing else.
// - Byte 1 is the dictionary size as a bit count: 04, 05 or 06 for 1024, 2048 or 4096 bytes.
//   It is the number of low distance bits stored uncoded.
// - The rest is a stream of bits, read from the low bit of each byte up.
// - Each item starts with one flag bit: 0 is a literal, 1 is a copy.
// - A literal in binary mode is the next 8 bits, low bit first.
// - A copy is a length, then (unless the length is the end mark) a distance.
// - The length starts with a Huffman code for one of 16 length symbols. The code lengths are
//   fixed by the format (kLengthCodeBits); the codes are canonical (shorter codes first, within a
//   length in symbol order), sent first bit of the code first, with every bit inverted.
// - Symbol s stands for kLengthBase[s] plus kLengthExtra[s] further bits read as a number (low
//   bit first). Lengths run from 2 to 518; the length 519 is the end mark and ends the stream.
// - The distance starts with a Huffman code for one of 64 distance symbols, coded like the
//   lengths, with the code lengths kDistanceCodeBits. The symbol is the high part of the
//   distance minus one; below it come 2 more bits for a copy of length 2, else as many bits as
//   byte 1 says. So copies of length 2 reach back at most 256 bytes, others up to the dictionary.
// - A copy repeats the len bytes that start distance bytes back; it may overlap the bytes it
//   produces (distance 1, length 10 repeats one byte ten times). It may not reach back before the
//   first decoded byte.
// - Bits after the end mark up to the byte boundary are padding.
//
// Known-answer vector (the format's classic example): 00 04 82 24 25 8F 80 7F decodes to the 13
// bytes "AIAIAIAIAIAIA" (two literals, a copy of 11 at distance 2, the end mark).
#include "output/explode.h"

#include <array>
#include <new>
#include <type_traits>

namespace glypho {
namespace {

// The longest Huffman code of either table; the format fixes it.
constexpr int kMaxCodeBits = 8;
// The window holds the last 4096 decoded bytes: the largest dictionary the format has.
constexpr int kWindowSize = kExplodeWriteSize;
// The length value that marks the end of the stream.
constexpr int kEndMark = 519;

constexpr std::array<std::uint8_t, 16> kLengthCodeBits = {2, 3, 3, 3, 4, 4, 4, 5,
                                                          5, 5, 5, 6, 6, 6, 7, 7};
constexpr std::array<std::uint16_t, 16> kLengthBase = {3,  2,  4,  5,  6,  7,  8,   9,
                                                       10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<std::uint8_t, 16> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0,
                                                       1, 2, 3, 4, 5, 6, 7, 8};

// Distance code lengths: symbol 0 has 2 bits, 1-2 have 4, 3-6 have 5, 7-21 have 6, 22-47 have 7
// and 48-63 have 8.
constexpr std::array<std::uint8_t, 64> distanceCodeBits() {
    std::array<std::uint8_t, 64> bits{};
    for (int symbol = 0; symbol < 64; ++symbol) {
        bits[symbol] = symbol < 1    ? 2
                       : symbol < 3  ? 4
                       : symbol < 7  ? 5
                       : symbol < 22 ? 6
                       : symbol < 48 ? 7
                                     : 8;
    }
    return bits;
}
constexpr std::array<std::uint8_t, 64> kDistanceCodeBits = distanceCodeBits();

// A canonical Huffman code as the decoder walks it: the number of codes of each length, and the
// symbols ordered by code.
template <std::size_t N>
struct Huffman {
    std::array<std::uint16_t, kMaxCodeBits + 1> count{};
    std::array<std::uint8_t, N> symbol{};
};

template <std::size_t N>
constexpr Huffman<N> canonical(const std::array<std::uint8_t, N>& codeBits) {
    Huffman<N> code;
    for (std::uint8_t bits : codeBits) ++code.count[bits];
    std::size_t next = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits)
        for (std::size_t s = 0; s < N; ++s)
            if (codeBits[s] == bits) code.symbol[next++] = static_cast<std::uint8_t>(s);
    return code;
}

constexpr Huffman<16> kLengthCode = canonical(kLengthCodeBits);
constexpr Huffman<64> kDistanceCode = canonical(kDistanceCodeBits);

// The decoder's state; it lives in the caller's work area.
struct State {
    ExplodeRead read;
    ExplodeWrite write;
    // Input: the bytes of the last delivery not yet used.
    std::uint8_t input[kExplodeReadSize];
    std::uint16_t inputLeft;
    std::uint16_t inputNext;
    bool inputEnded;  // the read callback delivered nothing: every further bit reads as 0
    // Bit buffer: bitCount bits waiting, the next one in bit 0.
    std::uint32_t bitBuffer;
    int bitCount;
    // Output window: window[0..next) decoded since the last flush; wrapped tells that the whole
    // window holds earlier output.
    std::uint8_t window[kWindowSize];
    std::uint16_t next;
    bool wrapped;
};
static_assert(sizeof(State) <= sizeof(ExplodeWorkArea));
static_assert(std::is_trivially_destructible_v<State>);

// Returns the next need bits (0 to 8) of the stream, first bit in bit 0. Running out of input is
// caught only here: it sets inputEnded and reads zeros, and the caller tests inputEnded once per
// item.
unsigned bits(State& s, int need) {
    while (s.bitCount < need) {
        if (s.inputLeft == 0 && !s.inputEnded) {
            std::uint16_t requested = kExplodeReadSize;
            s.inputLeft = s.read(s.input, requested);
            if (s.inputLeft > kExplodeReadSize) s.inputLeft = kExplodeReadSize;
            s.inputNext = 0;
            if (s.inputLeft == 0) s.inputEnded = true;
        }
        std::uint32_t byte = 0;
        if (s.inputLeft != 0) {
            byte = s.input[s.inputNext++];
            --s.inputLeft;
        }
        s.bitBuffer |= byte << s.bitCount;
        s.bitCount += 8;
    }
    unsigned value = s.bitBuffer & ((1u << need) - 1);
    s.bitBuffer >>= need;
    s.bitCount -= need;
    return value;
}

// Returns the symbol of the next code of a table. The codes are complete, so the walk always
// ends, also on the zeros read past the end of the input.
template <std::size_t N>
int decode(State& s, const Huffman<N>& h) {
    int code = 0;   // the bits read so far, not inverted back
    int first = 0;  // the first code of the current length
    int index = 0;  // where the codes of the current length start in h.symbol
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        code |= static_cast<int>(bits(s, 1) ^ 1);
        int count = h.count[length];
        if (code - first < count) return h.symbol[index + (code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return 0;  // not reached with complete codes
}

void flush(State& s) {
    if (s.next == 0) return;
    std::uint16_t count = s.next;
    s.write(s.window, count);
    s.next = 0;
    s.wrapped = true;
}

void put(State& s, std::uint8_t byte) {
    s.window[s.next++] = byte;
    if (s.next == kWindowSize) flush(s);
}

std::uint16_t run(State& s) {
    unsigned literalMode = bits(s, 8);
    unsigned dictionaryBits = bits(s, 8);
    if (s.inputEnded) return kExplodeTruncated;
    if (literalMode != 0) return kExplodeBadLiteralMode;
    if (dictionaryBits < 4 || dictionaryBits > 6) return kExplodeBadDictionary;

    for (;;) {
        if (bits(s, 1) == 0) {
            unsigned literal = bits(s, 8);
            if (s.inputEnded) return kExplodeTruncated;
            put(s, static_cast<std::uint8_t>(literal));
            continue;
        }
        int symbol = decode(s, kLengthCode);
        int length = kLengthBase[symbol] + static_cast<int>(bits(s, kLengthExtra[symbol]));
        if (s.inputEnded) return kExplodeTruncated;
        if (length == kEndMark) break;

        int lowBits = length == 2 ? 2 : static_cast<int>(dictionaryBits);
        int distance = decode(s, kDistanceCode) << lowBits;
        distance += static_cast<int>(bits(s, lowBits)) + 1;
        if (s.inputEnded) return kExplodeTruncated;
        if (!s.wrapped && distance > s.next) return kExplodeBadDistance;
        // Byte by byte, so that a copy may overlap what it produces.
        while (length-- > 0) put(s, s.window[(s.next - distance) & (kWindowSize - 1)]);
    }
    return kExplodeOk;
}

}  // namespace

std::uint16_t explode(ExplodeRead read, ExplodeWrite write, ExplodeWorkArea& workArea) {
    State* s = new (workArea.bytes) State;
    s->read = read;
    s->write = write;
    s->inputLeft = 0;
    s->inputNext = 0;
    s->inputEnded = false;
    s->bitBuffer = 0;
    s->bitCount = 0;
    s->next = 0;
    s->wrapped = false;
    std::uint16_t result = run(*s);
    // On a failure too: every byte decoded before it is written, so a failure only stops the
    // flow of output and never holds part of it back.
    flush(*s);
    return result;
}

}  // namespace glypho

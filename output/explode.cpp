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
#include <cstring>
#include <new>
#include <type_traits>

namespace glypho {
namespace {

// The longest Huffman code of either table; the format fixes it. Every code is therefore found
// by one look-up of the next 8 bits.
constexpr int kMaxCodeBits = 8;
constexpr int kLookupSize = 1 << kMaxCodeBits;
// The window holds the last 4096 decoded bytes: the largest dictionary the format has.
constexpr int kWindowSize = kExplodeWriteSize;
// The length value that marks the end of the stream.
constexpr int kEndMark = 519;
// The most bits one step of the decoder takes: a flag and a literal (9), or a flag, the longest
// length code and its extra bits (1 + 7 + 8); then a distance code and its low bits (8 + 6).
constexpr int kItemBits = 16;
constexpr int kDistanceBits = 14;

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

// One entry of a look-up table: the symbol whose code the next 8 bits of the stream start with,
// and the length of that code. bits 0 marks an entry that no code reaches.
struct CodeEntry {
    std::uint8_t symbol;
    std::uint8_t bits;
};
using CodeTable = std::array<CodeEntry, kLookupSize>;

// The look-up table of a canonical code. Codes are given out in order of length, within a length
// in symbol order. The stream sends a code first bit first with every bit inverted, and the bit
// buffer holds the next stream bit in bit 0, so a code of n bits is found at every index whose
// low n bits are the code reversed and inverted.
template <std::size_t N>
constexpr CodeTable lookupTable(const std::array<std::uint8_t, N>& codeBits) {
    CodeTable table{};
    unsigned code = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        for (std::size_t symbol = 0; symbol < N; ++symbol) {
            if (codeBits[symbol] != bits) continue;
            unsigned streamBits = 0;
            for (int i = 0; i < bits; ++i) {
                unsigned codeBit = (code >> (bits - 1 - i)) & 1;
                streamBits |= (codeBit ^ 1) << i;
            }
            for (unsigned index = streamBits; index < kLookupSize; index += 1u << bits)
                table[index] =
                    CodeEntry{static_cast<std::uint8_t>(symbol), static_cast<std::uint8_t>(bits)};
            ++code;
        }
        code <<= 1;
    }
    return table;
}

// Both codes are complete: every 8-bit index starts some code, also the zeros read past the end
// of the input, so a look-up never fails.
constexpr bool isComplete(const CodeTable& table) {
    for (const CodeEntry& entry : table)
        if (entry.bits == 0) return false;
    return true;
}

constexpr CodeTable kLengthTable = lookupTable(kLengthCodeBits);
constexpr CodeTable kDistanceTable = lookupTable(kDistanceCodeBits);
static_assert(isComplete(kLengthTable) && isComplete(kDistanceTable));

// The decoder's state; it lives in the caller's work area.
struct State {
    ExplodeRead read;
    ExplodeWrite write;
    // Input: the bytes of the last delivery not yet used.
    std::uint8_t input[kExplodeReadSize];
    std::uint16_t inputLeft;
    std::uint16_t inputNext;
    bool inputEnded;  // the read callback delivered nothing: every further bit reads as 0
    // Bit buffer: bitCount bits waiting, the next one in bit 0. After the end of the input its
    // top padBits bits are zeros that the input never held.
    std::uint32_t bitBuffer;
    int bitCount;
    int padBits;
    // Output window: window[0..next) decoded since the last flush; wrapped tells that the whole
    // window holds earlier output.
    std::uint8_t window[kWindowSize];
    std::uint16_t next;
    bool wrapped;
};
static_assert(sizeof(State) <= sizeof(ExplodeWorkArea));
static_assert(std::is_trivially_destructible_v<State>);

// Asks the read callback for more input, and once it has delivered nothing, adds 8 zero bits
// of padding: the only place where input is read, and where running out of it is caught.
[[gnu::noinline]] void fetch(State& s, int want) {
    while (s.bitCount < want) {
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
        } else {
            s.padBits += 8;
        }
        s.bitBuffer |= byte << s.bitCount;
        s.bitCount += 8;
    }
}

// Makes at least want bits (at most 16) wait in the bit buffer: from the delivered input 16 bits
// at a time while it lasts, else through fetch.
inline void need(State& s, int want) {
    if (s.bitCount >= want) return;
    if (s.inputLeft >= 2) {
        s.bitBuffer |=
            (std::uint32_t{s.input[s.inputNext]} | std::uint32_t{s.input[s.inputNext + 1]} << 8)
            << s.bitCount;
        s.inputNext += 2;
        s.inputLeft -= 2;
        s.bitCount += 16;
        return;
    }
    fetch(s, want);
}

// Takes n bits (0 to 8) that need has made wait, first bit in bit 0.
inline unsigned take(State& s, int n) {
    unsigned value = s.bitBuffer & ((1u << n) - 1);
    s.bitBuffer >>= n;
    s.bitCount -= n;
    return value;
}

// Returns the next n bits (0 to 8) of the stream, first bit in bit 0.
inline unsigned bits(State& s, int n) {
    need(s, n);
    return take(s, n);
}

// Takes the code that the waiting bits start with (need has made all its bits wait) and returns
// its symbol.
inline int decode(State& s, const CodeTable& table) {
    CodeEntry entry = table[s.bitBuffer & (kLookupSize - 1)];
    take(s, entry.bits);
    return entry.symbol;
}

// True when the decoder has used bits past the end of the input: the item it is decoding is
// cut off. The padding sits on top of the buffer, so that is when fewer bits wait than padding
// was added.
inline bool truncated(const State& s) {
    return s.bitCount < s.padBits;
}

void flush(State& s) {
    if (s.next == 0) return;
    std::uint16_t count = s.next;
    s.write(s.window, count);
    s.next = 0;
    s.wrapped = true;
}

inline void put(State& s, std::uint8_t byte) {
    s.window[s.next++] = byte;
    if (s.next == kWindowSize) flush(s);
}

// Appends the length bytes that start distance bytes back, a run up to the end of the window at a
// time, so that every byte is the one the byte-by-byte rule gives. A run whose source lies wholly
// behind it, or ahead of it in the window's previous lap, is moved at once (memmove: a source in
// the previous lap may run into the bytes being written, and is read before they are); a run
// that overlaps the bytes it produces, or whose source wraps around the window, goes byte by
// byte.
void copy(State& s, int length, int distance) {
    while (length > 0) {
        int run = length < kWindowSize - s.next ? length : kWindowSize - s.next;
        unsigned from = (s.next - distance) & (kWindowSize - 1);
        std::uint8_t* to = s.window + s.next;
        if (distance >= run && from + run <= kWindowSize) {
            std::memmove(to, s.window + from, static_cast<std::size_t>(run));
        } else {
            for (int i = 0; i < run; ++i) to[i] = s.window[(from + i) & (kWindowSize - 1)];
        }
        s.next = static_cast<std::uint16_t>(s.next + run);
        length -= run;
        if (s.next == kWindowSize) flush(s);
    }
}

std::uint16_t run(State& s) {
    unsigned literalMode = bits(s, 8);
    unsigned dictionaryBits = bits(s, 8);
    if (truncated(s)) return kExplodeTruncated;
    if (literalMode != 0) return kExplodeBadLiteralMode;
    if (dictionaryBits < 4 || dictionaryBits > 6) return kExplodeBadDictionary;

    for (;;) {
        need(s, kItemBits);
        if (take(s, 1) == 0) {
            unsigned literal = take(s, 8);
            if (truncated(s)) return kExplodeTruncated;
            put(s, static_cast<std::uint8_t>(literal));
            continue;
        }
        int symbol = decode(s, kLengthTable);
        int length = kLengthBase[symbol] + static_cast<int>(take(s, kLengthExtra[symbol]));
        if (truncated(s)) return kExplodeTruncated;
        if (length == kEndMark) break;

        need(s, kDistanceBits);
        int lowBits = length == 2 ? 2 : static_cast<int>(dictionaryBits);
        int distance = decode(s, kDistanceTable) << lowBits;
        distance += static_cast<int>(take(s, lowBits)) + 1;
        if (truncated(s)) return kExplodeTruncated;
        if (!s.wrapped && distance > s.next) return kExplodeBadDistance;
        copy(s, length, distance);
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
    s->padBits = 0;
    s->next = 0;
    s->wrapped = false;
    std::uint16_t result = run(*s);
    // On a failure too: every byte decoded before it is written, so a failure only stops the
    // flow of output and never holds part of it back.
    flush(*s);
    return result;
}

}  // namespace glypho

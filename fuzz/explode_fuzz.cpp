// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the explode decoder. The first byte chooses the check:
// - even: the rest is a compressed stream. The decoder must give the same result code and the
//   same bytes as the small bit-by-bit decoder below, written from the format's rules alone;
//   every piece it writes lies in its work area and holds at most the 4096-byte window, every
//   read asks for 2048 bytes into room of the work area.
// - odd: the rest is plain data, imploded by the build's encoder with the dictionary that the
//   second byte chooses; explode must give it back whole.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "output/explode.h"
#include "tools/implode.h"

namespace glypho::fuzz {
namespace {

// The reference decoder: one bit at a time, codes found by walking the code lengths.
class Reference {
public:
    explicit Reference(std::span<const std::uint8_t> input) : input_(input) {}

    std::uint16_t run() {
        unsigned literalMode = 0;
        unsigned dictionaryBits = 0;
        if (!number(8, literalMode) || !number(8, dictionaryBits)) return kExplodeTruncated;
        if (literalMode != 0) return kExplodeBadLiteralMode;
        if (dictionaryBits < 4 || dictionaryBits > 6) return kExplodeBadDictionary;
        for (;;) {
            unsigned flag = 0;
            if (!number(1, flag)) return kExplodeTruncated;
            if (flag == 0) {
                unsigned literal = 0;
                if (!number(8, literal)) return kExplodeTruncated;
                output.push_back(static_cast<std::uint8_t>(literal));
                continue;
            }
            static const std::uint8_t kLengthBits[16] = {2, 3, 3, 3, 4, 4, 4, 5,
                                                         5, 5, 5, 6, 6, 6, 7, 7};
            static const unsigned kBase[16] = {3,  2,  4,  5,  6,  7,  8,   9,
                                               10, 12, 16, 24, 40, 72, 136, 264};
            static const int kExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
            int symbol = 0;
            unsigned extra = 0;
            if (!code(kLengthBits, 16, symbol) || !number(kExtra[symbol], extra))
                return kExplodeTruncated;
            unsigned length = kBase[symbol] + extra;
            if (length == 519) return kExplodeOk;
            std::uint8_t distanceBits[64];
            for (int s = 0; s < 64; ++s)
                distanceBits[s] = s < 1 ? 2 : s < 3 ? 4 : s < 7 ? 5 : s < 22 ? 6 : s < 48 ? 7 : 8;
            int high = 0;
            unsigned low = 0;
            int lowBits = length == 2 ? 2 : static_cast<int>(dictionaryBits);
            if (!code(distanceBits, 64, high) || !number(lowBits, low)) return kExplodeTruncated;
            std::size_t distance = (static_cast<std::size_t>(high) << lowBits) + low + 1;
            if (distance > output.size()) return kExplodeBadDistance;
            for (unsigned i = 0; i < length; ++i)
                output.push_back(output[output.size() - distance]);
        }
    }

    std::vector<std::uint8_t> output;

private:
    bool bit(unsigned& value) {
        if (position_ / 8 >= input_.size()) return false;
        value = (input_[position_ / 8] >> (position_ % 8)) & 1;
        ++position_;
        return true;
    }
    // n bits, the first in bit 0.
    bool number(int n, unsigned& value) {
        value = 0;
        for (int i = 0; i < n; ++i) {
            unsigned b = 0;
            if (!bit(b)) return false;
            value |= b << i;
        }
        return true;
    }
    // A canonical code, sent first bit first and inverted: codes are given out by length, within
    // a length in symbol order.
    bool code(const std::uint8_t* lengths, int symbols, int& symbol) {
        unsigned value = 0;
        unsigned first = 0;  // the first code of the current length
        for (int length = 1; length <= 8; ++length) {
            unsigned b = 0;
            if (!bit(b)) return false;
            value = value << 1 | (b ^ 1);
            unsigned index = first;
            for (int s = 0; s < symbols; ++s) {
                if (lengths[s] != length) continue;
                if (index == value) {
                    symbol = s;
                    return true;
                }
                ++index;
            }
            first = index << 1;
        }
        return false;  // the codes are complete: never reached
    }

    std::span<const std::uint8_t> input_;
    std::size_t position_ = 0;
};

ExplodeWorkArea workArea;
std::span<const std::uint8_t> compressed;
std::size_t compressedNext = 0;
std::vector<std::uint8_t> decoded;

bool insideWorkArea(const std::uint8_t* buffer, std::size_t count) {
    const std::uint8_t* begin = workArea.bytes;
    return buffer >= begin && buffer + count <= begin + sizeof workArea.bytes;
}

std::uint16_t readCompressed(std::uint8_t* buffer, std::uint16_t& requested) {
    require(requested == kExplodeReadSize, "the decoder asks for 2048 bytes");
    require(insideWorkArea(buffer, requested), "the input buffer lies in the work area");
    std::size_t count = std::min<std::size_t>(requested, compressed.size() - compressedNext);
    std::memcpy(buffer, compressed.data() + compressedNext, count);
    compressedNext += count;
    return static_cast<std::uint16_t>(count);
}

std::uint16_t writeDecoded(std::uint8_t* buffer, std::uint16_t& count) {
    require(count > 0 && count <= kExplodeWriteSize, "a piece holds 1 to 4096 bytes");
    require(insideWorkArea(buffer, count), "a piece lies in the work area");
    decoded.insert(decoded.end(), buffer, buffer + count);
    return count;
}

std::uint16_t explodeAll(std::span<const std::uint8_t> stream) {
    compressed = stream;
    compressedNext = 0;
    decoded.clear();
    return explode(readCompressed, writeDecoded, workArea);
}

}  // namespace
}  // namespace glypho::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace glypho;
    using namespace glypho::fuzz;
    if (size == 0) return 0;
    std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::uint16_t result = explodeAll(rest);
        Reference reference(rest);
        require(result == reference.run(), "the result is the reference decoder's");
        require(decoded == reference.output, "the bytes are the reference decoder's");
    } else {
        int dictionaryBits = 4 + (rest.empty() ? 0 : rest[0] % 3);
        std::vector<std::uint8_t> stream = tools::implode(rest, dictionaryBits);
        require(explodeAll(stream) == kExplodeOk, "an imploded stream decodes");
        require(decoded == std::vector<std::uint8_t>(rest.begin(), rest.end()),
                "an imploded stream decodes to its data");
    }
    return 0;
}

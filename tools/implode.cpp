// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/implode.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace glypho::tools {
namespace {

// The format's fixed limits: copies of 2 to 518 bytes; a copy of 2 reaches back at most 256.
constexpr int kMinLength = 2;
constexpr int kMaxLength = 518;
constexpr int kMaxShortDistance = 256;
constexpr int kEndMark = 519;

// The format's fixed code tables (see output/explode.cpp for the rules).
constexpr std::array<int, 16> kLengthCodeBits = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
constexpr std::array<int, 16> kLengthBase = {3,  2,  4,  5,  6,  7,  8,   9,
                                             10, 12, 16, 24, 40, 72, 136, 264};
constexpr std::array<int, 16> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr int distanceCodeBits(int symbol) {
    return symbol < 1 ? 2 : symbol < 3 ? 4 : symbol < 7 ? 5 : symbol < 22 ? 6 : symbol < 48 ? 7 : 8;
}

// A code as it goes into the stream: the canonical code's bits, first bit first and inverted,
// laid out so that they can be written low bit first.
struct StreamCode {
    std::uint32_t bits = 0;
    int count = 0;
};

template <std::size_t N>
std::array<StreamCode, N> streamCodes(const std::array<int, N>& codeBits) {
    std::array<StreamCode, N> codes{};
    int code = 0;
    for (int length = 1; length <= 8; ++length) {
        for (std::size_t s = 0; s < N; ++s) {
            if (codeBits[s] != length) continue;
            std::uint32_t stream = 0;
            for (int k = 0; k < length; ++k) {
                int bit = (code >> (length - 1 - k)) & 1;
                stream |= static_cast<std::uint32_t>(bit ^ 1) << k;
            }
            codes[s] = StreamCode{stream, length};
            ++code;
        }
        code <<= 1;
    }
    return codes;
}

std::array<int, 64> distanceBitsTable() {
    std::array<int, 64> bits{};
    for (int s = 0; s < 64; ++s) bits[s] = distanceCodeBits(s);
    return bits;
}

const std::array<StreamCode, 16> kLengthCodes = streamCodes(kLengthCodeBits);
const std::array<StreamCode, 64> kDistanceCodes = streamCodes(distanceBitsTable());

// The length symbol of each length 2 to 519.
std::array<std::uint8_t, kEndMark + 1> lengthSymbols() {
    std::array<std::uint8_t, kEndMark + 1> symbols{};
    for (int s = 0; s < 16; ++s)
        for (int extra = 0; extra < (1 << kLengthExtra[s]); ++extra)
            symbols[kLengthBase[s] + extra] = static_cast<std::uint8_t>(s);
    return symbols;
}
const std::array<std::uint8_t, kEndMark + 1> kLengthSymbol = lengthSymbols();

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(std::uint32_t value, int count) {
        buffer_ |= value << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            used_ -= 8;
        }
    }
    void finish() {
        if (used_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint32_t buffer_ = 0;
    int used_ = 0;
};

struct Coder {
    int dictionaryBits;

    int lowBits(int length) const { return length == 2 ? 2 : dictionaryBits; }

    int literalCost() const { return 1 + 8; }

    int copyCost(int length, int distance) const {
        int s = kLengthSymbol[length];
        int low = lowBits(length);
        return 1 + kLengthCodes[s].count + kLengthExtra[s] +
               kDistanceCodes[(distance - 1) >> low].count + low;
    }

    void literal(BitWriter& out, std::uint8_t byte) const {
        out.put(0, 1);
        out.put(byte, 8);
    }

    void length(BitWriter& out, int length) const {
        int s = kLengthSymbol[length];
        out.put(1, 1);
        out.put(kLengthCodes[s].bits, kLengthCodes[s].count);
        out.put(static_cast<std::uint32_t>(length - kLengthBase[s]), kLengthExtra[s]);
    }

    void copy(BitWriter& out, int length, int distance) const {
        this->length(out, length);
        int low = lowBits(length);
        int d = distance - 1;
        const StreamCode& code = kDistanceCodes[d >> low];
        out.put(code.bits, code.count);
        out.put(static_cast<std::uint32_t>(d & ((1 << low) - 1)), low);
    }
};

// The nearest earlier position for every length that a copy at one position can have. Chains of
// earlier positions with the same two bytes are walked nearest first, so the first candidate
// that reaches a length is also the cheapest one for it: distance codes never get shorter with
// the distance.
class MatchFinder {
public:
    MatchFinder(std::span<const std::uint8_t> data, int window)
        : data_(data), window_(window), head_(1 << 16, -1), previous_(data.size(), -1) {}

    // Fills nearest[len] for len 2..longest and returns longest (0: no copy possible).
    int find(int at, std::array<int, kMaxLength + 1>& nearest) const {
        int available = static_cast<int>(data_.size()) - at;
        int limit = std::min(kMaxLength, available);
        if (limit < kMinLength) return 0;
        int longest = 0;
        int steps = 0;
        for (int from = head_[key(at)]; from >= 0 && steps < kMaxChain; from = previous_[from]) {
            ++steps;
            int distance = at - from;
            if (distance > window_) break;
            if (longest >= kMinLength && data_[from + longest] != data_[at + longest]) continue;
            int length = 0;
            while (length < limit && data_[from + length] == data_[at + length]) ++length;
            if (length <= longest) continue;
            for (int l = std::max(longest + 1, kMinLength); l <= length; ++l) {
                nearest[l] = (l == kMinLength && distance > kMaxShortDistance) ? 0 : distance;
            }
            longest = length;
            if (longest == limit) break;
        }
        return longest;
    }

    // Makes position at a candidate for the positions after it.
    void insert(int at) {
        if (at + 1 >= static_cast<int>(data_.size())) return;
        int k = key(at);
        previous_[at] = head_[k];
        head_[k] = at;
    }

private:
    // How many candidates one search looks at; enough for runs and repeated rows.
    static constexpr int kMaxChain = 1024;

    int key(int at) const { return data_[at] << 8 | data_[at + 1]; }

    std::span<const std::uint8_t> data_;
    int window_;
    std::vector<int> head_;
    std::vector<int> previous_;
};

}  // namespace

std::vector<std::uint8_t> implode(std::span<const std::uint8_t> data, int dictionaryBits) {
    if (dictionaryBits < 4 || dictionaryBits > 6)
        throw std::invalid_argument("implode: the dictionary must have 4, 5 or 6 bits");
    const Coder coder{dictionaryBits};
    const int n = static_cast<int>(data.size());
    const int window = 1 << (dictionaryBits + 6);

    // Cheapest parse: cost[i] is the fewest bits that code the first i bytes; step[i] is the
    // last item of that parse (length 1 for a literal) and its distance.
    constexpr long kUnreached = std::numeric_limits<long>::max();
    std::vector<long> cost(n + 1, kUnreached);
    std::vector<std::uint16_t> stepLength(n + 1, 0);
    std::vector<std::uint16_t> stepDistance(n + 1, 0);
    cost[0] = 0;
    MatchFinder finder(data, window);
    std::array<int, kMaxLength + 1> nearest{};
    for (int at = 0; at < n; ++at) {
        long here = cost[at];
        if (here + coder.literalCost() < cost[at + 1]) {
            cost[at + 1] = here + coder.literalCost();
            stepLength[at + 1] = 1;
        }
        int longest = finder.find(at, nearest);
        for (int length = kMinLength; length <= longest; ++length) {
            int distance = nearest[length];
            if (distance == 0) continue;
            long total = here + coder.copyCost(length, distance);
            if (total < cost[at + length]) {
                cost[at + length] = total;
                stepLength[at + length] = static_cast<std::uint16_t>(length);
                stepDistance[at + length] = static_cast<std::uint16_t>(distance);
            }
        }
        finder.insert(at);
    }

    std::vector<int> ends;
    for (int at = n; at > 0; at -= stepLength[at]) ends.push_back(at);
    std::reverse(ends.begin(), ends.end());

    std::vector<std::uint8_t> out{0, static_cast<std::uint8_t>(dictionaryBits)};
    BitWriter bits(out);
    for (int end : ends) {
        int length = stepLength[end];
        if (length == 1)
            coder.literal(bits, data[end - 1]);
        else
            coder.copy(bits, length, stepDistance[end]);
    }
    coder.length(bits, kEndMark);
    bits.finish();
    return out;
}

}  // namespace glypho::tools

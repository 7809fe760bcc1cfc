// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the soft font's decoder: explode on the built-in image, its output thrown away.
// The figure is the decoded bytes per second. It needs nothing but the decoder and the image, so
// that scripts/bench-explode.sh can build it against an older decoder too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "output/explode.h"
#include "output/soft_font.h"

namespace glypho {
namespace {

std::size_t imageNext = 0;
std::size_t decodedBytes = 0;

std::uint16_t readImage(std::uint8_t* buffer, std::uint16_t& requested) {
    std::size_t left = kSoftFontImage.size() - imageNext;
    std::size_t n = left < requested ? left : requested;
    std::memcpy(buffer, kSoftFontImage.data() + imageNext, n);
    imageNext += n;
    return static_cast<std::uint16_t>(n);
}

std::uint16_t discardOutput(std::uint8_t* buffer, std::uint16_t& count) {
    benchmark::DoNotOptimize(buffer);
    decodedBytes += count;
    return count;
}

void BM_ExplodeBuiltInImage(benchmark::State& state) {
    static ExplodeWorkArea workArea;
    for (auto _ : state) {
        imageNext = 0;
        decodedBytes = 0;
        std::uint16_t result = explode(readImage, discardOutput, workArea);
        if (result != kExplodeOk || decodedBytes != kSoftFontStreamSize) {
            state.SkipWithError("the built-in image did not decode");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSoftFontStreamSize));
}
BENCHMARK(BM_ExplodeBuiltInImage);

}  // namespace
}  // namespace glypho

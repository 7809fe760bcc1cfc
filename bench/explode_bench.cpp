// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the soft font's decoder: explode on the built-in image, its output thrown away.
// The figure is the decoded bytes per second. It needs nothing but the decoder and the image, so
// that scripts/bench-explode.sh can build it against an older decoder too.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "bench/soft_font_reader.h"
#include "output/explode.h"

namespace glypho::bench {
namespace {

std::size_t decodedBytes = 0;

std::uint16_t discardOutput(std::uint8_t* buffer, std::uint16_t& count) {
    benchmark::DoNotOptimize(buffer);
    decodedBytes += count;
    return count;
}

void BM_ExplodeBuiltInImage(benchmark::State& state) {
    static ExplodeWorkArea workArea;
    for (auto _ : state) {
        softFontImageNext = 0;
        decodedBytes = 0;
        std::uint16_t result = explode(readSoftFontImage, discardOutput, workArea);
        if (result != kExplodeOk || decodedBytes != kSoftFontStreamSize) {
            state.SkipWithError("the built-in image did not decode");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSoftFontStreamSize));
}
BENCHMARK(BM_ExplodeBuiltInImage);

}  // namespace
}  // namespace glypho::bench

// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the build's implode encoder on the soft font's PCL stream, the input it
// compresses at every build. The stream is decoded from the built-in image once, up front.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/soft_font_reader.h"
#include "output/explode.h"
#include "tools/implode.h"

namespace glypho::bench {
namespace {

std::vector<std::uint8_t> fontStream;

std::uint16_t keepOutput(std::uint8_t* buffer, std::uint16_t& count) {
    fontStream.insert(fontStream.end(), buffer, buffer + count);
    return count;
}

void BM_ImplodeFontStream(benchmark::State& state) {
    static ExplodeWorkArea workArea;
    softFontImageNext = 0;
    fontStream.clear();
    if (explode(readSoftFontImage, keepOutput, workArea) != kExplodeOk) {
        state.SkipWithError("the built-in image did not decode");
        return;
    }
    std::size_t imploded = 0;
    for (auto _ : state) imploded = tools::implode(fontStream).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fontStream.size()));
    state.counters["imploded_bytes"] = static_cast<double>(imploded);
}
BENCHMARK(BM_ImplodeFontStream)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glypho::bench

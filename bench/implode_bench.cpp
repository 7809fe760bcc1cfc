// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the build's implode encoder on the soft font's PCL stream, the input it
// compresses at every build. The stream is decoded from the built-in image once, up front.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "output/explode.h"
#include "output/soft_font.h"
#include "tools/implode.h"

namespace glypho::bench {
namespace {

std::size_t imageNext = 0;
std::vector<std::uint8_t> fontStream;

std::uint16_t readImage(std::uint8_t* buffer, std::uint16_t& requested) {
    std::size_t left = kSoftFontImage.size() - imageNext;
    std::size_t n = left < requested ? left : requested;
    std::memcpy(buffer, kSoftFontImage.data() + imageNext, n);
    imageNext += n;
    return static_cast<std::uint16_t>(n);
}

std::uint16_t keepOutput(std::uint8_t* buffer, std::uint16_t& count) {
    fontStream.insert(fontStream.end(), buffer, buffer + count);
    return count;
}

void BM_ImplodeFontStream(benchmark::State& state) {
    static ExplodeWorkArea workArea;
    imageNext = 0;
    fontStream.clear();
    if (explode(readImage, keepOutput, workArea) != kExplodeOk) {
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

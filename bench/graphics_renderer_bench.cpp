// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the dot-matrix renderer: the two passes of a 255-character line, into a device
// that throws them away.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_platform.h"
#include "output/graphics_renderer.h"

namespace glypho::bench {
namespace {

constexpr std::size_t kLongestLine = 255;

// The first 255 characters of the sample letter's text, line ends left out.
std::string letterLine() {
    std::string line;
    for (char c : sampleDocument(1))
        if (c != '\r' && c != '\n' && line.size() < kLongestLine) line += c;
    return line;
}

// Every code in turn, 00 to FE: the glyphs whose passes have to be split among them.
std::string everyCodeLine() {
    std::string line;
    for (std::size_t code = 0; code < kLongestLine; ++code) line += static_cast<char>(code);
    return line;
}

void BM_RenderGraphicsLine(benchmark::State& state, std::string (*makeLine)()) {
    const std::string line = makeLine();
    NullDevice device;
    MemoryFiles files("");
    startQuietRun(PrinterFormat::EpsonLq, device, files);
    for (auto _ : state) renderGraphicsLine(line);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK_CAPTURE(BM_RenderGraphicsLine, letter, letterLine);
BENCHMARK_CAPTURE(BM_RenderGraphicsLine, every_code, everyCodeLine);

}  // namespace
}  // namespace glypho::bench

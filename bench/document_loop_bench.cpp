// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the whole document path: printDocument on a large document held in memory, in
// each printer format, into a device that throws the stream away. What it measures is glypho's
// own work between the block writes: reading lines, rendering, the writer.
#include <benchmark/benchmark.h>

#include "bench/bench_platform.h"
#include "driver/document_loop.h"

namespace glypho::bench {
namespace {

// About as many lines as a long report: 60,000 lines of the sample letter.
constexpr int kDocumentLines = 60000;

void BM_DocumentLoop(benchmark::State& state, PrinterFormat format) {
    static const std::string document = sampleDocument(kDocumentLines);
    NullDevice device;
    MemoryFiles files(document);
    startQuietRun(format, device, files);
    printDocument("LETTER.TXT");  // HPLASER: the soft font goes out with the first document only
    device = NullDevice{};
    for (auto _ : state) printDocument("LETTER.TXT");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document.size()));
    state.counters["writes"] = benchmark::Counter(static_cast<double>(device.writes) /
                                                  static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_DocumentLoop, TEXT, PrinterFormat::Text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentLoop, HPLASER, PrinterFormat::HpLaser)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DocumentLoop, EPSONLQ, PrinterFormat::EpsonLq)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glypho::bench

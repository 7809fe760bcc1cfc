// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of a PDF printed the way the printer application and the CUPS PDF filter print it:
// the file opened, each page rendered a band at a time into grey lines (poppler through cairo),
// dithered and encoded into a device that throws the stream away; one case per printer family
// and resolution. Each iteration prints the whole file; scripts/bench-render.sh turns the times
// into milliseconds per page against Ghostscript's devices.
//
//   glypho_render_bench PDF [Google Benchmark's options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_platform.h"
#include "raster/pdf_document.h"
#include "raster/raster_encoder.h"

namespace glypho::bench {
namespace {

struct Case {
    const char* name;
    PrinterFormat format;
    RasterResolution resolution;
};

constexpr Case kCases[] = {
    {"EPSONLQ/60x60", PrinterFormat::EpsonLq, {60, 60}},
    {"EPSONLQ/180x180", PrinterFormat::EpsonLq, {180, 180}},
    {"EPSONLQ/360x180", PrinterFormat::EpsonLq, {360, 180}},
    {"EPSONLX/120x72", PrinterFormat::EpsonLx, {120, 72}},
    {"EPSONLX/240x72", PrinterFormat::EpsonLx, {240, 72}},
    {"EPSONLX/240x216", PrinterFormat::EpsonLx, {240, 216}},
    {"IBMPRO/120x72", PrinterFormat::IbmPro, {120, 72}},
    {"IBMPRO/240x72", PrinterFormat::IbmPro, {240, 72}},
    {"HPLASER/300x300", PrinterFormat::HpLaser, {300, 300}},
    {"HPLASER/600x600", PrinterFormat::HpLaser, {600, 600}},
};

// Points to dots, rounded up as a raster of the whole page is.
int dotsOf(double points, int dpi) {
    return static_cast<int>((points * dpi + 71) / 72);
}

// The page as the printer application hands it to the encoder: 8-bit grey of the whole
// page, the printer starting a quarter inch in and, on the dot-matrix printers, half an inch
// down.
RasterPage greyPage(const PdfPageSize& size, const Case& c) {
    RasterPage page;
    page.width = dotsOf(size.width, c.resolution.xDpi);
    page.height = dotsOf(size.height, c.resolution.yDpi);
    page.bytesPerLine = page.width;
    page.bitsPerPixel = 8;
    page.xDpi = c.resolution.xDpi;
    page.yDpi = c.resolution.yDpi;
    page.originX = c.resolution.xDpi / 4;
    page.originY = c.format == PrinterFormat::HpLaser ? 0 : c.resolution.yDpi / 2;
    page.ink = Ink::OneIsWhite;
    page.paper = Paper::Letter;
    return page;
}

// Prints every page of the file; false when a step failed.
bool printFile(const std::string& path, const Case& c, NullDevice& device) {
    std::string error;
    std::unique_ptr<PdfDocument> document = PdfDocument::open(path, error);
    if (document == nullptr) return false;
    std::unique_ptr<RasterEncoder> encoder = createRasterEncoder(c.format, device);
    bool printed = encoder->startJob() == RasterStatus::Ok;
    for (int index = 0; printed && index < document->pageCount(); ++index) {
        const RasterPage page = greyPage(document->pageSize(index), c);
        printed = encoder->startPage(page) == RasterStatus::Ok;
        const auto take = [&](int y, const std::uint8_t* line) {
            return encoder->writeLine(y, {line, std::size_t(page.width)}) == RasterStatus::Ok;
        };
        printed =
            printed && drawPageLines(*document, index,
                                     {0, page.height, page.width, page.xDpi, page.yDpi}, take);
        printed = printed && encoder->endPage() == RasterStatus::Ok;
    }
    return printed && encoder->endJob() == RasterStatus::Ok;
}

void BM_PrintPdf(benchmark::State& state, const std::string& path, const Case& c) {
    NullDevice device;
    for (auto _ : state)
        if (!printFile(path, c, device)) state.SkipWithError("the PDF did not print");
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(device.bytes), benchmark::Counter::kAvgIterations);
}

}  // namespace
}  // namespace glypho::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: glypho_render_bench PDF [benchmark options]\n");
        return 2;
    }
    const std::string path = argv[1];
    for (const auto& c : glypho::bench::kCases)
        benchmark::RegisterBenchmark(c.name, glypho::bench::BM_PrintPdf, path, c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

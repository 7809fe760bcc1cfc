#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds glypho's benchmarks (Google Benchmark, bench/) and runs them: the document loop, the
# dot-matrix renderer, the soft font's decoder and the encoder. Arguments go to the benchmark
# program, for example:
#   scripts/bench.sh --benchmark_filter=Explode --benchmark_repetitions=5
set -e
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 6 --target glypho_bench >/dev/null
exec build/glypho_bench "$@"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the soft font's decoder against the decoder of an earlier commit, in one run: builds
# bench/explode_bench.cpp twice, once with output/explode.cpp of REV and once with the working
# tree's, runs the two alternately and prints the median speed of each and their ratio.
#   scripts/bench-explode.sh [REV] [RUNS]     REV defaults to main, RUNS to 7
# The built-in image comes from build/generated, so glypho must have been built once in build/.
set -e
cd "$(dirname "$0")/.."
rev=${1:-main}
runs=${2:-7}
image=build/generated/output/font/soft_font_image.cpp
if [ ! -f "$image" ]; then
    echo "$image is missing: build glypho in build/ first" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git show "$rev:output/explode.cpp" > "$work/explode_before.cpp"

build() { # SOURCE OUTPUT
    ${CXX:-c++} -std=c++20 -O2 -g -DNDEBUG -I. -Ibuild/generated bench/explode_bench.cpp "$1" \
        "$image" -lbenchmark_main -lbenchmark -lpthread -o "$2"
}
build "$work/explode_before.cpp" "$work/before"
build output/explode.cpp "$work/after"

# One run: the decoded bytes per second.
speed() {
    "$1" --benchmark_format=csv --benchmark_min_time=0.3 2>/dev/null |
        awk -F, '$1 ~ /BM_ExplodeBuiltInImage/ { printf "%.0f\n", $6 }'
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
i=0
while [ $i -lt "$runs" ]; do
    speed "$work/before" >> "$work/before.txt"
    speed "$work/after" >> "$work/after.txt"
    i=$((i + 1))
done
before=$(median < "$work/before.txt")
after=$(median < "$work/after.txt")
awk -v b="$before" -v a="$after" -v rev="$rev" -v runs="$runs" 'BEGIN {
    printf "explode on the built-in image, median of %d alternating runs\n", runs
    printf "  %-12s %8.1f MB/s\n", rev, b / 1e6
    printf "  %-12s %8.1f MB/s\n", "working tree", a / 1e6
    printf "  ratio        %8.2f\n", a / b
}'

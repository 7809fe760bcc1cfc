#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How close glypho comes to the cost of its own write calls. For each printer format it records
# the sizes of the write calls that glypho makes on one document (strace -e trace=write), builds
# a replayer that makes exactly those calls and nothing else, runs glypho and the replayer
# alternately on the same document, and prints the median time of each and their ratio. The
# printer stream goes to /dev/null; the replayer reads its list of sizes before its clock starts,
# and glypho is timed from its start to its exit by the same program and clock.
#   scripts/bench-floor.sh [RUNS [LINES [FORMAT...]]]
# RUNS defaults to 7; LINES, the length of the document (the sample letter repeated), to 60000;
# the formats to EPSONLQ HPLASER EPSONLX. TEXT is chosen only in the print dialog, so it is not
# measured.
set -e
cd "$(dirname "$0")/.."
runs=${1:-7}
lines=${2:-60000}
shift $(($# < 2 ? $# : 2))
formats=${*:-EPSONLQ HPLASER EPSONLX}

scripts/ensure-packages.sh bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 6 --target glypho >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
${CC:-cc} -O2 -o "$work/write_replay" bench/write_replay.c

# The document: the sample letter, repeated.
letter_lines=$(tr -cd '\r' < examples/letter.txt | wc -c)
copies=$(((lines + letter_lines - 1) / letter_lines))
for ((i = 0; i < copies; i++)); do cat examples/letter.txt; done > "$work/document.txt"

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "$((copies * letter_lines)) lines ($(wc -c < "$work/document.txt") bytes) to /dev/null," \
     "median of $runs alternating runs"
printf '%-8s %8s %12s %12s %7s\n' format writes glypho floor ratio
for format in $formats; do
    # Standard input and output redirected: one unnamed document, the stream on handle 1.
    strace -qq -e trace=write -e signal=none -s 0 -o "$work/trace" \
        build/glypho -Q "-P$format" < "$work/document.txt" > /dev/null
    sed -n 's/^write(1, .*, \([0-9]*\)) *= .*/\1/p' "$work/trace" > "$work/sizes"
    : > "$work/glypho.times"
    : > "$work/floor.times"
    for ((i = 0; i < runs; i++)); do
        "$work/write_replay" --run build/glypho -Q "-P$format" \
            < "$work/document.txt" > /dev/null 2>> "$work/glypho.times"
        "$work/write_replay" "$work/sizes" 2>> "$work/floor.times" > /dev/null
    done
    glypho=$(median < "$work/glypho.times")
    floor=$(median < "$work/floor.times")
    awk -v f="$format" -v w="$(wc -l < "$work/sizes")" -v g="$glypho" -v r="$floor" \
        'BEGIN { printf "%-8s %8d %10.1f ms %9.1f ms %7.2f\n", f, w, g * 1000, r * 1000, g / r }'
done

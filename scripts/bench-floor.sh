#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How close glypho comes to the cost of its own write calls. For each printer format it records
# the sizes of the write calls that glypho makes on one document (strace -e trace=write), builds
# a replayer that makes exactly those calls and nothing else, runs glypho and the replayer
# alternately on the same document, and prints the median times and their ratio. The printer
# stream goes to /dev/null. glypho is timed from its start to its exit; the floor is the
# replayer's run timed the same way, less the time it takes to read its list of sizes, so both
# sides pay for starting a process. The last column compares glypho with the replayer's writes
# alone, without any process start.
#   scripts/bench-floor.sh [RUNS [LINES [FORMAT...]]]
# RUNS defaults to 15; LINES, the length of the document (the sample letter repeated), to 60000;
# the formats to EPSONLQ HPLASER EPSONLX. TEXT is chosen only in the print dialog, so it is not
# measured. Every run is pinned to one processor, BENCH_CPU (the last one unless set), so that
# glypho and the replayer share its caches and its load.
set -e
cd "$(dirname "$0")/.."
runs=${1:-15}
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
printf '%-8s %8s %12s %12s %7s %12s\n' format writes glypho floor ratio "writes only"
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
replay="taskset -c $cpu $work/write_replay"
for format in $formats; do
    # Standard input and output redirected: one unnamed document, the stream on handle 1.
    strace -qq -e trace=write -e signal=none -s 0 -o "$work/trace" \
        build/glypho -Q "-P$format" < "$work/document.txt" > /dev/null
    sed -n 's/^write(1, .*, \([0-9]*\)) *= .*/\1/p' "$work/trace" > "$work/sizes"
    : > "$work/glypho.times"
    : > "$work/floor.times"
    : > "$work/writes.times"
    for ((i = 0; i < runs; i++)); do
        $replay --run build/glypho -Q "-P$format" \
            < "$work/document.txt" > /dev/null 2>> "$work/glypho.times"
        # The replayer prints its reading and writing times, then --run its whole run.
        $replay --run "$work/write_replay" "$work/sizes" > /dev/null 2> "$work/replay.times"
        awk 'NR == 1 { reading = $1; writing = $2 } NR == 2 { print $1 - reading }' \
            "$work/replay.times" >> "$work/floor.times"
        awk 'NR == 1 { print $2 }' "$work/replay.times" >> "$work/writes.times"
    done
    glypho=$(median < "$work/glypho.times")
    floor=$(median < "$work/floor.times")
    writes=$(median < "$work/writes.times")
    awk -v f="$format" -v n="$(wc -l < "$work/sizes")" -v g="$glypho" -v r="$floor" -v w="$writes" \
        'BEGIN { printf "%-8s %8d %9.1f ms %9.1f ms %7.2f %12.2f\n", f, n, g * 1000, r * 1000, g / r, g / w }'
done

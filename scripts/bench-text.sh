#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The text path against its floor: texttoglypho (charset Auto, so the detection is included) on
# MB megabytes of UTF-8 Vietnamese with CR LF line ends (the tests' sentences, repeated), against
# "iconv -f UTF-8 -t VISCII | glypho -Q", which does the least any text printing can: decode
# and print, without checking, composing, replacing or wrapping. Median wall-clock and processor
# times (user and system, of both processes of the pipe) of RUNS alternating runs, the stream to
# /dev/null, and their ratios; then the filter's peak memory on 1 MB, MB and 5 x MB of text,
# which stays flat. The pipe runs iconv and glypho at the same time, on two processors when the
# machine has them, and the filter prepares the text on a thread of its own beside its printing,
# so the wall-clock time of either is below its processor time.
#   scripts/bench-text.sh [RUNS [MB [FORMAT...]]]     (defaults: 11 runs, 20 MB, EPSONLQ HPLASER)
set -e
cd "$(dirname "$0")/.."
runs=${1:-11}
megabytes=${2:-20}
shift $(($# < 2 ? $# : 2))
formats=${*:-EPSONLQ HPLASER}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build -j 6 --target glypho texttoglypho glypho_text_fixture >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/tests/glypho_text_fixture UTF-8 | sed 's/$/\r/' > "$work/sentences.txt"
# text MB FILE: MB megabytes of the sentences, whole lines.
text() {
    local size=$(($1 * 1048576))
    while [ "$(stat -c %s "$2" 2>/dev/null || echo 0)" -lt $size ]; do
        cat "$work/sentences.txt" "$2" "$2" > "$2.next" 2>/dev/null || cat "$work/sentences.txt" > "$2.next"
        mv "$2.next" "$2"
    done
    head -c $size "$2" | sed '$d' > "$2.cut" && mv "$2.cut" "$2"
}
text "$megabytes" "$work/text.txt"

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# times COMMAND...: "WALL CPU" of one run.
times() {
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" > /dev/null 2>&1
    awk '{ print $1, $2 + $3 }' "$work/time"
}
ppdOf() { case $1 in EPSONLQ) echo glyepslq ;; EPSONLX) echo glyepslx ;; IBMPRO) echo glyibmpr ;; HPLASER) echo glyhplas ;; esac; }

echo "$megabytes MB of UTF-8 Vietnamese ($(wc -l < "$work/text.txt") lines), median of $runs runs"
printf '%-8s %10s %10s %6s %10s %10s %6s\n' format filter floor ratio "filter cpu" "floor cpu" ratio
for format in $formats; do
    export PPD=build/generated/cups/ppd/$(ppdOf "$format").ppd
    : > "$work/filter.times"
    : > "$work/floor.times"
    for ((i = 0; i < runs; i++)); do
        times build/cups/texttoglypho 1 user title 1 "" "$work/text.txt" >> "$work/filter.times"
        times sh -c "iconv -f UTF-8 -t VISCII '$work/text.txt' | build/glypho -Q -P$format" \
            >> "$work/floor.times"
    done
    filter=$(cut -d' ' -f1 "$work/filter.times" | median)
    floor=$(cut -d' ' -f1 "$work/floor.times" | median)
    filterCpu=$(cut -d' ' -f2 "$work/filter.times" | median)
    floorCpu=$(cut -d' ' -f2 "$work/floor.times" | median)
    printf '%-8s %9ss %9ss %6.2f %9ss %9ss %6.2f\n' "$format" "$filter" "$floor" \
        "$(echo "$filter / $floor" | bc -l)" "$filterCpu" "$floorCpu" \
        "$(echo "$filterCpu / $floorCpu" | bc -l)"
done

echo "peak memory of texttoglypho (EPSONLQ):"
export PPD=build/generated/cups/ppd/glyepslq.ppd
for size in 1 "$megabytes" $((megabytes * 5)); do
    rm -f "$work/sized.txt"
    text "$size" "$work/sized.txt"
    /usr/bin/time -f %M -o "$work/memory" build/cups/texttoglypho 1 user title 1 "" \
        "$work/sized.txt" > /dev/null 2>&1
    echo "  $size MB: $(cat "$work/memory") KB"
done

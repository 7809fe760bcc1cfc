#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Text jobs in parallel through the printer application: a server of its own with a printer of
# each driver, each printing into a file; a text job of MEGABYTES (default 20) of UTF-8 text on
# each printer alone, then on all four at once. Prints each job's wall time alone, the slowest
# and their sum, and the wall time of the four at once, which is close to the slowest when the
# jobs run in parallel and close to the sum when they wait for each other.
#   scripts/bench-printer-app.sh [MEGABYTES]
set -u
cd "$(dirname "$0")/.."
megabytes=${1:-20}
scripts/ensure-packages.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 6 --target glypho-printer-app >/dev/null
BINARY_DIR=$(pwd)/build
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-bench.XXXXXX")
support_dir=tests/support
. tests/printer_app/server.sh

start_server bench
printers="lq lx ibm laser"
for pair in lq:glypho_epsonlq lx:glypho_epsonlx ibm:glypho_ibmpro laser:glypho_hplaser; do
    add_printer "${pair%%:*}" "${pair#*:}"
done
awk -v bytes=$((megabytes * 1000000)) 'BEGIN {
    for (i = 0; size < bytes; i++) {
        line = sprintf("Vi\341\273\207t Nam, xin ch\303\240o. D\303\262ng %d c\341\273\247a v\304\203n b\341\272\243n d\303\240i.\n", i)
        printf "%s", line
        size += length(line)
    } }' >"$work/job.txt"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }

# finish PRINTER JOB: waits (at most 10 minutes) for the job to end completed.
finish() {
    i=0
    while [ $i -lt 6000 ]; do
        state=$(ipp "print/$1" "$work/job-state.test" -c -d job="$2" 2>/dev/null | tail -1)
        case $state in
        completed) return 0 ;;
        aborted | canceled) fail "job $2 on $1: $state" ;;
        esac
        sleep 0.1
        i=$((i + 1))
    done
    fail "job $2 on $1 did not end"
}

slowest=0
sum=0
for printer in $printers; do
    : >"$out/$printer"
    start=$(now)
    submit_job "$printer" text/plain "$work/job.txt"
    finish "$printer" "$job"
    took=$(elapsed "$start" "$(now)")
    printf '%-6s alone: %6.2f s (%d MB printed)\n' "$printer" "$took" \
        $(($(stat -c %s "$out/$printer") / 1000000))
    sum=$(awk -v a="$sum" -v b="$took" 'BEGIN { printf "%.2f", a + b }')
    slowest=$(awk -v a="$slowest" -v b="$took" 'BEGIN { print (b > a ? b : a) }')
    : >"$out/$printer"
done

start=$(now)
jobs=
for printer in $printers; do
    submit_job "$printer" text/plain "$work/job.txt"
    jobs="$jobs $printer:$job"
done
for pair in $jobs; do finish "${pair%%:*}" "${pair#*:}"; done
together=$(elapsed "$start" "$(now)")
printf 'slowest alone: %.2f s, sum: %.2f s, all four at once: %.2f s\n' "$slowest" "$sum" \
    "$together"

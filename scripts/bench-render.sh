#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A PDF rendered and encoded in the process, as the printer application and the CUPS PDF filter
# print it (bench/render_bench.cpp: poppler through cairo a band at a time, the dither, the
# encoder), against Ghostscript's own device for each printer, on the same page, in one run:
# milliseconds per page, wall and processor time, and Ghostscript's wall time per page as a
# whole process (the median of RUNS runs, 5 unless given). glypho's figures leave out starting
# the process, which a front end pays once per job, not per page.
#
#   scripts/bench-render.sh [RUNS] [PDF]
#
# The page is the sample letter (examples/letter.utf8.txt) set as a PDF by cups-filters'
# texttopdf, as a desktop application would send it, unless PDF names another.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
scripts/ensure-packages.sh bench >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 6 --target glypho_render_bench >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-bench-render.XXXXXX")
trap 'rm -rf "$work"' EXIT

pdf=${2:-}
if [ -z "$pdf" ]; then
    pdf=$work/letter.pdf
    CHARSET=utf-8 PPD= /usr/lib/cups/filter/texttopdf 1 bench letter 1 "" \
        examples/letter.utf8.txt >"$pdf" 2>/dev/null
fi
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')

# The cases' name, wall and processor milliseconds per run of the whole file.
build/glypho_render_bench "$pdf" --benchmark_format=csv 2>/dev/null |
    awk -F, '/process_time/ { gsub(/"/, "", $1); split($1, n, "/"); print n[1], n[2], $3, $4 }' \
        >"$work/ours"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# gs_ms DEVICE RESOLUTION: the median wall time of RUNS runs of Ghostscript, per page.
gs_ms() {
    i=0
    : >"$work/times"
    while [ $i -lt "$runs" ]; do
        start=$(now_ms)
        gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE="$1" -r"$2" -sPAPERSIZE=letter \
            -sOutputFile="$work/out" "$pdf"
        echo $(($(now_ms) - start)) >>"$work/times"
        i=$((i + 1))
    done
    sort -n "$work/times" | awk -v pages="$pages" '{ t[NR] = $1 }
        END { printf "%.1f", t[int((NR + 1) / 2)] / pages }'
}

printf '%s, %d pages; glypho in the process, Ghostscript a whole process (median of %d runs);\n' \
    "${2:-the sample letter}" "$pages" "$runs"
printf 'ratios are glypho / Ghostscript\n\n'
printf '| Printer | dpi | ms/page | CPU ms/page | Ghostscript | ms/page | Ratio |\n'
printf '|---|---|---|---|---|---|---|\n'
while read -r family resolution wall cpu; do
    case $family in
        EPSONLQ) device=lq850 ;;
        EPSONLX) device=epson; [ "$resolution" = 240x216 ] && device=eps9high ;;
        IBMPRO) device=ibmpro ;;
        HPLASER) device=ljet4 ;;
    esac
    gs_resolution=$resolution
    case $resolution in 300x300 | 600x600 | 60x60 | 180x180) gs_resolution=${resolution%x*} ;; esac
    theirs=$(gs_ms "$device" "$gs_resolution")
    awk -v f="$family" -v r="$resolution" -v w="$wall" -v c="$cpu" -v p="$pages" -v d="$device" \
        -v g="$theirs" 'BEGIN { printf "| %s | %s | %.1f | %.1f | `%s` | %s | %.2f |\n",
            f, r, w / p, c / p, d, g, (w / p) / g }'
done <"$work/ours"

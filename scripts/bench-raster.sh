#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The raster path against its peers, on the same page, in one run: for each printer family and
# resolution, the bytes per page of glypho's stream and of Ghostscript's device for that
# printer, the time per page of rastertoglypho and of CUPS's own rastertoepson or rastertohp on
# the same 1-bit CUPS raster, the time per page from PDF to printer stream of pdftoglypho (what
# the scheduler runs after pdftopdf, the PDF on standard input) and of Ghostscript alone, and of
# the way through CUPS raster (cups-filters' gstoraster with rastertoglypho), and the peak
# memory of rastertoglypho on the 8-bit raster and of pdftoglypho. Each time is the median of
# RUNS runs (5 unless given). pdftopdf, which runs before either way through CUPS, is not timed.
#
#   scripts/bench-raster.sh [RUNS] [PDF]
#
# The page is the sample letter (examples/letter.utf8.txt) set as a PDF by cups-filters'
# texttopdf, as a desktop application would send it, unless PDF names another.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
top=$(pwd)
scripts/ensure-packages.sh bench >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j 6 --target rastertoglypho pdftoglypho glypho_ppds >/dev/null
filters=/usr/lib/cups/filter
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-bench-raster.XXXXXX")
trap 'rm -rf "$work"' EXIT

pdf=${2:-}
if [ -z "$pdf" ]; then
    pdf=$work/letter.pdf
    CHARSET=utf-8 PPD= "$filters/texttopdf" 1 bench letter 1 "" examples/letter.utf8.txt \
        >"$pdf" 2>/dev/null
fi
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
ppds=$top/build/generated/cups/ppd
mkdir -p "$work/sample"
ppdc -d "$work/sample" /usr/share/cups/drv/sample.drv 2>/dev/null

# now_ms: milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# median_ms COMMAND...: the median wall time of RUNS runs of COMMAND, in milliseconds per page.
median_ms() {
    i=0
    : >"$work/times"
    while [ $i -lt "$runs" ]; do
        start=$(now_ms)
        "$@"
        echo $(($(now_ms) - start)) >>"$work/times"
        i=$((i + 1))
    done
    sort -n "$work/times" | awk -v pages="$pages" '{ t[NR] = $1 }
        END { printf "%.1f", t[int((NR + 1) / 2)] / pages }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The steps timed, each writing its stream to $work/out.
ours_raster() { PPD=$ppds/$ours "$top/build/cups/rastertoglypho" 1 b t 1 "" "$work/k1.ras" >"$work/out" 2>/dev/null; }
peer_raster() { PPD=$work/sample/$peer_ppd "$filters/$peer" 1 b t 1 "Resolution=$resolution" "$work/k1.ras" >"$work/out" 2>/dev/null; }
ours_pdf() {
    PPD=$ppds/$ours "$top/build/cups/pdftoglypho" 1 b t 1 "Resolution=$resolution PageSize=Letter" \
        <"$pdf" >"$work/out" 2>/dev/null
}
gstoraster_pdf() {
    PPD=$ppds/$ours "$filters/gstoraster" 1 b t 1 "Resolution=$resolution PageSize=Letter" "$pdf" \
        2>/dev/null | PPD=$ppds/$ours "$top/build/cups/rastertoglypho" 1 b t 1 "" >"$work/out" 2>/dev/null
}
gs_pdf() { gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE="$gs_device" -r"$gs_resolution" -sPAPERSIZE=letter -sOutputFile="$work/out" "$pdf"; }

printf '%s, %d pages, medians of %d runs; ratios are glypho / peer\n\n' "${2:-the sample letter}" "$pages" "$runs"
printf '| Printer | dpi | Bytes/page | Ghostscript | Ratio | Raster ms/page | CUPS filter | Ratio | PDF ms/page | Ghostscript | Ratio | gstoraster way | Ratio | Peak memory, raster | PDF |\n'
printf '|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n'
# family:our PPD:resolution:CUPS filter:its PPD (- for none):Ghostscript device
for row in \
    EPSONLQ:glyepslq.ppd:180dpi:rastertoepson:epson24.ppd:lq850 \
    EPSONLQ:glyepslq.ppd:360x180dpi:rastertoepson:epson24.ppd:lq850 \
    EPSONLQ:glyepslq.ppd:60dpi:rastertoepson:epson24.ppd:lq850 \
    EPSONLX:glyepslx.ppd:120x72dpi:rastertoepson:epson9.ppd:epson \
    EPSONLX:glyepslx.ppd:240x72dpi:rastertoepson:epson9.ppd:epson \
    EPSONLX:glyepslx.ppd:240x216dpi:-:-:eps9high \
    IBMPRO:glyibmpr.ppd:120x72dpi:-:-:ibmpro \
    IBMPRO:glyibmpr.ppd:240x72dpi:-:-:ibmpro \
    HPLASER:glyhplas.ppd:300dpi:rastertohp:laserjet.ppd:ljet4 \
    HPLASER:glyhplas.ppd:600dpi:rastertohp:laserjet.ppd:ljet4; do
    IFS=: read -r family ours resolution peer peer_ppd gs_device <<EOF
$row
EOF
    gs_resolution=${resolution%dpi}
    # The same page as 1-bit black CUPS raster, the kind both filters take.
    sample=$peer_ppd
    [ "$sample" = - ] && sample=epson9.ppd
    [ "$family" = HPLASER ] && sample=laserjet.ppd
    PPD=$work/sample/$sample "$filters/pdftoraster" 1 b t 1 "Resolution=$resolution PageSize=Letter" \
        "$pdf" >"$work/k1.ras" 2>/dev/null
    raster_ours=$(median_ms ours_raster)
    PPD=$ppds/$ours "$filters/gstoraster" 1 b t 1 "Resolution=$resolution PageSize=Letter" "$pdf" \
        >"$work/w8.ras" 2>/dev/null
    PPD=$ppds/$ours /usr/bin/time -o "$work/memory" -f %M "$top/build/cups/rastertoglypho" 1 b t 1 \
        "" "$work/w8.ras" >/dev/null 2>&1
    memory=$(cat "$work/memory")
    PPD=$ppds/$ours /usr/bin/time -o "$work/memory" -f %M "$top/build/cups/pdftoglypho" 1 b t 1 \
        "Resolution=$resolution PageSize=Letter" <"$pdf" >/dev/null 2>&1
    pdf_memory=$(cat "$work/memory")
    raster_peer=-
    if [ "$peer" != - ]; then
        case $resolution in 240x216dpi) ;; *) raster_peer=$(median_ms peer_raster) ;; esac
    fi
    pdf_ours=$(median_ms ours_pdf)
    bytes_ours=$(($(stat -c %s "$work/out") / pages))
    pdf_gstoraster=$(median_ms gstoraster_pdf)
    pdf_gs=$(median_ms gs_pdf)
    bytes_gs=$(($(stat -c %s "$work/out") / pages))
    printf '| %s | %s | %d | %d | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s kB | %s kB |\n' \
        "$family" "${resolution%dpi}" "$bytes_ours" "$bytes_gs" "$(ratio "$bytes_ours" "$bytes_gs")" \
        "$raster_ours" "$raster_peer" "$(ratio "$raster_ours" "$raster_peer")" \
        "$pdf_ours" "$pdf_gs" "$(ratio "$pdf_ours" "$pdf_gs")" \
        "$pdf_gstoraster" "$(ratio "$pdf_gstoraster" "$pdf_gs")" "$memory" "$pdf_memory"
done

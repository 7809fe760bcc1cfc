#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# PDF jobs through the printer application: a page of A4 printed to each driver at each print
# quality decodes back from the printer stream to the page as pdftoppm renders it at the
# resolution the quality maps to, placed at the printer's origin; so does the page sent as a
# raster at a resolution of the printer's, or as Apple raster at a square one. A damaged PDF and a page 10 m
# long end their jobs aborted with the reason in the log, and the server goes on printing.
#
#   pdf_jobs_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
command -v ipptool >/dev/null 2>&1 || { echo "SKIP: ipptool is not installed (cups-ipp-utils)"; exit 77; }
command -v pdftoppm >/dev/null 2>&1 || { echo "SKIP: pdftoppm is not installed (poppler-utils)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-printer-app.XXXXXX")
. "$(dirname "$0")/server.sh"
fixture=$BINARY_DIR/tests/glypho_pdf_fixture

start_server pdf
"$fixture" write "$work/page.pdf" || fail "cannot write the PDF"

# print_pdf PRINTER FORMAT QUALITY XDPI YDPI: prints the page at print-quality QUALITY (3 draft,
# 4 normal, 5 high; - for none) and compares what the printer got with pdftoppm's page.
print_pdf() {
    if [ "$3" = - ]; then
        print_job "$1" application/pdf "$work/page.pdf"
    else
        print_job "$1" application/pdf "$work/page.pdf" "enum print-quality $3"
    fi
    [ "$state" = completed ] || fail "the PDF job on $1 at quality $3 ended $state"
    pdftoppm -gray -rx "$4" -ry "$5" "$work/page.pdf" >"$work/page.pgm" ||
        fail "pdftoppm at $4x$5 dpi"
    "$fixture" compare "$2" "$work/got" "$4" "$5" "$work/page.pgm" ||
        fail "the PDF on $1 at quality $3 is not the page at $4x$5 dpi"
}

# Each printer at its best resolution, and the qualities below it where they print otherwise.
for case in "epsonlq EPSONLQ 5 360 180" "epsonlx EPSONLX 5 240 216" "ibmpro IBMPRO 5 240 72" \
    "hplaser HPLASER 5 600 600" "epsonlq EPSONLQ - 180 180" "epsonlx EPSONLX 4 120 72" \
    "ibmpro IBMPRO 3 60 72" "hplaser HPLASER 3 150 150"; do
    set -- $case
    [ -f "$out/$1" ] || add_printer "$1" "glypho_$1"
    print_pdf "$@"
done

# aborted_pdf FILE REASON: a PDF job to the 9-pin printer ends aborted, REASON (grep -E) in its
# log, with nothing sent to the printer.
aborted_pdf() {
    before=$(stat -c %s "$out/epsonlx")
    print_job epsonlx application/pdf "$1"
    [ "$state" = aborted ] || fail "the PDF job of $1 ended $state, not aborted"
    job_log_has "PDF job aborted: $2" || fail "the PDF job of $1 left no reason in the log"
    [ "$(stat -c %s "$out/epsonlx")" = "$before" ] || fail "the PDF job of $1 sent bytes"
}

head -c 4000 "$work/page.pdf" >"$work/cut.pdf"
aborted_pdf "$work/cut.pdf" "the file cannot be read as a PDF: .*damaged"
"$fixture" write "$work/long.pdf" huge || fail "cannot write the long PDF"
aborted_pdf "$work/long.pdf" "page 1 is 210 x 10000 mm"

# A raster prints at its own resolution, whatever the job's quality: PWG raster at any of the
# driver's, and Apple raster (urf) from a phone at a square one that urf-supported names (RS);
# where the printer has fewer lines to the inch than that, they are merged, and the page
# prints as rendered there.
for case in "epsonlq EPSONLQ urf 360 360 360 180" "epsonlx EPSONLX urf 240 240 240 216" \
    "epsonlx EPSONLX urf 120 120 120 72" "ibmpro IBMPRO urf 240 240 240 72" \
    "hplaser HPLASER urf 600 600 600 600" "epsonlq EPSONLQ sgray_8 120 60 120 60" \
    "epsonlx EPSONLX sgray_8 60 72 60 72" "hplaser HPLASER sgray_8 150 150 150 150"; do
    set -- $case
    pdftoppm -gray -rx "$4" -ry "$5" "$work/page.pdf" >"$work/sent.pgm" ||
        fail "pdftoppm at $4x$5 dpi"
    "$fixture" raster "$work/sent.pgm" "$4" "$5" "$3" "$work/page.ras" ||
        fail "cannot write the $3 raster at $4x$5 dpi"
    type=image/pwg-raster
    [ "$3" = urf ] && type=image/urf
    print_job "$1" "$type" "$work/page.ras"
    [ "$state" = completed ] || fail "the $3 job at $4x$5 dpi on $1 ended $state"
    pdftoppm -gray -rx "$6" -ry "$7" "$work/page.pdf" >"$work/page.pgm" ||
        fail "pdftoppm at $6x$7 dpi"
    "$fixture" compare "$2" "$work/got" "$6" "$7" "$work/page.pgm" ||
        fail "the $3 raster at $4x$5 dpi on $1 is not the page at $6x$7 dpi"
done

# lp sends a PDF as it is, and the server knows it by its first bytes.
print_pdf epsonlx EPSONLX 5 240 216
print_job hplaser application/octet-stream "$work/page.pdf"
[ "$state" = completed ] || fail "the PDF job without its format ended $state"

echo "PASS"

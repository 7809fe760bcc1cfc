#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Jobs the printer application draws itself, PDF and PNG. A page of A4 printed to each driver
# at each print quality decodes back from the printer stream to the page as pdftoppm renders
# it at the resolution the quality maps to, placed at the printer's origin; so does the page
# sent as a raster at a resolution of the printer's, or as Apple raster at a square one. A
# colour PNG with a transparent stripe prints each colour as its own grey (PAPPL's own PNG
# filter printed a colour picture's red channel, green and blue as solid black), transparency
# as paper. Each print-scaling sizes a small page as it names. A damaged PDF, a page 10 m long, a 1-bit raster, a PNG cut short and a whole one of
# 36 million pixels end their jobs aborted with the reason in the log, and the server goes on
# printing.
#
#   drawn_jobs_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
. "$(dirname "$0")/server.sh"
need_programs ipptool:cups-ipp-utils pdftoppm:poppler-utils python3:python3
fixture=$BINARY_DIR/tests/glypho_pdf_fixture

start_server drawn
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

# Copies: the page again, whole.
print_job hplaser application/pdf "$work/page.pdf" "enum print-quality 3" "integer copies 2"
[ "$state" = completed ] || fail "the PDF job of two copies ended $state"
pdftoppm -gray -r 150 "$work/page.pdf" >"$work/page.pgm" || fail "pdftoppm at 150 dpi"
"$fixture" compare HPLASER "$work/got" 150 150 "$work/page.pgm" 2 ||
    fail "the two copies of the PDF are not the page twice"

# A page of A4 lying goes onto the upright sheet turned: its top bar, 9 inches long, runs down the
# sheet.
"$fixture" write "$work/lying.pdf" landscape || fail "cannot write the lying PDF"
print_job epsonlx application/pdf "$work/lying.pdf"
[ "$state" = completed ] || fail "the lying PDF job ended $state"
inked=$("$fixture" inked EPSONLX "$work/got" 120 72) || fail "the lying PDF's stream"
[ "${inked%x*}" -le 30 ] && [ "${inked#*x}" -ge 880 ] ||
    fail "the lying page's bar printed ${inked} (hundredths of an inch), not upright"

# print-scaling: a page of 2 x 2 inches keeps its size (auto-fit, none), is fitted to the
# sheet's width (fit) or covers the sheet, cut at its sides (fill); a picture with none prints
# a point a pixel. Sizes in hundredths of an inch as "inked" measures them, from the laser's
# printable width of 8.02 inches on A4: TYPE FILE SCALING WIDTH_MIN WIDTH_MAX HEIGHT_MIN
# HEIGHT_MAX.
"$fixture" write "$work/square.pdf" square || fail "cannot write the square PDF"
"$fixture" png "$work/stripes.png" || fail "cannot write the PNG"
for case in "application/pdf square.pdf auto-fit 195 205 195 205" \
    "application/pdf square.pdf none 195 205 195 205" \
    "application/pdf square.pdf fit 790 810 815 835" \
    "application/pdf square.pdf fill 790 810 1150 1180" \
    "image/png stripes.png none 133 143 342 352"; do
    set -- $case
    print_job hplaser "$1" "$work/$2" "enum print-quality 3" "keyword print-scaling $3"
    [ "$state" = completed ] || fail "$2 with print-scaling $3 ended $state"
    inked=$("$fixture" inked HPLASER "$work/got" 150 150) || fail "the stream of $2"
    width=${inked%x*} height=${inked#*x}
    [ "$width" -ge "$4" ] && [ "$width" -le "$5" ] && [ "$height" -ge "$6" ] &&
        [ "$height" -le "$7" ] || fail "$2 with print-scaling $3 printed $inked"
done

# aborted TYPE FILE REASON: a job of TYPE (application/pdf, image/png) to the 9-pin printer
# ends aborted, REASON (grep -E) in its log, with nothing sent to the printer.
aborted() {
    before=$(stat -c %s "$out/epsonlx")
    print_job epsonlx "$1" "$2"
    [ "$state" = aborted ] || fail "the job of $2 ended $state, not aborted"
    job_log_has "$3" || fail "the job of $2 left no reason in the log"
    [ "$(stat -c %s "$out/epsonlx")" = "$before" ] || fail "the job of $2 sent bytes"
}

head -c 4000 "$work/page.pdf" >"$work/cut.pdf"
aborted application/pdf "$work/cut.pdf" "PDF job aborted: the file cannot be read as a PDF: .*damaged"
"$fixture" write "$work/long.pdf" huge || fail "cannot write the long PDF"
aborted application/pdf "$work/long.pdf" "PDF job aborted: page 1 is 210 x 10000 mm"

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

# A 1-bit raster, which the printers do not announce (PAPPL would hand its lines on unconverted,
# as noise), is refused with the reason.
pdftoppm -gray -rx 120 -ry 72 "$work/page.pdf" >"$work/sent.pgm" || fail "pdftoppm at 120x72 dpi"
"$fixture" raster "$work/sent.pgm" 120 72 black_1 "$work/black.pwg" || fail "cannot write black_1"
aborted image/pwg-raster "$work/black.pwg" "Raster job aborted: a page of 1 bits a dot"

# Black, red, transparent, green and blue, at draft quality (150 dpi): the laser's dots keep
# within their cells, so the share of black dots is the darkness of each colour's luminance.
"$fixture" png "$work/stripes.png" || fail "cannot write the PNG"
print_job hplaser image/png "$work/stripes.png" "enum print-quality 3"
[ "$state" = completed ] || fail "the PNG job ended $state"
"$fixture" tones HPLASER "$work/got" 150 150 1 0.7 0 0.415 0.886 ||
    fail "the PNG's colours did not print as their greys"
head -c 300 "$work/stripes.png" >"$work/cut.png"
aborted image/png "$work/cut.png" "PNG job aborted: ."
python3 - "$work/huge.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = zlib.compress(bytes(6001) * 6000, 9)  # 6000 black rows of grey, each with its filter byte
header = struct.pack(">IIBBBBB", 6000, 6000, 8, 0, 0, 0, 0)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", rows) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
aborted image/png "$work/huge.png" \
    "PNG job aborted: the file cannot be read as a PNG picture: it has 6000 x 6000 pixels"

# lp sends a PDF as it is, and the server knows it by its first bytes.
print_pdf epsonlx EPSONLX 5 240 216
print_job hplaser application/octet-stream "$work/page.pdf"
[ "$state" = completed ] || fail "the PDF job without its format ended $state"

echo "PASS"

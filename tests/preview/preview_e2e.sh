#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests of glypho-preview: the real glypho prints the sample letter, the real
# glypho-preview draws it, and poppler's pdfinfo reads the PDF back; raster jobs made by
# rastertoglypho are drawn too.
#
#   preview_e2e.sh BINARY_DIR SOURCE_DIR CASE
set -u

binaries=$1
source=$2
case_name=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-preview.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() {
    echo "FAIL ($case_name): $*"
    exit 1
}

# Every run is bounded; a preview that hangs fails the test instead of stopping the suite.
preview() { timeout 60 "$binaries/glypho-preview" "$@"; }
# (A glypho built for installing keeps its settings in the work folder's configuration folder.)
print() {
    XDG_CONFIG_HOME="$work/config" timeout 60 "$binaries/glypho" "-P$1" \
        < "$source/examples/letter.txt" > "$2"
}

# The sample letter has one form feed, so every format prints it on two pages.
expect_pdf() {  # FILE PAGES "WIDTH x HEIGHT"
    info=$(timeout 60 pdfinfo "$1") || fail "pdfinfo cannot read $1"
    echo "$info" | grep -q "^Pages: *$2\$" || fail "$1: not $2 pages: $info"
    echo "$info" | grep -q "^Page size: *$3 pts" || fail "$1: pages not $3 pts: $info"
}

# Width and height from a PNG file's header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ printf "%d x %d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

case $case_name in
pdf)
    print HPLASER laser.prn && print EPSONLQ lq.prn && print EPSONLX lx.prn ||
        fail "glypho could not print the letter"
    { cat "$source/examples/letter.txt"; printf '\f'; } > text.prn
    for stream in laser lq lx text; do
        preview -o "$stream.pdf" "$stream.prn" > out.txt || fail "$stream: status $?"
        grep -q "^$stream.pdf: 2 pages of letter paper, drawn at 300 dpi\$" out.txt ||
            fail "$stream: $(cat out.txt)"
        expect_pdf "$stream.pdf" 2 "612 x 792"
        preview -s A4 -r 100 -o "$stream-a4.pdf" "$stream.prn" > /dev/null || fail "$stream A4"
        expect_pdf "$stream-a4.pdf" 2 "595.276 x 841.89"
    done
    ;;
png)
    print EPSONLQ lq.prn || fail "glypho could not print the letter"
    # From standard input; a trailing .png is dropped from the names of the pages.
    preview -r 100 -o page.png - < lq.prn > out.txt || fail "status $?"
    [ "$(cat out.txt)" = "page-1.png: 850 x 1100 pixels at 100 dpi
page-2.png: 850 x 1100 pixels at 100 dpi" ] || fail "$(cat out.txt)"
    [ "$(png_size page-2.png)" = "850 x 1100" ] || fail "page-2.png is $(png_size page-2.png)"
    [ ! -e page-3.png ] || fail "a third page"
    preview --pages 1 --crop -o first lq.prn > out.txt || fail "--pages 1: status $?"
    [ -e first-1.png ] && [ ! -e first-2.png ] || fail "--pages 1 drew $(ls first-*)"
    grep -q "^1 of 2 pages drawn\$" out.txt || fail "--pages 1: $(cat out.txt)"
    ;;
raster)
    # A raster job in each printer language, as rastertoglypho prints a grey page at a
    # resolution that takes every command of its raster stream: the preview draws it.
    ppds=$binaries/generated/cups/ppd
    for job in glyepslq:360:180 glyepslx:240:216 glyibmpr:240:72 glyhplas:600:600; do
        ppd=${job%%:*}
        x=${job#*:}
        y=${x#*:}
        x=${x%:*}
        timeout 60 "$binaries/tests/glypho_raster_fixture" write page.pwg iso_a4_210x297mm \
            "$x" "$y" sgray_8 || fail "$ppd: no raster"
        PPD=$ppds/$ppd.ppd timeout 60 "$binaries/cups/rastertoglypho" 1 t t 1 "" page.pwg \
            > page.prn 2> /dev/null || fail "$ppd: rastertoglypho failed"
        preview -s A4 -r 100 -o "$ppd.pdf" page.prn > out.txt 2>&1 || fail "$ppd: $(cat out.txt)"
        grep -q "^$ppd.pdf: 1 page of A4 paper" out.txt || fail "$ppd: $(cat out.txt)"
        expect_pdf "$ppd.pdf" 1 "595.276 x 841.89"
    done
    ;;
damaged)
    # The letter cut inside its first character download (188 bytes announced at offset 49).
    print HPLASER laser.prn && head -c 100 laser.prn > cut.prn || fail "no laser stream"
    preview -o cut.pdf cut.prn > /dev/null 2> err.txt
    status=$?
    [ $status -eq 1 ] || fail "status $status"
    expected="glypho-preview: cut.prn: offset 49 (0x31), line 1: the stream ends inside ESC ( s \
188W character data: 188 bytes announced, 51 left"
    [ "$(cat err.txt)" = "$expected" ] || fail "message: $(cat err.txt)"
    printf '\033[1m' | preview -o x - 2> err.txt
    [ $? -eq 1 ] && grep -q "give -f" err.txt || fail "an unknown ESC command: $(cat err.txt)"
    preview -o x missing.prn 2> err.txt
    [ $? -eq 1 ] && grep -q "missing.prn: cannot be opened" err.txt || fail "a missing stream"
    printf 'A\f' | preview -o no/such/dir/x.pdf - 2> err.txt
    [ $? -eq 1 ] && grep -q "no/such/dir/x.pdf: " err.txt || fail "an unwritable PDF"
    printf '' | preview -o empty.pdf - 2> err.txt
    [ $? -eq 1 ] && grep -q "prints no page" err.txt && [ ! -e empty.pdf ] || fail "no page"
    ;;
command-line)
    preview --help > help.txt || fail "--help: status $?"
    head -1 help.txt | grep -q "^usage: glypho-preview " || fail "--help: $(cat help.txt)"
    printf 'A\f' > a.prn
    while read -r arguments; do
        # shellcheck disable=SC2086
        preview $arguments > /dev/null 2> err.txt
        status=$?
        [ $status -eq 2 ] || fail "'$arguments': status $status"
        grep -q "^usage: glypho-preview " err.txt || fail "'$arguments': no usage"
    done <<ARGUMENTS
a.prn
-o x.pdf
-o x.pdf a.prn a.prn
-f epson -o x a.prn
-p 12 -o x a.prn
-s A3 -o x a.prn
-r 5 -o x a.prn
-r 300dpi -o x a.prn
--pages 0 -o x a.prn
--crop -o x.pdf a.prn
--bogus -o x a.prn
a.prn -o
ARGUMENTS
    preview -f text -p 24 -s a4 -r 50 --pages 1 --crop --output=x a.prn > /dev/null ||
        fail "every option: status $?"
    [ -e x-1.png ] || fail "every option: no page"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"

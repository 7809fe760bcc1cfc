#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The CUPS filters run directly, as the scheduler runs them: texttoglypho's copies, the job's
# failures as one ERROR: line and status 1, a printer that goes away, replacements, any bytes;
# rastertoglypho's pages dot for dot with their PAGE: lines, and damaged rasters refused;
# pdftoglypho's pages from standard input, and damaged or absurd PDFs refused.
#
#   filter_test.sh BINARY_DIR PPD_DIR CASE
set -u
BINARY_DIR=$1
ppd=$2
case_name=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-filter.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/common.sh"

# run_filter PPD OPTIONS COPIES [FILE]: the filter's stream in $work/out, its log in $work/log.
run_filter() {
    PPD=$1 "$filter" 7 tester "a title" "$3" "$2" ${4:+"$4"} > "$work/out" 2> "$work/log"
}

# The job ended with status 1 and exactly one ERROR: line, which says $1.
expect_one_error() {
    [ "$status" -eq 1 ] || fail "status $status, expected 1"
    [ "$(grep -c '^ERROR: ' "$work/log")" -eq 1 ] || fail "not one ERROR: line: $(cat "$work/log")"
    grep -q "^ERROR: $1" "$work/log" || fail "ERROR: line is not '$1': $(cat "$work/log")"
}

# The job ended at once, printing nothing, with status 0 and exactly one ERROR: line, which says
# $1: a job in a charset no one knows, which CUPS would otherwise keep stopped.
expect_job_ended() {
    [ "$status" -eq 0 ] || fail "status $status, expected 0: $(cat "$work/log")"
    [ "$(grep -c '^ERROR: ' "$work/log")" -eq 1 ] || fail "not one ERROR: line: $(cat "$work/log")"
    grep -q "^ERROR: $1" "$work/log" || fail "ERROR: line is not '$1': $(cat "$work/log")"
    [ -s "$work/out" ] && fail "a job in an unknown charset printed something"
}

case $case_name in
copies)
    # Three copies are glypho printing the document three times in one run: the laser font once.
    nfc_text > "$work/job.txt"
    nfc_text | to_viscii_crlf > "$work/doc.txt"
    run_filter "$ppd/glyhplas.ppd" "" 3 "$work/job.txt" || fail "status $?"
    front_end_prints HPLASER doc.txt doc.txt doc.txt > "$work/expected" || fail "glypho failed"
    cmp "$work/out" "$work/expected" || fail "3 copies differ from glypho's three documents"
    ;;
errors)
    printf 'A\n' > "$work/job.txt"
    status=0; run_filter "$ppd/glyepslq.ppd" "GlyphoFormat=EPSONFX" 1 "$work/job.txt" || status=$?
    expect_one_error 'Unknown printer format "EPSONFX"'
    [ -s "$work/out" ] && fail "a refused job printed something"
    status=0; run_filter "$ppd/glyepslq.ppd" "" 1 "$work/missing.txt" || status=$?
    expect_one_error 'Unable to open the job'
    status=0; run_filter "$ppd/glyepslq.ppd" "" 1 "$work" || status=$?
    expect_one_error 'Unable to read the job'
    [ -s "$work/out" ] && fail "an unreadable job printed something"
    status=0; run_filter "$ppd/glyepslq.ppd" "document-format=text/plain;charset=x-none" 1 \
        "$work/job.txt" || status=$?
    expect_job_ended 'Unknown character set "x-none"'
    # Run by hand with too few arguments, each filter says how it is run, by its own name.
    for name in texttoglypho rastertoglypho pdftoglypho; do
        status=0
        PPD=$ppd/glyepslq.ppd "$BINARY_DIR/cups/$name" 7 tester > "$work/out" 2> "$work/log" ||
            status=$?
        expect_one_error "Usage: $name job user title copies options \\[file\\]\$"
        [ -s "$work/out" ] && fail "$name printed something"
    done
    ;;
printer-gone)
    # A device that takes nothing (/dev/full), in the laser font and in a dot-matrix line, and a
    # reader that goes away after a few bytes of a long job.
    nfc_text > "$work/job.txt"
    for format in HPLASER EPSONLX; do
        status=0
        PPD=$ppd/glyhplas.ppd "$filter" 7 tester t 1 "GlyphoFormat=$format" "$work/job.txt" \
            > /dev/full 2> "$work/log" || status=$?
        expect_one_error ''
    done
    i=0
    while [ $i -lt 2000 ]; do nfc_text; i=$((i + 1)); done > "$work/long.txt"
    status=$( { PPD=$ppd/glyepslx.ppd "$filter" 7 tester t 1 "" "$work/long.txt" \
        2> "$work/log"; echo $? > "$work/status"; } | head -c 20 > /dev/null; cat "$work/status")
    expect_one_error 'Failure to write to outputdevice'
    grep -q '^INFO: \|^WARNING: ' "$work/log" && fail "reported more than the error"
    ;;
replacements)
    # A character VISCII has not and no near form of, an invalid sequence and the byte 1A each
    # print as "?"; one WARNING: line counts them, and nothing else of the text is lost. An em
    # dash and curly quotes print as "-" and straight quotes, counted in an INFO: line.
    printf 'A\344\270\255B\377C\032D\n' > "$work/job.txt"
    run_filter "$ppd/glyhplas.ppd" "GlyphoCharset=UTF-8" 1 "$work/job.txt" || fail "status $?"
    [ "$(grep -c '^WARNING: ' "$work/log")" -eq 1 ] || fail "not one WARNING: $(cat "$work/log")"
    grep -q '^WARNING: 3 characters ' "$work/log" || fail "wrong count: $(cat "$work/log")"
    printf 'A?B?C?D\r\n' > "$work/doc.txt"
    front_end_prints HPLASER "$work/doc.txt" > "$work/expected"
    cmp "$work/out" "$work/expected" || fail "replaced text differs from glypho's"
    printf '\342\200\234A\342\200\235 \342\200\224 B\n' > "$work/job.txt"
    run_filter "$ppd/glyhplas.ppd" "GlyphoCharset=UTF-8" 1 "$work/job.txt" || fail "status $?"
    grep -q '^WARNING: ' "$work/log" && fail "near forms counted as replaced: $(cat "$work/log")"
    grep -q '^INFO: 3 characters that VISCII has not printed as the nearest' "$work/log" ||
        fail "near forms not counted: $(cat "$work/log")"
    printf '"A" - B\r\n' > "$work/doc.txt"
    front_end_prints HPLASER "$work/doc.txt" > "$work/expected"
    cmp "$work/out" "$work/expected" || fail "near forms differ from glypho's"
    ;;
encodings)
    # The sentences in every encoding, with the queue's default charset (Auto): each prints as
    # the same sentences in UTF-8 do, and the log says which encoding was found.
    fixture=$BINARY_DIR/tests/glypho_text_fixture
    "$fixture" UTF-8 > "$work/utf8.txt"
    run_filter "$ppd/glyepslq.ppd" "GlyphoCharset=UTF-8" 1 "$work/utf8.txt" || fail "status $?"
    mv "$work/out" "$work/expected"
    for charset in $("$fixture" list); do
        "$fixture" "$charset" > "$work/job.txt"
        run_filter "$ppd/glyepslq.ppd" "" 1 "$work/job.txt" || fail "$charset: status $?"
        cmp -s "$work/out" "$work/expected" || fail "$charset: not the print of the UTF-8 text"
        grep -q '^WARNING: ' "$work/log" && fail "$charset: replaced: $(cat "$work/log")"
        found=$(sed -n 's/^INFO: Text found to be \([^:]*\):.*/\1/p' "$work/log")
        case $charset:$found in
        TCVN5712-1:TCVN3 | "$charset:$charset") ;;
        *) fail "$charset: found '$found': $(cat "$work/log")" ;;
        esac
    done
    # An unknown name ends the job at once, naming the names glypho knows.
    status=0; run_filter "$ppd/glyepslq.ppd" "GlyphoCharset=VNX" 1 "$work/job.txt" || status=$?
    expect_job_ended 'Unknown character set "VNX": glypho reads Auto, UTF-8, VISCII, .*VIQR'
    ;;
any-bytes)
    # 16 MiB of random bytes as UTF-8 and as VISCII, in 64 MiB of memory: the job completes.
    # Under the sanitizers (GLYPHO_SANITIZED set) the job runs without the limit, since
    # AddressSanitizer reserves far more address space than that, and on 1 MiB, since the
    # sanitized filter is ten times slower: what they look for shows in the first megabyte.
    size=16777216
    limit=65536
    if [ -n "${GLYPHO_SANITIZED:-}" ]; then
        size=1048576
        limit=unlimited
        echo "any-bytes: 1 MiB and no memory limit under the sanitizers"
    fi
    head -c $size /dev/urandom > "$work/job.bin"
    for options in "" "document-format=text/x-viscii"; do
        status=0
        (ulimit -v $limit; PPD=$ppd/glyepslx.ppd exec "$filter" 7 tester t 1 "$options" \
            "$work/job.bin" > /dev/null 2> "$work/log") || status=$?
        [ "$status" -eq 0 ] || fail "status $status with '$options': $(tail -3 "$work/log")"
        grep -q '^WARNING: ' "$work/log" || fail "no replacements reported with '$options'"
    done
    # A letter with no ASCII after it never joins its neighbours, so the text behind an ASCII
    # letter is composed as it comes, not kept to the end: every letter prints, in the same limit.
    { printf A; yes 'ệ' | tr -d '\n' | head -c $((size / 3 * 3)); } > "$work/job.txt"
    status=0
    (ulimit -v $limit; PPD=$ppd/glyepslx.ppd exec "$filter" 7 tester t 1 "" "$work/job.txt" \
        > /dev/null 2> "$work/log") || status=$?
    [ "$status" -eq 0 ] || fail "status $status on a long run without ASCII: $(tail -3 "$work/log")"
    grep '^WARNING: ' "$work/log" && fail "letters replaced in a long run without ASCII"
    # One line without end of VNI text, and of VIQR ending in an escape, found from their bytes:
    # in the same limit, every letter prints and the job completes.
    "$BINARY_DIR/tests/glypho_text_fixture" VNI 0 | tr -d '\n' > "$work/sentence.vni"
    "$BINARY_DIR/tests/glypho_text_fixture" VIQR 0 | tr -d '\n' > "$work/sentence.viqr"
    for charset in vni viqr; do
        yes "$(cat "$work/sentence.$charset")" | tr -d '\n' | head -c $size > "$work/line.txt"
        printf '\\' >> "$work/line.txt"
        status=0
        (ulimit -v $limit; PPD=$ppd/glyepslx.ppd exec "$filter" 7 tester t 1 "" "$work/line.txt" \
            > /dev/null 2> "$work/log") || status=$?
        [ "$status" -eq 0 ] || fail "status $status on a long $charset line: $(tail -3 "$work/log")"
        grep -q "^INFO: Text found to be $(echo $charset | tr a-z A-Z):" "$work/log" ||
            fail "a long $charset line not found: $(cat "$work/log")"
        grep '^WARNING: ' "$work/log" && fail "letters replaced in a long $charset line"
    done
    ;;
raster)
    filter=$BINARY_DIR/cups/rastertoglypho
    fixture=$BINARY_DIR/tests/glypho_raster_fixture
    # A 1-bit page to the 24-pin printer at 180 dpi, with its PAGE: line, and a grey one to the
    # laser at 600: each prints dot for dot.
    "$fixture" write "$work/lq.pwg" iso_a4_210x297mm 180 180 black_1 || fail "cannot write"
    run_filter "$ppd/glyepslq.ppd" "" 1 "$work/lq.pwg" || fail "status $?: $(cat "$work/log")"
    "$fixture" check EPSONLQ "$work/out" 180 || fail "the 24-pin page did not print dot for dot"
    grep -qx 'PAGE: 1 1' "$work/log" || fail "no PAGE: line: $(cat "$work/log")"
    "$fixture" write "$work/laser.pwg" iso_a4_210x297mm 600 600 sgray_8 || fail "cannot write"
    run_filter "$ppd/glyhplas.ppd" "" 1 "$work/laser.pwg" || fail "status $?: $(cat "$work/log")"
    "$fixture" check HPLASER "$work/out" 600 || fail "the grey laser page did not print dot for dot"
    # Damage: a page cut short, a header that claims 2^31 dots a line, a colour space that is
    # none, a resolution the printer has not, and no raster at all.
    "$fixture" write "$work/cut.pwg" iso_a4_210x297mm 120 72 black_1 truncated || fail "write"
    status=0; run_filter "$ppd/glyepslx.ppd" "" 1 "$work/cut.pwg" || status=$?
    expect_one_error 'The raster ends in line'
    grep -q '^PAGE: ' "$work/log" && fail "a page cut short was counted"
    "$fixture" write "$work/huge.pwg" iso_a4_210x297mm 120 72 black_1 huge || fail "write"
    status=0; run_filter "$ppd/glyepslx.ppd" "" 1 "$work/huge.pwg" || status=$?
    expect_one_error 'A raster page of 2147483648 x [0-9]* dots at 120x72 dpi is not printed'
    "$fixture" write "$work/space.pwg" iso_a4_210x297mm 120 72 black_1 space94 || fail "write"
    status=0; run_filter "$ppd/glyepslx.ppd" "" 1 "$work/space.pwg" || status=$?
    expect_one_error 'A raster of colour space 94, order 0 and 1 bits per dot is not printed'
    "$fixture" write "$work/97.pwg" iso_a4_210x297mm 97 97 black_1 || fail "cannot write"
    status=0; run_filter "$ppd/glyepslx.ppd" "" 1 "$work/97.pwg" || status=$?
    expect_one_error 'Raster job aborted: 97x97 dpi is not a resolution of this printer'
    printf 'plain text\n' > "$work/text.txt"
    : > "$work/empty.pdf"
    status=0; run_filter "$ppd/glyepslx.ppd" "" 1 "$work/text.txt" || status=$?
    expect_one_error 'The job is not CUPS raster'
    [ -s "$work/out" ] && fail "a job that is not raster printed something"
    ;;
pdf)
    filter=$BINARY_DIR/cups/pdftoglypho
    pdf_fixture=$BINARY_DIR/tests/glypho_pdf_fixture
    # Standard input is spooled in the filter's temporary folder, and nothing is left there.
    export TMPDIR="$work/tmp"
    mkdir "$TMPDIR"
    "$pdf_fixture" write "$work/page.pdf" || fail "cannot write the PDF"
    # Two pages on standard input, as the scheduler hands them on from pdftopdf, each counted
    # and each the page as pdftoppm draws it, from the margins on.
    pdfunite "$work/page.pdf" "$work/page.pdf" "$work/two.pdf" || fail "pdfunite failed"
    run_filter "$ppd/glyepslx.ppd" "Resolution=240x72dpi" 1 < "$work/two.pdf" ||
        fail "status $?: $(cat "$work/log")"
    [ "$(grep -c '^PAGE: [12] 1$' "$work/log")" -eq 2 ] || fail "not two PAGE: lines: $(cat "$work/log")"
    pdftoppm -gray -rx 240 -ry 72 "$work/page.pdf" > "$work/page.pgm"
    "$pdf_fixture" compare EPSONLX "$work/out" 240 72 "$work/page.pgm" 2 ||
        fail "the pages from standard input differ"
    # Damage, each refused with one ERROR: line before a byte is printed: a file cut off, one
    # whose objects are broken, a page of 10 m, something that is no PDF, nothing (what pdftopdf
    # hands on of a PDF it cannot read), a queue without a PPD.
    head -c 300 "$work/page.pdf" > "$work/cut.pdf"
    { head -c 600 "$work/page.pdf" | sed 's/obj/jbo/g'; printf '%%%%EOF\n'; } > "$work/broken.pdf"
    "$pdf_fixture" write "$work/huge.pdf" huge || fail "cannot write"
    printf 'plain text\n' > "$work/text.txt"
    : > "$work/empty.pdf"
    while IFS='|' read -r queue_ppd file message; do
        status=0
        run_filter "$queue_ppd" "" 1 < "$work/$file" || status=$?
        expect_one_error "$message"
        [ -s "$work/out" ] && fail "$file printed something"
    done << CASES
$ppd/glyepslq.ppd|cut.pdf|The PDF is cut off: it has no end-of-file marker
$ppd/glyepslq.ppd|broken.pdf|The job cannot be read as a PDF: PDF document is damaged
$ppd/glyhplas.ppd|huge.pdf|The PDF is not printed: page 1 is 210 x 10000 mm; pages up to 1000 mm
$ppd/glyepslq.ppd|text.txt|The job is not a PDF
$ppd/glyepslq.ppd|empty.pdf|The job is empty
|page.pdf|The queue has no PPD
CASES
    [ -z "$(ls "$TMPDIR")" ] || fail "the filter left files behind: $(ls "$TMPDIR")"
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok ($case_name)"

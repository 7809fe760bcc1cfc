#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# texttoglypho and rastertoglypho in a real CUPS server: a private cupsd on 127.0.0.1 at a free
# port, with its own server root, spool, cache and logs, gets the filters from the build with
# cups-filters' own, and the driver source where CUPS keeps those of installed drivers; a queue
# per printer family by the model names that CUPS lists (each printing to a file), and jobs
# submitted with lp. What reaches each file for a text job is compared with what glypho prints
# for the same text converted to VISCII with CR LF line ends, with the front ends' one
# difference (the 9-pin zero on EPSONLX and IBMPRO); a PDF printed at each resolution is
# decoded back to dots and compared with pdftoppm's picture of the same page at the same
# resolution, from where the PPD's margins put the printer's origin.
#
#   cupsd_test.sh BINARY_DIR
#
# Needs root (cupsd runs filters as lp and checks that they belong to root); without root or
# without cupsd it skips (status 77). The daemon is stopped by its pid whatever happens.
set -u
BINARY_DIR=$1
SKIP=77

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the CUPS server tests need root (cupsd runs its filters as user lp)"
    exit $SKIP
fi
for program in cupsd lpadmin lp lpstat ipptool iconv script pdftoppm pdfunite pdftops; do
    if ! command -v "$program" > /dev/null 2>&1; then
        echo "SKIP: $program is not installed (cups-daemon cups-client cups-ipp-utils poppler-utils)"
        exit $SKIP
    fi
done
if [ ! -x /usr/lib/cups/filter/pdftoraster ]; then
    echo "SKIP: cups-filters is not installed"
    exit $SKIP
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-cupsd.XXXXXX")
finish() {
    stop_cupsd
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

. "$(dirname "$0")/common.sh"
. "$(dirname "$0")/../support/servers.sh"

fail_with_log() {
    echo "--- error_log of job ${job:-?}:"
    grep "\[Job ${job:-?}\]" "$cups/log/error_log" 2> /dev/null | grep -v '^D ' | tail -20
    fail "$@"
}

# The filter runs as lp: every folder on its way must be open to it.
chmod 755 "$work"
mkdir -p "$work/out" "$work/text"
chmod 755 "$work/out" "$work/text"
# The server reads its types, conversions and filters as it starts. CUPS runs a filter only
# when root owns it and no one else may write it or its folder.
cups=$work/cups
mkdir -p "$cups/bin/filter"
install -o root -g root -m 755 "$filter" "$cups/bin/filter/texttoglypho"
for own in rastertoglypho pdftoglypho; do
    install -o root -g root -m 755 "$BINARY_DIR/cups/$own" "$cups/bin/filter/$own"
done
for other in /usr/lib/cups/filter/*; do
    [ -e "$cups/bin/filter/${other##*/}" ] || ln -s "$other" "$cups/bin/filter/"
done
cp "$(dirname "$0")/../../cups/glypho.types" "$(dirname "$0")/../../cups/glypho.convs" "$cups/"
# The system's data folder, with glypho's driver source among the system's own (cups-driverd
# compiles the PPDs from it).
mkdir -p "$cups/data/drv"
for entry in /usr/share/cups/*; do
    [ "$entry" = /usr/share/cups/drv ] || ln -s "$entry" "$cups/data/"
done
ln -s /usr/share/cups/drv/* "$cups/data/drv/" 2>/dev/null
cp "$(dirname "$0")/../../cups/glypho.drv" "$(dirname "$0")/../../cups/glypho.vi.po" "$cups/data/drv/"
job=
start_cupsd "$cups" $((20000 + $$ % 20000)) "$work"
started=$(date +%s)

# add_queue NAME MODEL: a queue of the model that prints to the file out/NAME and goes on with the
# next job when one fails. (lpadmin warns that PPD drivers are deprecated; the warning goes to
# the log.)
add_queue() {
    lpadmin -p "$1" -E -v "file://$work/out/$1" -m "drv:///glypho.drv/$2" \
        -o printer-error-policy=abort-job 2>> "$cups/log/lpadmin" || fail_with_log "lpadmin $1"
}
add_queue lq glyepslq.ppd
add_queue lx glyepslx.ppd
add_queue ibm glyibmpr.ppd
add_queue laser glyhplas.ppd

# A client in Vietnamese sees the options' Vietnamese names, one in English the English ones.
LANG=vi_VN.UTF-8 "$BINARY_DIR/tests/glypho_ppd_fixture" lq >"$work/options.vi" 2>&1 ||
    fail "the queue's options: $(cat "$work/options.vi")"
for line in 'GlyphoCharset/Bảng mã văn bản: Auto/Tự động (nhận biết từ văn bản)' \
    'GlyphoWide/Chế độ in rộng: False/Tắt True/Bật' 'PageSize/Khổ giấy:'; do
    grep -qF "$line" "$work/options.vi" || fail "no '$line' in Vietnamese: $(cat "$work/options.vi")"
done
LANG=C "$BINARY_DIR/tests/glypho_ppd_fixture" lq | grep -qF 'GlyphoWide/Wide Mode: False/Off' ||
    fail "the options in English: $(LANG=C "$BINARY_DIR/tests/glypho_ppd_fixture" lq)"

# A plugged-in printer's IEEE 1284 device ID, as printers send it, picks its model's PPD first.
while IFS='|' read -r device_id model; do
    found=$(lpinfo --device-id "$device_id" -m 2>&1 | head -1)
    [ "${found%% *}" = "drv:///glypho.drv/$model" ] ||
        fail "device ID '$device_id': '$found', not $model"
done << 'IDS'
MFG:EPSON;CMD:ESCPL2,BDC,D4,D4PX;MDL:LQ-590;CLS:PRINTER;DES:EPSON LQ-590;|glq590.ppd
MFG:EPSON;CMD:ESCP9,BDC;MDL:FX-890;CLS:PRINTER;|gfx890.ppd
MFG:IBM;CMD:PPR,EPSON;MDL:2390 Plus;CLS:PRINTER;|gibm2390.ppd
MFG:Hewlett-Packard;CMD:PJL,MLC,PCL,PCLXL,POSTSCRIPT;MDL:HP LaserJet 4050 Series;CLS:PRINTER;|ghplj405.ppd
IDS

cat > "$work/job-state.test" << 'TEST'
{
    NAME "job-state"
    OPERATION Get-Job-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri job-uri $uri
    ATTR keyword requested-attributes job-state
    STATUS successful-ok
    DISPLAY job-state
}
TEST

# submit QUEUE LP-OPTIONS... FILE: submits a job; its id goes to $job.
submit() {
    queue=$1
    shift
    rm -f "$work/out/$queue"
    answer=$(lp -d "$queue" "$@") || fail_with_log "lp $*: $answer"
    job=${answer#request id is $queue-}
    job=${job%% *}
}

# wait_job: waits (at most 20 s, and never past 90 s of the whole test) for the job to reach a
# final state, which goes to $state.
wait_job() {
    i=0
    while [ $i -lt 100 ] && [ $(($(date +%s) - started)) -lt 90 ]; do
        state=$(ipptool -c "ipp://127.0.0.1:$cups_port/jobs/$job" "$work/job-state.test" 2> /dev/null |
            tail -1)
        case $state in completed | aborted | canceled | processing-stopped) return 0 ;; esac
        sleep 0.2
        i=$((i + 1))
    done
    fail_with_log "job $job still '$state' after $((i / 5)) s"
}

# print_and_compare QUEUE EXPECTED LP-OPTIONS... FILE
print_and_compare() {
    queue=$1
    expected=$2
    shift 2
    submit "$queue" "$@"
    wait_job
    [ "$state" = completed ] || fail_with_log "job $job on $queue: $state"
    cmp "$work/out/$queue" "$expected" || fail_with_log "job $job on $queue: bytes differ"
}

# ended: the job ended without printing (a failing filter stops the job: processing-stopped) and
# the filter's ERROR: line, the pattern $1, is in the server's log.
ended() {
    case $state in aborted | processing-stopped) ;; *) fail_with_log "job $job: $state" ;; esac
    [ -s "$work/out/$queue" ] && fail_with_log "job $job printed something"
    grep -q "^E .*\[Job $job\] $1" "$cups/log/error_log" ||
        fail_with_log "job $job: no ERROR: line '$1'"
}

# print_and_fail QUEUE PATTERN LP-OPTIONS... FILE: the job ends with the ERROR: line PATTERN.
print_and_fail() {
    queue=$1
    message=$2
    shift 2
    submit "$queue" "$@"
    wait_job
    ended "$message"
}

text=$work/text
nfc_text > "$text/notes.txt"
nfd_text > "$text/notes-nfd.txt"
nfc_text | to_viscii_crlf > "$text/notes.viscii"
nfc_text | iconv -f UTF-8 -t VISCII > "$text/notes-lf.viscii"

# UTF-8 text to every family, typed by the server as text/plain.
for pair in lq:EPSONLQ lx:EPSONLX ibm:IBMPRO laser:HPLASER; do
    queue=${pair%%:*}
    front_end_prints "${pair#*:}" "$text/notes.viscii" > "$work/$queue.expected"
    print_and_compare "$queue" "$work/$queue.expected" "$text/notes.txt"
done

# Each page of a text job is counted: one page, and two copies of it.
grep -q "^lq [^ ]* 1 .* total 1 " "$cups/log/page_log" || fail_with_log "the text page is not counted"

# Decomposed text prints as the precomposed letters; VISCII as it stands.
print_and_compare lq "$work/lq.expected" "$text/notes-nfd.txt"
print_and_compare lq "$work/lq.expected" -o document-format=text/x-viscii "$text/notes-lf.viscii"
# Another character set, named by the job (the server passes on no charset of the document).
nfc_text | iconv -f UTF-8 -t CP1258 > "$text/notes.cp1258"
print_and_compare lq "$work/lq.expected" -o GlyphoCharset=CP1258 "$text/notes.cp1258"
# Or found from the text, with the queue's default charset.
print_and_compare lq "$work/lq.expected" "$text/notes.cp1258"

# Two copies: glypho printing the document twice in one run, the laser font once.
cp "$text/notes.viscii" "$work/doc.txt"
front_end_prints HPLASER doc.txt doc.txt > "$work/copies.expected"
print_and_compare laser "$work/copies.expected" -n 2 "$text/notes.txt"
grep -q "^laser [^ ]* $job .* total 2 " "$cups/log/page_log" ||
    fail_with_log "the two copies are not counted"

# A line of 149 characters (30 words) on a page of 104: the space after the 21st word, in column
# 105, is the line break.
words="Vi\341\273\207t"
i=1
while [ $i -lt 30 ]; do words="$words Vi\341\273\207t"; i=$((i + 1)); done
printf "$words\n" > "$text/long.txt"
first="Vi\341\273\207t"
i=1
while [ $i -lt 21 ]; do first="$first Vi\341\273\207t"; i=$((i + 1)); done
rest="Vi\341\273\207t"
i=1
while [ $i -lt 9 ]; do rest="$rest Vi\341\273\207t"; i=$((i + 1)); done
printf "$first\n$rest\n" | to_viscii_crlf > "$text/long.viscii"
front_end_prints EPSONLQ "$text/long.viscii" > "$work/long.expected"
print_and_compare lq "$work/long.expected" "$text/long.txt"

# 70 lines on the laser's A4 page of 64: the 65th begins a new page.
i=1
while [ $i -le 70 ]; do echo "line $i"; i=$((i + 1)); done > "$text/lines.txt"
{
    i=1
    while [ $i -le 64 ]; do printf 'line %d\r\n' $i; i=$((i + 1)); done
    printf '\014'
    while [ $i -le 70 ]; do printf 'line %d\r\n' $i; i=$((i + 1)); done
} > "$text/lines.viscii"
front_end_prints HPLASER "$text/lines.viscii" > "$work/lines.expected"
print_and_compare laser "$work/lines.expected" "$text/lines.txt"

# ran FILTER: the job's filters included FILTER.
ran() {
    grep -q "\[Job $job\] Started filter .*/$1 " "$cups/log/error_log" ||
        fail_with_log "job $job did not go through $1"
}

# A PDF to each queue at each of its resolutions: pdftopdf hands it to pdftoglypho, which renders
# the imageable area in 8-bit grey and prints it. The dot-matrix printer's origin is the PPD's left
# and top margin (a quarter inch, half an inch), the laser's the left edge of its logical page (a
# quarter inch in) at the top of the sheet. Each page is counted in the page log.
fixture=$BINARY_DIR/tests/glypho_raster_fixture
"$fixture" pdf "$work/text/shapes.pdf" || fail "cannot write the PDF"
for printed in lq:EPSONLQ:60x60 lq:EPSONLQ:180x180 lq:EPSONLQ:360x180 lx:EPSONLX:60x72 \
    lx:EPSONLX:120x72 lx:EPSONLX:240x72 lx:EPSONLX:240x216 ibm:IBMPRO:120x72 ibm:IBMPRO:240x72 \
    laser:HPLASER:300x300 laser:HPLASER:600x600; do
    queue=${printed%%:*}
    format=${printed#*:}
    format=${format%:*}
    x=${printed##*:}
    y=${x#*x}
    x=${x%x*}
    resolution=${x}x${y}dpi
    [ "$x" = "$y" ] && resolution=${x}dpi
    submit "$queue" -o "Resolution=$resolution" "$work/text/shapes.pdf"
    wait_job
    [ "$state" = completed ] || fail_with_log "PDF job $job on $queue at $resolution: $state"
    ran pdftoglypho
    top=$((36 * y / 72))
    [ "$format" = HPLASER ] && top=0
    pdftoppm -mono -rx "$x" -ry "$y" "$work/text/shapes.pdf" > "$work/shapes.pbm"
    "$fixture" compare "$format" "$work/out/$queue" "$work/shapes.pbm" "$x" "$y" \
        $((18 * x / 72)) $top || fail_with_log "PDF job $job on $queue at $resolution differs"
    grep -q "^$queue [^ ]* $job .* total 1 " "$cups/log/page_log" ||
        fail_with_log "job $job is not counted in the page log"
done
# The second page of two, twice: pdftopdf picks the page and makes the copies, pdftoglypho
# prints each as pdftoppm draws it.
pdf_fixture=$BINARY_DIR/tests/glypho_pdf_fixture
"$pdf_fixture" write "$work/text/page.pdf" || fail "cannot write the PDF"
pdfunite "$work/text/page.pdf" "$work/text/shapes.pdf" "$work/text/two.pdf" || fail "pdfunite"
submit lq -o page-ranges=2 -n 2 "$work/text/two.pdf"
wait_job
[ "$state" = completed ] || fail_with_log "page 2 of two, twice: $state"
pdftoppm -mono -r 180 "$work/text/shapes.pdf" > "$work/shapes.pbm"
"$fixture" compare EPSONLQ "$work/out/lq" "$work/shapes.pbm" 180 180 45 90 2 ||
    fail_with_log "page 2 of two, twice, differs"
grep -q "^lq [^ ]* $job .* total 2 " "$cups/log/page_log" ||
    fail_with_log "the two copies of page 2 are not counted"

# A job sent as application/vnd.cups-pdf reaches pdftoglypho first, which makes its copies.
submit lq -o document-format=application/vnd.cups-pdf -n 2 "$work/text/shapes.pdf"
wait_job
[ "$state" = completed ] || fail_with_log "cups-pdf job $job: $state"
"$fixture" compare EPSONLQ "$work/out/lq" "$work/shapes.pbm" 180 180 45 90 2 ||
    fail_with_log "the two copies of a cups-pdf job differ"
grep -q "^lq [^ ]* $job .* total 2 " "$cups/log/page_log" ||
    fail_with_log "the two copies of a cups-pdf job are not counted"

# Two pages on one sheet: pdftopdf lays them out, pdftoglypho prints the one page.
submit lx -o number-up=2 "$work/text/two.pdf"
wait_job
[ "$state" = completed ] || fail_with_log "two pages on one sheet: $state"
grep -q "^lx [^ ]* $job .* total 1 " "$cups/log/page_log" ||
    fail_with_log "two pages on one sheet are not one page"

# PostScript goes through gstopdf and pdftoglypho, and prints the same page.
pdftops "$work/text/shapes.pdf" "$work/text/shapes.ps" || fail "pdftops failed"
submit lq "$work/text/shapes.ps"
wait_job
[ "$state" = completed ] || fail_with_log "PostScript job $job: $state"
ran gstopdf
ran pdftoglypho
"$fixture" compare EPSONLQ "$work/out/lq" "$work/shapes.pbm" 180 180 45 90 ||
    fail_with_log "the PostScript page differs"

# A JPEG goes through imagetopdf and pdftoglypho too.
pdftoppm -jpeg -r 20 -singlefile "$work/text/shapes.pdf" "$work/text/shapes"
submit ibm "$work/text/shapes.jpg"
wait_job
[ "$state" = completed ] || fail_with_log "JPEG job $job: $state"
ran imagetopdf
ran pdftoglypho
[ -s "$work/out/ibm" ] || fail_with_log "the JPEG printed nothing"

# A colour PNG goes through imagetopdf: its stripes keep their tones (black, red, transparent,
# green, blue by their luminance).
"$pdf_fixture" png "$work/text/stripes.png" || fail "cannot write the PNG"
submit laser "$work/text/stripes.png"
wait_job
[ "$state" = completed ] || fail_with_log "PNG job $job: $state"
ran imagetopdf
ran pdftoglypho
"$pdf_fixture" tones HPLASER "$work/out/laser" 300 300 1 0.70 0 0.41 0.89 ||
    fail_with_log "the PNG's stripes lost their tones"

# CUPS's test page prints through pdftoglypho too.
submit ibm /usr/share/cups/data/testprint
wait_job
[ "$state" = completed ] || fail_with_log "the test page: $state"
ran pdftoglypho
[ -s "$work/out/ibm" ] || fail_with_log "the test page printed nothing"

# CUPS raster sent as it is still prints through rastertoglypho, which gets the job's file and
# makes its copies.
"$fixture" write "$work/text/page.ras" iso_a4_210x297mm 180 180 sgray_8 || fail "cannot write"
submit lq -o document-format=application/vnd.cups-raster -n 2 "$work/text/page.ras"
wait_job
[ "$state" = completed ] || fail_with_log "raster job $job: $state"
ran rastertoglypho
"$fixture" check EPSONLQ "$work/out/lq" 180 2 ||
    fail_with_log "the raster job's two copies did not print dot for dot"
grep -q "^lq [^ ]* $job .* total 2 " "$cups/log/page_log" ||
    fail_with_log "the raster job's two copies are not counted"

# A damaged PDF ends its job with pdftoglypho's ERROR: line (pdftopdf hands on nothing of it, or
# what it could make of it), and nothing is printed.
head -c 300 "$work/text/shapes.pdf" > "$work/text/damaged.pdf"
print_and_fail lq 'The \(job is empty\|PDF is cut off\|job cannot be read as a PDF\)' \
    "$work/text/damaged.pdf"

# Failures end the job: an unknown format, input the filter cannot read.
print_and_fail lq 'Unknown printer format .*EPSONFX' -o GlyphoFormat=EPSONFX "$text/notes.txt"
# A charset no one knows ends the job at once, completed without a page, never kept stopped.
submit lq -o GlyphoCharset=VNX "$text/notes.txt"
wait_job
[ "$state" = completed ] || fail_with_log "job $job in an unknown charset: $state"
[ -s "$work/out/lq" ] && fail_with_log "job $job in an unknown charset printed something"
grep -q "^E .*\[Job $job\] Unknown character set .*VNX.*: glypho reads Auto" "$cups/log/error_log" ||
    fail_with_log "job $job: no ERROR: line naming the known charsets"
submit lq -H hold "$text/notes.txt"
chmod 000 "$cups/spool/d$(printf %05d "$job")-001"
lp -i "$job" -H resume || fail_with_log "cannot release job $job"
wait_job
ended 'Unable to open the job .*Permission denied'

echo "ok"

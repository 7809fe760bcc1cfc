#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# glypho-text end to end: the tests' sentences in every encoding print, found from their bytes,
# as the same sentences in UTF-8 do, and as the CUPS filter prints them for the same format;
# standard input and -o; what a user gets wrong ends with a message and its status.
#
#   text_command_test.sh BINARY_DIR PPD_DIR
set -u
BINARY_DIR=$1
ppd=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-text.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../cups/common.sh"
command=$BINARY_DIR/glypho-text
fixture=$BINARY_DIR/tests/glypho_text_fixture

"$fixture" UTF-8 > "$work/utf8.txt"
for pair in lq:EPSONLQ laser:HPLASER; do
    family=${pair%%:*}
    format=${pair#*:}
    [ "$family" = lq ] && PPD=$ppd/glyepslq.ppd || PPD=$ppd/glyhplas.ppd
    PPD=$PPD "$filter" 1 user title 1 "" "$work/utf8.txt" > "$work/$family.expected" 2> /dev/null ||
        fail "the CUPS filter failed on the UTF-8 sentences"
    for charset in UTF-8 $("$fixture" list); do
        "$fixture" "$charset" > "$work/job.txt"
        "$command" -f "$format" -v "$work/job.txt" > "$work/out" 2> "$work/log" ||
            fail "$format $charset: status $?: $(cat "$work/log")"
        cmp -s "$work/out" "$work/$family.expected" ||
            fail "$format $charset: not what the CUPS filter prints for the UTF-8 sentences"
        [ "$charset" = UTF-8 ] || grep -q "^glypho-text: Text found to be " "$work/log" ||
            fail "$charset: -v does not say what was found: $(cat "$work/log")"
    done
done

# Standard input, a named charset, -o into a file; two files are two documents, one after the
# other.
"$fixture" VNI | "$command" -f epsonlq -c vni -o "$work/out.prn" || fail "stdin to -o: status $?"
cmp -s "$work/out.prn" "$work/lq.expected" || fail "stdin to -o: not the filter's print"
"$command" -f EPSONLQ "$work/utf8.txt" - < "$work/utf8.txt" > "$work/out" || fail "two: status $?"
cat "$work/lq.expected" "$work/lq.expected" | cmp -s - "$work/out" || fail "two files: not twice"
# Without -v only what went wrong is said: nothing here.
"$command" -f EPSONLQ "$work/utf8.txt" > /dev/null 2> "$work/log" || fail "quiet: status $?"
[ -s "$work/log" ] && fail "said more than nothing: $(cat "$work/log")"

# expect STATUS PATTERN ARGUMENT...: glypho-text ends with STATUS, its message matching PATTERN.
expect() {
    status=$1 pattern=$2
    shift 2
    got=0; "$command" "$@" > "$work/out" 2> "$work/log" || got=$?
    [ "$got" -eq "$status" ] || fail "$*: status $got, expected $status: $(cat "$work/log")"
    grep -q "^glypho-text: $pattern" "$work/log" || fail "$*: no '$pattern': $(cat "$work/log")"
}
expect 2 'No printer format' "$work/utf8.txt"
expect 2 'Unknown printer format "EPSONFX"' -f EPSONFX "$work/utf8.txt"
expect 2 'Unknown paper' -f EPSONLQ -s A3 "$work/utf8.txt"
expect 1 'Unknown character set "VNX": glypho reads Auto, UTF-8' -f EPSONLQ -c VNX "$work/utf8.txt"
[ -s "$work/out" ] && fail "a job in an unknown charset printed something"
expect 1 'Unable to open the job' -f EPSONLQ "$work/missing.txt"
expect 1 'cannot open' -f EPSONLQ -o "$work/no/such/folder/out.prn" "$work/utf8.txt"
echo PASS

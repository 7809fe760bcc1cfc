#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Text jobs on two printers of one printer application at once: both print at the same time
# (there is a moment when both printers' files are growing and neither job has finished), both
# finish, and each printer gets glypho's bytes for its text (with the front ends' 9-pin zero on
# EPSONLX). Then a long job cancelled in the
# middle stops printing within a second, ends cancelled, and the printer's next job prints.
#
#   parallel_jobs_test.sh BINARY_DIR [LINES]   (LINES: the length of the long texts, 40000)
set -u
BINARY_DIR=$(cd "$1" && pwd)
lines=${2:-40000}
here=$(dirname "$0")
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils iconv:libc-bin
. "$here/../cups/common.sh"

start_server parallel
add_printer lq glypho_epsonlq
add_printer lx glypho_epsonlx

# long_text N: N numbered lines of Vietnamese text in UTF-8, a form feed before every 40th, so
# that its pages end where glypho's own printing of it ends them.
long_text() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++)
        printf "%sVi\341\273\207t Nam, xin ch\303\240o. D\303\262ng %d c\341\273\247a v\304\203n b\341\272\243n.\n",
            (i > 0 && i % 40 == 0) ? "\f" : "", i }'
}
long_text "$lines" >"$work/long.txt"
long_text "$lines" | to_viscii_crlf >"$work/long.viscii"
front_end_prints EPSONLQ "$work/long.viscii" >"$work/lq.expected"
front_end_prints EPSONLX "$work/long.viscii" >"$work/lx.expected"
lq_size=$(stat -c %s "$work/lq.expected")
lx_size=$(stat -c %s "$work/lx.expected")

size_of() { stat -c %s "$out/$1"; }

# Both jobs at once; the printers' files are sampled until both are whole (at most 60 s).
submit_job lq text/plain "$work/long.txt"
lq_job=$job
submit_job lx text/plain "$work/long.txt"
lx_job=$job
both_grew=no
last_lq=0
last_lx=0
i=0
while [ $i -lt 600 ]; do
    now_lq=$(size_of lq)
    now_lx=$(size_of lx)
    if [ "$now_lq" -gt "$last_lq" ] && [ "$now_lq" -lt "$lq_size" ] &&
        [ "$now_lx" -gt "$last_lx" ] && [ "$now_lx" -lt "$lx_size" ]; then
        both_grew=yes
    fi
    [ "$now_lq" -ge "$lq_size" ] && [ "$now_lx" -ge "$lx_size" ] && break
    last_lq=$now_lq
    last_lx=$now_lx
    sleep 0.1
    i=$((i + 1))
done
job=$lq_job
wait_job lq
[ "$state" = completed ] || fail "job $job on lq: $state"
job=$lx_job
wait_job lx
[ "$state" = completed ] || fail "job $job on lx: $state"
cmp "$out/lq" "$work/lq.expected" || fail "lq: the bytes differ from glypho's"
cmp "$out/lx" "$work/lx.expected" || fail "lx: the bytes differ from glypho's"
[ "$both_grew" = yes ] || fail "the two printers never printed at the same time"

# A job cancelled in the middle.
cat >"$work/cancel.test" <<'TEST'
{
    OPERATION Cancel-Job
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR integer job-id $job
    ATTR name requesting-user-name glypho-test
    STATUS successful-ok
}
TEST
long_text $((lines * 4)) >"$work/longer.txt"
: >"$out/lq"
submit_job lq text/plain "$work/longer.txt"
i=0
while [ "$(size_of lq)" -eq 0 ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(size_of lq)" -gt 0 ] || fail "job $job did not start printing"
ipp_admin print/lq "$work/cancel.test" -d job="$job" >"$work/cancel.log" 2>&1 ||
    { cat "$work/cancel.log"; fail "Cancel-Job $job"; }
sleep 1
stopped_at=$(size_of lq)
sleep 0.5
[ "$(size_of lq)" -eq "$stopped_at" ] || fail "job $job still prints a second after its cancel"
[ "$stopped_at" -lt $((lq_size * 4)) ] || fail "job $job printed to its end"
wait_job lq
[ "$state" = canceled ] || fail "job $job after its cancel: $state"
job_log_has 'Printing cancelled' || fail "job $job: the log does not say it was cancelled"

nfc_text >"$work/notes.txt"
nfc_text | to_viscii_crlf >"$work/notes.viscii"
front_end_prints EPSONLQ "$work/notes.viscii" >"$work/notes.expected"
print_job lq text/plain "$work/notes.txt"
[ "$state" = completed ] || fail "job $job after the cancelled one: $state"
cmp "$work/got" "$work/notes.expected" || fail "job $job: the bytes differ from glypho's"
echo "PASS"

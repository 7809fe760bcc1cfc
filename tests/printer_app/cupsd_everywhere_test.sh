#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The printer application behind CUPS: a private cupsd (127.0.0.1 at a free port, its own server
# root, spool, cache and logs) adds a printer of the application as a driverless queue with
# lpadmin -m everywhere, and a UTF-8 text printed with lp on that queue reaches the printer as
# the bytes glypho prints for the same text. The PPD that CUPS makes for a driverless queue passes
# on no text/plain (it would want a text-to-PDF filter), so the text goes as a raw job: CUPS sends
# it as application/octet-stream, and the application knows it for UTF-8 text by its bytes.
#
#   cupsd_everywhere_test.sh BINARY_DIR
#
# Needs root (cupsd drops its backends' rights to lp) and cupsd; skips (77) without them. Both
# servers are stopped by their pids whatever happens.
set -u
BINARY_DIR=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the CUPS server test needs root"
    exit 77
fi
here=$(dirname "$0")
. "$here/server.sh"
need_programs cupsd:cups-daemon lpadmin:cups-client lp:cups-client lpstat:cups-client \
    ipptool:cups-ipp-utils iconv:libc-bin
. "$here/../cups/common.sh"
finish() {
    stop_cupsd
    finish_server
}
trap finish EXIT

start_server cupsd
add_printer lq glypho_epsonlq

# The private cupsd; its ipp backend runs as lp, the work folder must be open to it.
chmod 755 "$work"
start_cupsd "$work/cups" $((port + 1))

cups_fail() {
    echo "--- cupsd's error_log:"
    grep -v '^d ' "$cups/log/error_log" 2>/dev/null | grep -E '^[EW]|Job' | tail -20
    fail "$@"
}

timeout 30 lpadmin -p lq -E -v "ipp://127.0.0.1:$port/ipp/print/lq" -m everywhere \
    2>"$cups/log/lpadmin" || cups_fail "lpadmin -m everywhere: $(cat "$cups/log/lpadmin")"

nfc_text >"$work/notes.txt"
nfc_text | to_viscii_crlf >"$work/notes.viscii"
front_end_prints EPSONLQ "$work/notes.viscii" >"$work/lq.expected"

: >"$out/lq"
answer=$(lp -d lq -o raw "$work/notes.txt") || cups_fail "lp: $answer"
cups_job=${answer#request id is lq-}
cups_job=${cups_job%% *}
# The CUPS job ends when the printer application has taken it; the application's job, its only
# one, then prints.
i=0
while [ $i -lt 150 ]; do
    lpstat -W not-completed -o lq 2>/dev/null | grep -q . || break
    sleep 0.2
    i=$((i + 1))
done
lpstat -W completed -o lq 2>/dev/null | grep -q "lq-$cups_job " || cups_fail "CUPS job $cups_job did not complete"
job=1
wait_job lq
[ "$state" = completed ] || fail "the application's job: $state"
cmp "$out/lq" "$work/lq.expected" || fail "the bytes differ from glypho's"
echo "PASS"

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
for program in cupsd lpadmin lp lpstat ipptool iconv; do
    command -v "$program" >/dev/null 2>&1 ||
        { echo "SKIP: $program is not installed (cups-daemon cups-client cups-ipp-utils)"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/glypho-printer-app-cupsd.XXXXXX")
here=$(dirname "$0")
. "$here/server.sh"
. "$here/../cups/common.sh"

cupsd_pid=
cupsd_watchdog=
stop_cupsd() {
    [ -n "$cupsd_pid" ] || return 0
    kill "$cupsd_pid" 2>/dev/null
    i=0
    while kill -0 "$cupsd_pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    kill -9 "$cupsd_pid" 2>/dev/null
    cupsd_pid=
}
finish() {
    stop_cupsd
    [ -n "$cupsd_watchdog" ] && kill "$cupsd_watchdog" 2>/dev/null
    finish_server
}
trap finish EXIT

start_server cupsd
add_printer lq glypho_epsonlq

# The private cupsd; its ipp backend runs as lp, the work folder must be open to it.
chmod 755 "$work"
root=$work/cups
mkdir -p "$root/bin" "$root/spool" "$root/cache" "$root/state" "$root/log"
ln -s /usr/lib/cups/backend "$root/bin/backend"
ln -s /usr/lib/cups/daemon "$root/bin/daemon"
mkdir -p "$root/bin/filter"
cat >"$root/cups-files.conf" <<CONF
ServerRoot $root
ServerBin $root/bin
DataDir /usr/share/cups
CacheDir $root/cache
StateDir $root/state
RequestRoot $root/spool
TempDir $root/spool
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
User lp
Group lp
SystemGroup root
CONF
cups_port=$((port + 1))
tries=0
while :; do
    tries=$((tries + 1))
    [ $tries -le 5 ] || fail "cupsd did not start"
    cups_port=$((cups_port + 1))
    if lpstat -h "127.0.0.1:$cups_port" -r 2>/dev/null | grep -q "is running"; then continue; fi
    cat >"$root/cupsd.conf" <<CONF
Listen 127.0.0.1:$cups_port
LogLevel debug
MaxLogSize 0
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cupsd -f -c "$root/cupsd.conf" -s "$root/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
    cupsd_pid=$!
    i=0
    while [ $i -lt 100 ]; do
        lpstat -h "127.0.0.1:$cups_port" -r 2>/dev/null | grep -q "is running" && break 2
        kill -0 "$cupsd_pid" 2>/dev/null || break
        sleep 0.1
        i=$((i + 1))
    done
    stop_cupsd
done
(
    while kill -0 $$ 2>/dev/null; do sleep 1; done
    kill "$cupsd_pid" 2>/dev/null
    i=0
    while kill -0 "$cupsd_pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    kill -9 "$cupsd_pid" 2>/dev/null
) &
cupsd_watchdog=$!
export CUPS_SERVER="127.0.0.1:$cups_port"

cups_fail() {
    echo "--- cupsd's error_log:"
    grep -v '^d ' "$root/log/error_log" 2>/dev/null | grep -E '^[EW]|Job' | tail -20
    fail "$@"
}

timeout 30 lpadmin -p lq -E -v "ipp://127.0.0.1:$port/ipp/print/lq" -m everywhere \
    2>"$root/log/lpadmin" || cups_fail "lpadmin -m everywhere: $(cat "$root/log/lpadmin")"

nfc_text >"$work/notes.txt"
nfc_text | to_viscii_crlf >"$work/notes.viscii"
glypho_prints EPSONLQ "$work/notes.viscii" >"$work/lq.expected"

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

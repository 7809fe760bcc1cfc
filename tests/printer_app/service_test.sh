#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The service as its systemd unit runs it. systemd-analyze rates the unit's exposure offline: at
# most 2.0, and below that of CUPS's own unit where cups-daemon is installed. Then (as root; that
# part is skipped otherwise) the server runs as a user of its own, as the unit has it, with its
# local socket in a folder of its own (the unit's RuntimeDirectory) and a link to it where the
# command line looks: the state folder is the user's alone (0700), every user may connect to
# the socket, and root and a member of the administrators' group add printers through it.
#
#   service_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(dirname "$0")
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils

unit=$work/glypho-printer-app.service
sed "s,@BINDIR@,$BINARY_DIR," "$here/../../printer_app/glypho-printer-app.service.in" >"$unit"
exposure_of() {
    systemd-analyze security --offline=true "$1" 2>/dev/null |
        sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p'
}
if command -v systemd-analyze >/dev/null 2>&1; then
    ours=$(exposure_of "$unit")
    [ -n "$ours" ] || fail "systemd-analyze rated no exposure for the unit"
    awk "BEGIN { exit !($ours <= 2.0) }" || fail "the unit's exposure is $ours, more than 2.0"
    for cups in /lib/systemd/system/cups.service /usr/lib/systemd/system/cups.service; do
        [ -f "$cups" ] || continue
        theirs=$(exposure_of "$cups")
        awk "BEGIN { exit !($ours < $theirs) }" ||
            fail "the unit's exposure, $ours, is not below CUPS's, $theirs"
        break
    done
    echo "exposure: $ours (CUPS: ${theirs:-not installed})"
else
    echo "systemd-analyze is not installed: the exposure is not rated"
fi

make_test_users || { echo "PASS (the server was not run as a user of its own: not root)"; exit 0; }
server_user=$other_user
mkdir -m 0700 "$work/state"
mkdir -m 0755 "$work/run"
chown "$server_user" "$work/state" "$work/run"
chmod 0711 "$work"
: >"$work/server.log"
chown "$server_user" "$work/server.log"
file_device_folder=
server_options="-o local-socket=$work/run/service.sock"
start_server service
ln -s "$work/run/service.sock" "/run/$server_name.sock"

[ "$(stat -c '%a %U' "$work/state")" = "700 $server_user" ] ||
    fail "the state folder is $(stat -c '%a %U' "$work/state")"
[ "$(stat -c '%A' "$work/run/service.sock")" = srwxrwxrwx ] ||
    fail "the local socket is $(stat -c '%A' "$work/run/service.sock")"
sub_command "" add -d root -m glypho_epsonlq -v socket://127.0.0.1:9 >"$work/cli.log" 2>&1 ||
    { cat "$work/cli.log"; fail "root could not add a printer through the local socket"; }
sub_command "$admin_user" add -d member -m glypho_epsonlq -v socket://127.0.0.1:9 \
    >"$work/cli.log" 2>&1 ||
    { cat "$work/cli.log"; fail "the member could not add a printer through the local socket"; }
sed 's/Get-System-Attributes/Get-Printer-Attributes/; s/system-uri/printer-uri/' \
    "$work/system.test" >"$work/printer.test"
for printer in root member; do
    ipp "print/$printer" "$work/printer.test" >/dev/null 2>&1 || fail "no printer $printer"
done
echo "PASS"

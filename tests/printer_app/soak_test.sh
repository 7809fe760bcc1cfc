#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The printer application under load (soak.py): several clients at once send hundreds of text
# and raster jobs to three printers they share, with cancels among them; every job that was not
# cancelled prints exactly once and whole, nothing else reaches a printer, and the server's
# memory and open files stay flat. Then the server is killed at a random moment under load: its
# state file is whole, and the server started again has every printer.
#
#   soak_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export PYTHONDONTWRITEBYTECODE=1
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils python3:python3
fixture=$BINARY_DIR/tests/glypho_raster_fixture

docs=$work/docs
mkdir -p "$docs"
printf 'Xin ch\303\240o, th\341\272\277 gi\341\273\233i!\nD\303\262ng hai.\n' >"$docs/text.txt"
for printer in "lq 60" "lx 72" "laser 300"; do
    set -- $printer
    "$fixture" write "$docs/$1.pwg" iso_a4_210x297mm "$2" "$2" sgray_8 ||
        fail "cannot write the raster for $1"
done

start_server soak
add_printer lq glypho_epsonlq
add_printer lx glypho_epsonlx
add_printer laser glypho_hplaser
python3 "$here/soak.py" load "$port" "$(socket_path)" "$server_pid" "$out" "$docs" ||
    fail "the load"

DOCS=$docs python3 "$here/soak.py" kill "$port" "$(socket_path)" "$server_pid" \
    "$work/state/glypho-printer-app.state" || fail "the kill under load"
stop_server
start_server soak-again
names=$(python3 -c "import sys; sys.path.insert(0, '$here'); import ipp_client as ipp
print(' '.join(ipp.Server($port).printer_names()))")
[ "$names" = "laser lq lx" ] || fail "the server started again has the printers '$names'"

echo "PASS"

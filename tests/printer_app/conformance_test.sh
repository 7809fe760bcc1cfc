#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# CUPS's IPP conformance suites (ipp-1.1.test, ipp-2.0.test, ipp-everywhere.test, each including
# the one before) against a printer of the running server, through its local socket, as the
# server's own user: the suites cancel their own jobs, which an unauthenticated client over the
# network may not. ipp-1.1 and ipp-2.0 pass whole. ipp-everywhere has one failure PAPPL 1.3.1
# cannot mend, overrides-supported (it has no page or document overrides), and then stops at
# the PWG raster sample files it prints, which no Debian package ships.
#
#   conformance_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
suites=/usr/share/cups/ipptool
command -v ipptool >/dev/null 2>&1 && [ -f "$suites/ipp-everywhere.test" ] ||
    { echo "SKIP: ipptool and its suites are not installed (cups-ipp-utils)"; exit 77; }
. "$(dirname "$0")/server.sh"

start_server ipp
add_printer lx glypho_epsonlx
socket=/run/$server_name.sock
[ "$(id -u)" -eq 0 ] || socket=${TMPDIR:-/tmp}/$server_name$(id -u).sock
socket=$(echo "$socket" | sed 's|/|%2F|g')
printf 'Xin ch\303\240o\n' >"$work/hello.txt"

# The failure that may stay: ipptool shortens a test's name to 68 characters.
known="ipp-everywhere.test: PWG 5100.14 section 5.1/5.2 - Required Operations and Attributes"
for suite in ipp-1.1.test ipp-2.0.test ipp-everywhere.test; do
    (cd "$suites" && ipptool -T 20 -t -I -f "$work/hello.txt" \
        "ipp://$socket/ipp/print/lx" "$suite") >"$work/$suite.log" 2>&1
    grep -q '\[PASS\]' "$work/$suite.log" || { cat "$work/$suite.log"; fail "$suite ran no test"; }
    grep '\[FAIL\]' "$work/$suite.log" | sed "s/ *\[FAIL\]\$//; s/^ */$suite: /" >"$work/failed"
    while read -r failure; do
        [ "$failure" = "$known" ] || { cat "$work/$suite.log"; fail "$failure"; }
    done <"$work/failed"
done

echo ok

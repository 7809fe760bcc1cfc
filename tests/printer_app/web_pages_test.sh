#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# No page crashes the server without an Avahi daemon: a server with dns-sd=off, which cannot
# reach any D-Bus (so no Avahi, even where a daemon runs), in a network namespace of its own (so
# that looking for network printers reaches nothing outside), has every page of its web
# interface opened (crawl.py), the add-printer page among them; it lists the devices a user
# types. The device lookups of IPP (find-devices) and of the command line (devices) fail soft
# the same way, with a line in the log, and the server keeps answering. The pages are opened as
# an administrator that PAM knows, which the test makes: it needs root (skipped, 77, otherwise).
#
#   web_pages_test.sh BINARY_DIR
set -u
if [ -z "${GLYPHO_OWN_NETWORK:-}" ]; then
    for program in ipptool python3 unshare ip; do
        command -v "$program" >/dev/null 2>&1 ||
            { echo "SKIP: $program is not installed (cups-ipp-utils, python3, util-linux, iproute2)"; exit 77; }
    done
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root, for a network and an administrator of its own"; exit 77; }
    unshare -n true 2>/dev/null || { echo "SKIP: no network namespace of its own (unshare -n)"; exit 77; }
    GLYPHO_OWN_NETWORK=1 exec unshare -n sh "$0" "$@"
fi
ip link set lo up || { echo "FAIL: the loopback of the test's own network does not come up"; exit 1; }
BINARY_DIR=$(cd "$1" && pwd)
here=$(dirname "$0")
. "$here/server.sh"

DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/no-bus
export DBUS_SYSTEM_BUS_ADDRESS
make_test_users || { echo "SKIP: no administrator that PAM knows can be made (passwd)"; exit 77; }
start_server pages
add_printer lq glypho_epsonlq

mkdir "$work/pages"
timeout 300 python3 "$here/crawl.py" "http://127.0.0.1:$port" "$work/pages" \
    "$admin_user:$password" >"$work/opened" 2>&1 ||
    { cat "$work/opened"; fail "a page of the web interface did not answer"; }
server_up || { cat "$work/opened"; fail "the server went away after its pages were opened"; }
grep -E -v '^2[0-9][0-9] ' "$work/opened" && fail "pages that did not open (above)"
grep -q ' /addprinter$' "$work/opened" || fail "no link to the add-printer page"
grep -q 'value="socket"' "$work/pages/_addprinter" ||
    fail "the add-printer page does not offer a network printer by its address"
grep 'DNS-SD is not available' "$work/server.log" >/dev/null ||
    fail "the log does not say that DNS-SD is not available"

# IPP's find-devices (a PAPPL operation): an answer, whatever it found, and the server goes on.
cat >"$work/find-devices.test" <<'TEST'
{
    OPERATION 0x402b
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri system-uri $uri
}
TEST
ipp_admin system "$work/find-devices.test" >"$work/find-devices.log" 2>&1
server_up || { cat "$work/find-devices.log"; fail "the server went away after find-devices"; }

# The devices sub-command looks for devices itself: it ends normally, with the same line.
timeout 60 "$work/$server_name" devices >"$work/devices.log" 2>&1
status=$?
[ $status -le 1 ] || { cat "$work/devices.log"; fail "devices ended with status $status"; }
grep -q 'DNS-SD is not available' "$work/devices.log" ||
    { cat "$work/devices.log"; fail "devices does not say that DNS-SD is not available"; }
echo "PASS"

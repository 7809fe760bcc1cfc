#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The printer application's web interface in headless Chromium (browse.py): the home and printer
# pages load and their screenshots show them; wide mode and the character set cp1258, set as the
# printer's defaults through the printing defaults form, reach the next job, whose bytes are
# glypho's wide print of the text. The form is an administrator's: the test makes one that PAM
# knows, so it needs root (skipped, 77, otherwise).
#
#   web_interface_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(dirname "$0")
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils iconv:libc-bin python3:python3 chromium:chromium
. "$here/../cups/common.sh"

make_test_users || { echo "SKIP: no administrator that PAM knows can be made (root, passwd)"; exit 77; }
start_server web
add_printer lq glypho_epsonlq
timeout 120 python3 "$here/browse.py" "$(command -v chromium)" "http://127.0.0.1:$port" lq \
    "$work" "$admin_user:$password" || fail "the web interface"

# The next job names neither wide mode nor its character set: the printer's defaults apply.
nfc_text | iconv -f UTF-8 -t CP1258 >"$work/notes.cp1258"
nfc_text | to_viscii_crlf >"$work/notes.viscii"
cp "$BINARY_DIR/glypho" "$work/glypho"
XDG_CONFIG_HOME="$work/config" "$work/glypho" -Q -W -PEPSONLQ <"$work/notes.viscii" |
    as_front_end EPSONLQ >"$work/expected"
print_job lq text/plain "$work/notes.cp1258"
[ "$state" = completed ] || fail "job $job: $state"
cmp "$work/got" "$work/expected" || fail "job $job: not glypho's wide print of the CP1258 text"
echo "PASS"

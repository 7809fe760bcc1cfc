#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Hostile jobs through the printer application (hostile.py, one table): a grey page wider than
# the printer, a page header claiming 2^31 lines, text sent as a PNG or JPEG image, a request of
# a million attributes, a raster job cancelled while its client sends it. Each ends failed with
# its reason (or refused) within seconds, memory stays bounded, and the server then answers and
# prints the next job.
#
#   hostile_jobs_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export PYTHONDONTWRITEBYTECODE=1
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils python3:python3
fixture=$BINARY_DIR/tests/glypho_raster_fixture

docs=$work/docs
mkdir -p "$docs"
"$fixture" write "$docs/grey.pwg" iso_a3_297x420mm 60 60 sgray_8 || fail "cannot write grey"
"$fixture" write "$docs/small.pwg" iso_a4_210x297mm 60 60 sgray_8 || fail "cannot write small"

start_server hostile
add_printer lq glypho_epsonlq
python3 "$here/hostile.py" "$port" "$(socket_path)" "$server_pid" "$docs" || fail "a hostile job"
echo "PASS"

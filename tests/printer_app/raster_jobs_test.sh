#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Raster jobs through the printer application: a small PWG raster page made by the test is
# printed to each driver with a file device and decoded back from the printer stream dot for
# dot. A damaged raster and a failing device end their jobs aborted with the reason in the log,
# and the server goes on printing.
#
#   raster_jobs_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
. "$(dirname "$0")/server.sh"
need_programs ipptool:cups-ipp-utils
fixture=$BINARY_DIR/tests/glypho_raster_fixture

start_server raster

# A phone sends Apple raster (URF) at a resolution that urf-supported names (RS, square): the
# last two across of the driver's. Those a printer lacks are printed with lines merged (see
# drawn_jobs_test.sh). The default is the normal quality's resolution.
cat >"$work/resolution.test" <<'TEST'
{
    OPERATION Get-Printer-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR keyword requested-attributes urf-supported,printer-resolution-default
    STATUS successful-ok
    EXPECT urf-supported WITH-VALUE "RS$rs"
    EXPECT printer-resolution-default WITH-VALUE "$resolution"
}
TEST

# Each driver with a raster at a square resolution it prints (60 dpi on the 24-pin head, 72 on
# the 9-pin ones, 300 on the laser).
for printer in "epsonlq EPSONLQ 60 180-360 180dpi" "epsonlx EPSONLX 72 120-240 120x72dpi" \
    "ibmpro IBMPRO 72 120-240 120x72dpi" "hplaser HPLASER 300 300-600 300dpi"; do
    set -- $printer
    add_printer "$1" "glypho_$1"
    ipp "print/$1" "$work/resolution.test" -t -d rs="$4" -d resolution="$5" \
        >"$work/resolution.log" 2>&1 ||
        { cat "$work/resolution.log"; fail "$1 does not announce its resolutions"; }
    "$fixture" write "$work/$1.pwg" iso_a4_210x297mm "$3" "$3" sgray_8 ||
        fail "cannot write the raster for $1"
    print_job "$1" image/pwg-raster "$work/$1.pwg"
    [ "$state" = completed ] || fail "the raster job on $1 ended $state"
    "$fixture" check "$2" "$work/got" "$3" || fail "the raster on $1 did not print dot for dot"
done

# A grey raster, as most clients send, is turned into black dots by the server; pure black and
# white come through unchanged.
"$fixture" write "$work/grey.pwg" iso_a4_210x297mm 300 300 sgray_8 || fail "cannot write grey"
print_job hplaser image/pwg-raster "$work/grey.pwg"
[ "$state" = completed ] || fail "the grey raster job ended $state"
"$fixture" check HPLASER "$work/got" 300 || fail "the grey raster did not print dot for dot"

# Apple raster (URF), as phones send it, the same way, to the laser and to a 9-pin printer.
for printer in "hplaser HPLASER 300" "epsonlx EPSONLX 72"; do
    set -- $printer
    "$fixture" write "$work/$1.urf" iso_a4_210x297mm "$3" "$3" sgray_8 urf ||
        fail "cannot write URF for $1"
    print_job "$1" image/urf "$work/$1.urf"
    [ "$state" = completed ] || fail "the URF job on $1 ended $state"
    "$fixture" check "$2" "$work/got" "$3" || fail "the URF job on $1 did not print dot for dot"
done

# A raster that stops in the middle of its page, from a client that then gives up (after 3 s):
# the server waits for the rest of the page until the client goes, aborts the job with the
# reason in its log, sends nothing of it to the printer, and goes on printing. The request is
# that of the job before (a PWG raster to the same printer); the client gets no answer, so the
# job is the printer's next.
"$fixture" write "$work/damaged.pwg" iso_a4_210x297mm 72 72 sgray_8 truncated ||
    fail "cannot write the damaged raster"
print_job epsonlx image/pwg-raster "$work/epsonlx.pwg"
[ "$state" = completed ] || fail "the raster job before the damaged one ended $state"
before=$(stat -c %s "$out/epsonlx")
ipp print/epsonlx "$work/print.test" -T 3 -f "$work/damaged.pwg" >/dev/null 2>&1
job=$((job + 1))
wait_job epsonlx
[ "$state" = aborted ] || fail "the damaged raster job ended $state, not aborted"
job_log_has "Raster job aborted: .*cut short" ||
    fail "the damaged raster job left no reason in the log"
[ "$(stat -c %s "$out/epsonlx")" = "$before" ] ||
    fail "the damaged raster job sent bytes to the printer"

# A device that fails: the job is aborted with the device's error in the log.
full_file full
add_printer full glypho_hplaser "file://$out/full"
print_job full image/pwg-raster "$work/hplaser.pwg"
[ "$state" = aborted ] || fail "the raster job on a failing device ended $state"
job_log_has "Raster job aborted: the device took 0 of" ||
    fail "the raster job on a failing device left no reason in the log"

print_job epsonlx image/pwg-raster "$work/epsonlx.pwg"
[ "$state" = completed ] || fail "the raster job after the failed ones ended $state"
"$fixture" check EPSONLX "$work/got" 72 || fail "the raster after the failed ones did not print"

echo "PASS"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Text jobs through the printer application: a server with a printer of each driver, each
# printing into a file; what reaches the file for a job is compared with what glypho prints for
# the same text converted to VISCII with CR LF line ends, with the front ends' one difference
# (the 9-pin zero on EPSONLX and IBMPRO). Then the jobs that must fail: an unknown character
# set, a device that fails and a printer that goes away in the middle of a job; they
# end aborted with their reason in the log, nothing printed, and the server goes on printing, to
# a network printer too.
#
#   text_jobs_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(dirname "$0")
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils iconv:libc-bin
. "$here/../cups/common.sh"

start_server text
for pair in lq:glypho_epsonlq lx:glypho_epsonlx ibm:glypho_ibmpro laser:glypho_hplaser; do
    add_printer "${pair%%:*}" "${pair#*:}"
done

# Each driver's capabilities: the server drops them all, silently, when a driver's data do not
# hold together, and the printer then prints nothing.
cat >"$work/capabilities.test" <<'TEST'
{
    OPERATION Get-Printer-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR naturalLanguage attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR keyword requested-attributes all
    STATUS successful-ok
    EXPECT media-supported WITH-VALUE "iso_a4_210x297mm"
    EXPECT media-supported WITH-VALUE "na_letter_8.5x11in"
    EXPECT media-type-supported WITH-VALUE "stationery"
    EXPECT media-col-default
    EXPECT printer-resolution-supported
    EXPECT pwg-raster-document-type-supported WITH-VALUE "sgray_8"
    EXPECT document-format-supported WITH-VALUE "text/plain"
    EXPECT document-format-supported WITH-VALUE "text/x-viscii"
    EXPECT document-format-supported WITH-VALUE "text/plain;charset=windows-1258"
    EXPECT job-creation-attributes-supported WITH-VALUE "glypho-charset"
}
TEST
for printer in lq lx ibm laser; do
    ipp "print/$printer" "$work/capabilities.test" >"$work/capabilities.log" 2>&1 ||
        { cat "$work/capabilities.log"; fail "the capabilities of $printer"; }
done

text=$work/text
mkdir -p "$text"
nfc_text >"$text/notes.txt"
nfc_text | to_viscii_crlf >"$text/notes.viscii"
nfc_text | iconv -f UTF-8 -t VISCII >"$text/notes-lf.viscii"
nfc_text | iconv -f UTF-8 -t CP1258 >"$text/notes.cp1258"

# print_and_compare PRINTER EXPECTED DOCUMENT-FORMAT FILE [ATTRIBUTE...]
print_and_compare() {
    printer=$1
    expected=$2
    shift 2
    print_job "$printer" "$@"
    [ "$state" = completed ] || fail "job $job on $printer: $state"
    cmp "$work/got" "$expected" || fail "job $job on $printer: the bytes differ from glypho's"
}

# UTF-8 text to every driver.
for pair in lq:EPSONLQ lx:EPSONLX ibm:IBMPRO laser:HPLASER; do
    printer=${pair%%:*}
    front_end_prints "${pair#*:}" "$text/notes.viscii" >"$work/$printer.expected"
    print_and_compare "$printer" "$work/$printer.expected" text/plain "$text/notes.txt"
done

# VISCII as it stands; another character set named by the job; wide mode, only where the format
# has it; Letter paper; two copies (the laser font sent once).
print_and_compare lq "$work/lq.expected" text/x-viscii "$text/notes-lf.viscii"
print_and_compare lx "$work/lx.expected" text/plain "$text/notes.cp1258" \
    'keyword glypho-charset cp1258'
# The character set named in the document format comes before the job's option.
print_and_compare lx "$work/lx.expected" 'text/plain;charset=windows-1258' "$text/notes.cp1258" \
    'keyword glypho-charset tcvn5712-1'
print_and_compare laser "$work/laser.expected" 'text/plain;charset=viscii' "$text/notes-lf.viscii"
# A document the server cannot type is text: the job's charset, or Auto, reads it.
print_and_compare lx "$work/lx.expected" application/octet-stream "$text/notes.cp1258" \
    'keyword glypho-charset cp1258'
print_and_compare lx "$work/lx.expected" application/octet-stream "$text/notes.cp1258"
# The sentences in every encoding, with the printer's default charset (Auto), print as the same
# sentences in UTF-8 do, and the job's log says which encoding was found.
fixture=$BINARY_DIR/tests/glypho_text_fixture
"$fixture" UTF-8 >"$text/sentences.utf8"
print_job lq text/plain "$text/sentences.utf8"
[ "$state" = completed ] || fail "job $job on lq: $state"
cp "$work/got" "$work/sentences.expected"
for charset in $("$fixture" list); do
    "$fixture" "$charset" >"$text/sentences.$charset"
    print_and_compare lq "$work/sentences.expected" text/plain "$text/sentences.$charset"
    job_log_has 'Text found to be ' || fail "job $job in $charset: the log says nothing found"
done
XDG_CONFIG_HOME="$work/config" "$work/glypho" -Q -W -PEPSONLX <"$text/notes.viscii" |
    as_front_end EPSONLX >"$work/lx-wide.expected"
print_and_compare lx "$work/lx-wide.expected" text/plain "$text/notes.txt" \
    'boolean glypho-wide true'
print_and_compare ibm "$work/ibm.expected" text/plain "$text/notes.txt" 'boolean glypho-wide true'
cp "$text/notes.viscii" "$work/doc.txt"
front_end_prints HPLASER doc.txt doc.txt >"$work/copies.expected"
print_and_compare laser "$work/copies.expected" text/plain "$text/notes.txt" 'integer copies 2'
# 61 lines fill a page and one line of the next on Letter (60 lines a page), but not on A4 (64):
# the Letter job has one form feed more.
i=0
while [ $i -lt 61 ]; do echo "line $i"; i=$((i + 1)); done >"$text/long.txt"
form_feeds() { tr -cd '\014' <"$work/got" | wc -c; }
print_job laser text/plain "$text/long.txt"
[ "$state" = completed ] || fail "job $job on laser: $state"
a4=$(form_feeds)
print_job laser text/plain "$text/long.txt" 'keyword media na_letter_8.5x11in'
[ "$state" = completed ] || fail "job $job on laser: $state"
[ "$(form_feeds)" -eq $((a4 + 1)) ] || fail "job $job: a Letter page is not 60 lines"

# Faults: the job ends aborted, its reason in the log, nothing printed; the next job prints.
print_job lq text/plain "$text/notes.txt" 'keyword glypho-charset no-such-charset'
[ "$state" = aborted ] || fail "job $job in an unknown charset: $state"
job_log_has 'Unknown character set .*no-such-charset' || fail "job $job: no reason in the log"
[ -s "$work/got" ] && fail "job $job printed something"

full_file full
add_printer full glypho_epsonlq "file://$out/full"
print_job full text/plain "$text/notes.txt"
[ "$state" = aborted ] || fail "job $job on a failing device: $state"
job_log_has 'Failure to write to outputdevice' || fail "job $job: no reason in the log"

# A printer that goes away in the middle of a job: it takes the first bytes, then closes the
# connection. The job ends aborted with the library's reason; the next job prints.
printer_that_goes_away
add_printer gone glypho_epsonlq "socket://127.0.0.1:$gone_port"
i=0
while [ $i -lt 3000 ]; do printf 'Vi\341\273\207t Nam, d\303\262ng %d\n' $i; i=$((i + 1)); done \
    >"$text/many.txt"
print_job gone text/plain "$text/many.txt"
kill "$gone_pid" 2>/dev/null
[ "$state" = aborted ] || fail "job $job on a printer that went away: $state"
job_log_has 'Failure to write to outputdevice' || fail "job $job: no reason in the log"

# A network printer that takes every byte: the job ends completed once the printer has them.
network_printer "$out/net"
add_printer net glypho_epsonlq "socket://127.0.0.1:$net_port"
print_job net text/plain "$text/notes.txt"
[ "$state" = completed ] || fail "job $job on a network printer: $state"
i=0
until cmp -s "$out/net" "$work/lq.expected" || [ $i -ge 50 ]; do sleep 0.1; i=$((i + 1)); done
cmp "$out/net" "$work/lq.expected" || fail "job $job on a network printer: the bytes differ"
kill "$net_pid" 2>/dev/null

print_and_compare lq "$work/lq.expected" text/plain "$text/notes.txt"
echo "PASS"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# File devices through the running server: with a folder of file devices, a printer may print
# only into a regular file directly in it. Each trick that would make the server write
# elsewhere (a path outside, ".." plain or percent-encoded, a link or a linked subfolder in the
# folder pointing out, a hard link, a FIFO, a name too long) is refused when the printer is
# added, with its reason, and leaves the file it aims at untouched; a file swapped for a link
# after the printer was added is refused when the job opens it. Without the folder, no printer
# prints into a file.
#
#   file_devices_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
here=$(dirname "$0")
. "$here/server.sh"
need_programs ipptool:cups-ipp-utils

# Create-Printer, refused with a status message matching $reason.
sed -e 's/STATUS successful-ok/STATUS client-error-attributes-or-values-not-supported/' \
    -e '/^}/i\    EXPECT status-message WITH-VALUE "/$reason/"' "$work/create.test" >"$work/refused.test"

# refused NAME URI REASON: adding printer NAME on URI is refused with a message matching REASON.
refused() {
    ipp_admin system "$work/refused.test" -d name="$1" -d driver=glypho_epsonlq -d device="$2" \
        -d reason="$3" >"$work/refused.log" 2>&1 ||
        { cat "$work/refused.log"; fail "adding a printer on $2: not refused for '$3'"; }
}

target=$work/target
echo "a file that no printer may write" >"$target"
cp "$target" "$work/target.before"
untouched() {
    cmp -s "$target" "$work/target.before" || fail "the file outside the folder was written ($1)"
}

start_server files
mkdir "$work/sub"
ln -s "$target" "$out/link"
ln -s "$work" "$out/linked"
ln "$target" "$out/hard"
mkfifo "$out/fifo"
long=$(printf '%0300d' 0)
outside='is not directly in the folder of file devices'
while read -r name uri reason; do
    refused "$name" "$uri" "$reason"
done <<CASES
elsewhere file://$target $outside
dots file://$out/../target $outside
encoded file://$out/%2e%2e/target $outside
slash file://$out/..%2Ftarget $outside
link file://$out/link is a link
subfolder file://$out/linked/target $outside
hard file://$out/hard has other names
fifo file://$out/fifo is not a regular file
long file://$out/$long is too long
CASES
untouched "the refused printers"

# A file that becomes a link after its printer was added: the job cannot open the device (the
# server keeps the job and tries again, as for a printer that is off), the reason in the log.
add_printer swap glypho_epsonlq
rm "$out/swap"
ln -s "$target" "$out/swap"
printf 'raw bytes\n' >"$work/raw"
submit_job swap application/vnd.glypho-epsonlq "$work/raw"
i=0
until grep 'The file device \\"swap\\" is a link' "$work/server.log" >/dev/null; do
    [ $i -lt 50 ] || fail "job $job: the link was not refused"
    sleep 0.1
    i=$((i + 1))
done
untouched "a job to a file swapped for a link"
# The job is cancelled, so that the server need not be killed with it.
sed -e 's/Get-Job-Attributes/Cancel-Job/' -e '/requested-attributes/d' -e '/DISPLAY/d' \
    "$work/job-state.test" >"$work/cancel.test"
ipp_admin print/swap "$work/cancel.test" -d job="$job" >/dev/null 2>&1 || fail "Cancel-Job $job"

# A file directly in the folder prints.
add_printer plain glypho_epsonlq
print_job plain application/vnd.glypho-epsonlq "$work/raw"
[ "$state" = completed ] || fail "job $job on a plain file: $state"
cmp -s "$work/got" "$work/raw" || fail "job $job: the file did not get the job's bytes"

# No folder of file devices: no file device at all.
stop_server
file_device_folder=
start_server off
refused off "file://$out/plain" 'File devices are off'
echo "PASS"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Setting printers up in the printer application, through its running server: the drivers with
# their device IDs, a printer added by its device ID alone (the server picks the driver),
# Identify-Printer reaching the printer, the options sub-command, the delete sub-command.
#
#   setup_test.sh BINARY_DIR
set -u
BINARY_DIR=$(cd "$1" && pwd)
. "$(dirname "$0")/server.sh"
need_programs ipptool:cups-ipp-utils

start_server setup
app=$work/$server_name

# Every driver names the device ID of a printer it drives.
sub_command "" drivers >"$work/drivers" 2>&1 || fail "drivers: $(cat "$work/drivers")"
for driver in glypho_epsonlq glypho_epsonlx glypho_ibmpro glypho_hplaser; do
    grep -q "^$driver \".*\" \"MFG:[^\"]*;MDL:[^\"]*;\"$" "$work/drivers" ||
        fail "drivers lists no device ID for $driver: $(cat "$work/drivers")"
done

# Create-Printer with the driver "auto" and the printer's device ID: the driver of its format,
# or a refusal for a printer that glypho does not drive.
sed 's/^    ATTR name printer-name \$name$/&\n    ATTR text printer-device-id $id/' \
    "$work/create.test" >"$work/auto.test"
request_test Get-Printer-Attributes printer-uri \
    'ATTR keyword requested-attributes printer-make-and-model' \
    'EXPECT printer-make-and-model OF-TYPE text WITH-VALUE "$model"' >"$work/model.test"
while IFS='|' read -r name id model; do
    : >"$out/$name"
    ipp_admin system "$work/auto.test" -d name="$name" -d driver=auto \
        -d device="file://$out/$name" -d id="$id" >"$work/auto.log" 2>&1 ||
        { cat "$work/auto.log"; fail "Create-Printer by the device ID '$id'"; }
    ipp "print/$name" "$work/model.test" -t -d model="$model" >"$work/model.log" 2>&1 ||
        { cat "$work/model.log"; fail "the device ID '$id' did not get the $model driver"; }
done <<'IDS'
lq|MFG:EPSON;CMD:ESCPL2,BDC,D4,D4PX;MDL:LQ-590;CLS:PRINTER;|Epson 24-pin dot matrix
lx|mfg:epson; command set:ESCP9,BDC; mdl:lx-300+ ;|Epson 9-pin dot matrix
laser|MFG:Hewlett-Packard;CMD:PJL,MLC,PCL,PCLXL,POSTSCRIPT;MDL:HP LaserJet 4050 Series ;|PCL 5 laser printer
IDS
: >"$out/inkjet"
ipp_admin system "$work/auto.test" -d name=inkjet -d driver=auto -d device="file://$out/inkjet" \
    -d id='MFG:EPSON;CMD:ESCPL2,BDC,D4;MDL:Stylus Photo R220;' >/dev/null 2>&1 &&
    fail "a printer glypho does not drive was added"

# Identify-Printer: the dot-matrix printer sounds its bell, the laser shows the message.
request_test Identify-Printer printer-uri 'ATTR keyword identify-actions $action' \
    'ATTR text message "Xin chao"' >"$work/identify.test"
ipp print/lx "$work/identify.test" -d action=sound >/dev/null || fail "Identify-Printer lx"
[ "$(od -An -c "$out/lx" | tr -d ' ')" = '\a' ] || fail "lx got $(od -An -c "$out/lx")"
ipp print/laser "$work/identify.test" -d action=display >/dev/null || fail "Identify-Printer laser"
printf '\033%%-12345X@PJL RDYMSG DISPLAY = "Xin chao"\r\n\033%%-12345X' | cmp - "$out/laser" ||
    fail "the laser got $(od -An -c "$out/laser")"

# options lists glypho's own job options with their values and defaults.
sub_command "" options -d lx >"$work/options" 2>&1 || fail "options: $(cat "$work/options")"
for line in '-o glypho-wide=false (default)' '-o glypho-wide=true' \
    '-o glypho-charset=auto (default)' '-o glypho-charset=viscii' '-o media=iso_a4_210x297mm'; do
    grep -qF -- "$line" "$work/options" || fail "options lacks '$line': $(cat "$work/options")"
done
sub_command "" options -d laser >"$work/options" 2>&1 || fail "options: $(cat "$work/options")"
grep -q glypho-wide "$work/options" && fail "the laser has a wide mode"
grep -qF -- '-o glypho-charset=cp1258' "$work/options" || fail "options -d laser: no charsets"

# delete removes a printer added while the server runs (whose id the server reports as 0); a name
# the server does not have is an error.
"$app" delete -d laser >"$work/delete" 2>&1 || fail "delete -d laser: $(cat "$work/delete")"
"$app" delete -d nosuch >"$work/delete" 2>&1 && fail "delete -d nosuch succeeded"
grep -q "No printer named 'nosuch'" "$work/delete" || fail "delete -d nosuch: $(cat "$work/delete")"
[ "$(sub_command "" printers | sort | tr '\n' ' ')" = "lq lx " ] ||
    fail "printers after delete: $(sub_command "" printers)"

echo ok

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# cupstestppd passes on every PPD of the build, with the filters where CUPS looks for them.
#   ppd_test.sh BINARY_DIR PPD_DIR
set -u
BINARY_DIR=$1
ppd_dir=$2
if ! command -v cupstestppd > /dev/null 2>&1; then
    echo "SKIP: cupstestppd is not installed (cups-ppdc)"
    exit 77
fi
root=$(mktemp -d "${TMPDIR:-/tmp}/glypho-ppd.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/usr/lib/cups/filter"
cp "$BINARY_DIR/cups/texttoglypho" "$BINARY_DIR/cups/rastertoglypho" "$BINARY_DIR/cups/pdftoglypho" \
    "$root/usr/lib/cups/filter/"
status=0
for ppd in "$ppd_dir"/*.ppd; do
    cupstestppd -R "$root" "$ppd" || status=1
done
exit $status

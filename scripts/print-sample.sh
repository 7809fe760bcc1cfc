#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds glypho and prints the bundled sample letter into a printer file.
#   scripts/print-sample.sh [FORMAT [OUTPUT]]
# FORMAT is EPSONLQ (the default), EPSONLX, IBMPRO or HPLASER; OUTPUT is letter.prn.
set -e
cd "$(dirname "$0")/.."
format=${1:-EPSONLQ}
output=${2:-letter.prn}
scripts/ensure-packages.sh build
# Printing needs no test framework, so this build leaves the tests out.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j "$(nproc)" --target glypho >/dev/null
# The letter comes in on standard input and the printer stream goes out on standard output,
# which works the same from a terminal, a script or a pipe.
build/glypho "-P$format" < examples/letter.txt > "$output"
echo "Printed examples/letter.txt for $format into $(pwd)/$output ($(wc -c < "$output") bytes)."
echo "Send it to a printer with, for example:  lp -o raw $output"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build under a temporary prefix and checks what lands where: the programs, their
# man pages, the documents and the bash completion. Every installed program has its man page.
#   install_layout.sh CMAKE BUILD_DIR
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; exit 1; }
rm -f "$prefix.log"

failures=0
expect() {
    if [ ! -e "$prefix/$1" ]; then
        echo "missing: $1"
        failures=$((failures + 1))
    fi
}
expect bin/glypho
expect share/man/man1/glypho.1
expect share/doc/glypho/README.md
expect share/doc/glypho/docs/hacking.md
expect share/doc/glypho/docs/sample-epsonlq.png
expect share/doc/glypho/LICENSE
expect share/doc/glypho/letter.txt
expect share/bash-completion/completions/glypho
[ -e "$prefix/bin/glypho-preview" ] && expect share/man/man1/glypho-preview.1
[ -e "$prefix/share/man/man1/glypho-preview.1" ] && expect bin/glypho-preview
[ -e "$prefix/bin/glypho-text" ] && expect share/man/man1/glypho-text.1
[ -e "$prefix/bin/glypho-text" ] && expect share/bash-completion/completions/glypho-text
[ -e "$prefix/lib/cups/filter/texttoglypho" ] && expect share/man/man8/texttoglypho.8
[ -e "$prefix/share/man/man8/texttoglypho.8" ] && expect lib/cups/filter/texttoglypho
if [ -e "$prefix/bin/glypho-printer-app" ]; then
    expect share/man/man8/glypho-printer-app.8
    expect lib/systemd/system/glypho-printer-app.service
    expect lib/sysusers.d/glypho-printer-app.conf
    expect lib/tmpfiles.d/glypho-printer-app.conf
    grep -q "^ExecStart=$prefix/bin/glypho-printer-app server " \
        "$prefix/lib/systemd/system/glypho-printer-app.service" ||
        { echo "the unit does not start the installed glypho-printer-app"; failures=$((failures + 1)); }
fi

# The installed program runs: the long help ends with status 1.
"$prefix/bin/glypho" '?' 2>/dev/null </dev/null
status=$?
if [ "$status" -ne 1 ]; then
    echo "the installed glypho's help ended with status $status"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of glypho from a clean copy of the committed tree, in build/package/
# (nothing is written beside the clone), and checks it: lintian reports no error and no warning,
# the package holds the programs, their man pages and the bash completion, and, unpacked into a
# scratch root, the programs run, man shows the page and the completion completes.
#   scripts/build-package.sh        the package ends up as build/package/glypho_*.deb
# JOBS sets the parallel jobs of the build (default: every processor).
set -eu
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh package
jobs=${JOBS:-$(nproc)}

top=$PWD/build/package
rm -rf "$top"
mkdir -p "$top/source"
if git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    git archive HEAD | tar -x -C "$top/source"
else
    tar -c --exclude='./build*' --exclude=node_modules . | tar -x -C "$top/source"
fi

echo "Building the package in $top"
(cd "$top/source" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$top/build.log" 2>&1 || {
    tail -n 60 "$top/build.log"
    echo "The package build failed; the whole log is $top/build.log"
    exit 1
}
deb=$(ls "$top"/glypho_*.deb)
changes=$(ls "$top"/glypho_*.changes)

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# (CI builds as root, which lintian only remarks on.)
lintian_status=0
lintian --fail-on error,warning --display-info "$changes" >"$top/lintian.log" 2>&1 ||
    lintian_status=$?
said=$(grep -v '^running with root privileges' "$top/lintian.log" || true)
[ "$lintian_status" -eq 0 ] || fail "lintian: $said"
[ -z "$said" ] || printf 'lintian says:\n%s\n' "$said"

# What the package must hold; the parts of glypho that have folders in the tree.
dpkg -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$top/contents"
wanted="/usr/bin/glypho /usr/share/man/man1/glypho.1.gz
        /usr/share/bash-completion/completions/glypho /usr/share/doc/glypho/letter.txt"
if [ -d text_command ]; then
    wanted="$wanted /usr/bin/glypho-text /usr/share/man/man1/glypho-text.1.gz
            /usr/share/bash-completion/completions/glypho-text"
fi
if [ -d preview ]; then
    wanted="$wanted /usr/bin/glypho-preview /usr/share/man/man1/glypho-preview.1.gz"
fi
if [ -d cups ]; then
    wanted="$wanted /usr/lib/cups/filter/texttoglypho /usr/share/man/man8/texttoglypho.8.gz
            /usr/lib/cups/filter/rastertoglypho /usr/share/man/man8/rastertoglypho.8.gz
            /usr/lib/cups/filter/pdftoglypho /usr/share/man/man8/pdftoglypho.8.gz
            /usr/share/cups/drv/glypho.drv
            /usr/share/cups/mime/glypho.types /usr/share/cups/mime/glypho.convs"
fi
if [ -d printer_app ]; then
    wanted="$wanted /usr/bin/glypho-printer-app /usr/share/man/man8/glypho-printer-app.8.gz
            /usr/lib/systemd/system/glypho-printer-app.service
            /usr/lib/sysusers.d/glypho-printer-app.conf
            /usr/lib/tmpfiles.d/glypho-printer-app.conf"
fi
for path in $wanted; do
    grep -qx "$path" "$top/contents" || fail "the package lacks $path"
done

# The unpacked programs at work.
root=$top/root
dpkg -x "$deb" "$root"
home=$top/home
mkdir -p "$home"
status=0
HOME=$home XDG_CONFIG_HOME='' "$root/usr/bin/glypho" -PEPSONLQ -OLPT2 \
    <"$root/usr/share/doc/glypho/letter.txt" >"$top/letter.prn" 2>/dev/null || status=$?
[ "$status" -eq 0 ] || fail "glypho ended with status $status"
[ -s "$top/letter.prn" ] || fail "glypho printed nothing"
[ "$(od -An -c "$home/.config/glypho/glypho.DAT" 2>/dev/null | tr -d ' \n')" = 'V004N004LPT2' ] ||
    fail "glypho did not keep its settings in ~/.config/glypho/glypho.DAT"
MANWIDTH=80 man -l "$root/usr/share/man/man1/glypho.1.gz" 2>/dev/null | grep -q 'SETTINGS FILE' ||
    fail "man shows no glypho page"
bash completion/completion_test.sh "$root/usr/share/bash-completion/completions/glypho" \
    /usr/share/bash-completion/bash_completion \
    "$root/usr/share/bash-completion/completions/glypho-text" || fail "the installed completion"
# The sample letter fills two pages, of the paper asked for.
if [ -x "$root/usr/bin/glypho-preview" ]; then
    for paper in A4:595.276x841.89 Letter:612x792; do
        "$root/usr/bin/glypho-preview" -s "${paper%%:*}" -o "$top/letter.pdf" "$top/letter.prn" \
            >/dev/null 2>&1 || fail "glypho-preview ended with status $?"
        info=$(pdfinfo "$top/letter.pdf" 2>/dev/null)
        pages=$(printf '%s\n' "$info" | sed -n 's/^Pages: *//p')
        size=$(printf '%s\n' "$info" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1x\2/p')
        [ "$pages:$size" = "2:${paper#*:}" ] ||
            fail "glypho-preview -s ${paper%%:*}: $pages pages of $size pt, not 2 of ${paper#*:}"
    done
fi

[ "$failures" -eq 0 ] || exit 1
echo "The package $deb is built and checked."

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that glypho needs, when they are missing.
#   scripts/ensure-packages.sh build    what building glypho needs
#   scripts/ensure-packages.sh package  that, and what building and checking its Debian package needs
#   scripts/ensure-packages.sh test     all that, and what the tests need
#   scripts/ensure-packages.sh bench    what building glypho needs, Google Benchmark, strace for
#                                       bench-floor.sh, cups-filters, Ghostscript and poppler-utils
#                                       for bench-raster.sh
#   scripts/ensure-packages.sh --list test   only prints the package names
set -e

# A package named package:command counts as present when the command is on the PATH, too:
# Node.js from other sources brings its own npm, and Debian's npm package would conflict.
build_packages="cmake:cmake g++:g++ make:make pkg-config:pkg-config libncurses-dev libutf8proc-dev
    libcairo2-dev fonts-freefont-ttf libcups2-dev cups-ppdc:ppdc scdoc:scdoc bash-completion
    libpappl-dev libavahi-client-dev libpoppler-glib-dev libpng-dev"
bench_packages="$build_packages libbenchmark-dev strace:strace cups-filters ghostscript:gs
    poppler-utils:pdfinfo"
package_packages="$build_packages libgtest-dev debhelper dpkg-dev lintian man-db:man
    poppler-utils:pdfinfo python3:python3"
test_packages="$package_packages libbenchmark-dev tmux:tmux bsdutils:script nodejs:node npm:npm
    libc-bin:iconv cups-daemon:cupsd cups-client:lp cups-ipp-utils:ipptool iproute2:ip passwd:useradd
    cups-filters systemd:systemd-analyze clang:clang++
    libclang-rt-14-dev llvm:llvm-symbolizer"
# Installed without their recommended packages: Chromium's would bring a desktop along.
test_lean_packages="chromium:chromium"

list_only=no
if [ "$1" = "--list" ]; then list_only=yes; shift; fi
lean=""
case "${1:-build}" in
    build) wanted=$build_packages ;;
    package) wanted=$package_packages ;;
    test) wanted=$test_packages; lean=$test_lean_packages ;;
    bench) wanted=$bench_packages ;;
    *) echo "usage: $0 [--list] build|package|test|bench" >&2; exit 2 ;;
esac
if [ $list_only = yes ]; then
    for entry in $wanted $lean; do printf '%s ' "${entry%%:*}"; done
    echo
    exit 0
fi

# missing_of ENTRIES: the packages of ENTRIES that are not installed.
missing_of() {
    for entry in $1; do
        package=${entry%%:*}
        command=${entry#*:}
        if [ "$command" != "$entry" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            printf ' %s' "$package"
        fi
    done
}
missing=$(missing_of "$wanted")
missing_lean=$(missing_of "$lean")
[ -z "$missing$missing_lean" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing Debian packages:$missing$missing_lean"
$sudo apt-get update
if [ -n "$missing" ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi
if [ -n "$missing_lean" ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        $missing_lean
fi

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that glypho needs, when they are missing.
#   scripts/ensure-packages.sh build    what building glypho needs
#   scripts/ensure-packages.sh package  that, and what building and checking its Debian package needs
#   scripts/ensure-packages.sh test     all that, and what the tests need
#   scripts/ensure-packages.sh bench    what building glypho needs, Google Benchmark, and strace for
#                                       bench-floor.sh
#   scripts/ensure-packages.sh --list test   only prints the package names
set -e

# A package named package:command counts as present when the command is on the PATH, too:
# Node.js from other sources brings its own npm, and Debian's npm package would conflict.
build_packages="cmake:cmake g++:g++ make:make pkg-config:pkg-config libncurses-dev libutf8proc-dev
    libcairo2-dev fonts-freefont-ttf libcups2-dev cups-ppdc:ppdc scdoc:scdoc bash-completion
    libpappl-dev"
bench_packages="$build_packages libbenchmark-dev strace:strace"
package_packages="$build_packages libgtest-dev debhelper dpkg-dev lintian man-db:man
    poppler-utils:pdfinfo python3:python3"
test_packages="$package_packages libbenchmark-dev tmux:tmux bsdutils:script nodejs:node npm:npm
    libc-bin:iconv cups-daemon:cupsd cups-client:lp cups-ipp-utils:ipptool clang:clang++
    libclang-rt-14-dev llvm:llvm-symbolizer"

list_only=no
if [ "$1" = "--list" ]; then list_only=yes; shift; fi
case "${1:-build}" in
    build) wanted=$build_packages ;;
    package) wanted=$package_packages ;;
    test) wanted=$test_packages ;;
    bench) wanted=$bench_packages ;;
    *) echo "usage: $0 [--list] build|package|test|bench" >&2; exit 2 ;;
esac
if [ $list_only = yes ]; then
    for entry in $wanted; do printf '%s ' "${entry%%:*}"; done
    echo
    exit 0
fi

missing=""
for entry in $wanted; do
    package=${entry%%:*}
    command=${entry#*:}
    if [ "$command" != "$entry" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
else
    sudo apt-get update
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi

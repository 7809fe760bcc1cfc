#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds glypho and runs every test: unit tests, end-to-end tests of the binary, the dialog in a
# real terminal (tmux), the cross-check of the font decoder against an independent one, the man
# pages, the bash completion and the install; then all of them again under the sanitizers, with
# the fuzz targets; then builds the Debian package and checks it.
#
#   scripts/test.sh           everything, as continuous integration runs it
#   scripts/test.sh --quick   the build and ctest in build/ only: the inner loop of a change
set -e
cd "$(dirname "$0")/.."
quick=no
case ${1:-} in
--quick) quick=yes ;;
"") ;;
*) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
scripts/ensure-packages.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j "$(nproc)"
if [ $quick = yes ]; then
    # Without node-pkware installed the cross-check reports itself skipped.
    exec ctest --test-dir build --output-on-failure -j "$(nproc)"
fi
if [ -f tests/crosscheck/package-lock.json ]; then
    npm ci --prefix tests/crosscheck --no-audit --no-fund --loglevel=error
fi
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The same tests again, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# and every fuzz target for GLYPHO_FUZZ_SECONDS (20) on its seed corpus.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGLYPHO_SANITIZE=ON -DGLYPHO_FUZZ=ON
cmake --build build-sanitize -j "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
scripts/build-package.sh

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for a bounded time on its seed corpus. What it finds goes to WORK/corpus
# (the committed seeds are only read); an input that breaks a property, crashes, leaks or takes
# longer than 10 s is saved in WORK as crash-*, leak-* or timeout-*.
#
#   run_fuzz_target.sh TARGET SECONDS SEEDS WORK [libFuzzer options...]
set -eu
target=$1
seconds=$2
seeds=$3
work=$4
shift 4
mkdir -p "$work/corpus"
# A smaller quarantine of freed memory than AddressSanitizer's 256 MiB keeps the targets that run
# side by side at about 200 MiB each.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=32"
export ASAN_OPTIONS
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds"

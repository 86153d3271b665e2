#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Start Removing" as the window runs it against the engine as vellumine-cli
# runs it, on S2 (2,000 files of 50 KB, -r -e) and S8 (the JDK's 10,000 HTML
# pages, -d), into results folders: medians of RUNS (default 5) alternating
# runs after a warm-up round, and whether both wrote the same bytes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
RUNS="${RUNS:-5}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target vellumine_window_bench vellumine_corpus >/dev/null
bench="$root/build-bench/bin/vellumine_window_bench"
work="$root/bench/out/window"
mkdir -p "$work"
if [ ! -d "$work/s2" ]; then
    "$root/build-bench/bin/vellumine_corpus" many "$work/s2" 2000 50 30
fi
echo "load before: $(uptime)"
find "$work/s2" -name '*.txt' | sort >"$work/s2.list"
QT_QPA_PLATFORM=offscreen "$bench" "$RUNS" '<removeme>' '</removeme>' '[gone]' e "$work/s2.list" \
    "$work/s2-cli" "$work/s2-window" | sed 's/^/S2 /'
# S8's corpus as bench/run makes it.
work_s8="$work" data="$root/bench/out/engine"
source bench/batch/real-batch.sh
bwork="$work_s8"
batch_corpus
find "$batch_data/orig" -name '*.html' | sort >"$work/s8.list"
QT_QPA_PLATFORM=offscreen "$bench" "$RUNS" '<script' '</script>' '' d "$work/s8.list" \
    "$work/s8-cli" "$work/s8-window" | sed 's/^/S8 /'
echo "load after: $(uptime)"
rm -rf "$work/s2-cli" "$work/s2-window" "$work/s8-cli" "$work/s8-window"

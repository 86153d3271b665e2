#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times "Add All Files In Folder" (the walk alone, and the whole window command
# with its appends to the list) against `find DIR -type f` on the same
# generated tree (10,000 folders, 100,000 files), warm cache, best of N runs of
# whole processes, and prints both and their ratio.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
runs="${RUNS:-7}"
tree="${WALK_TREE:-$root/bench/out/walk-tree}"

cmake --preset bench >/dev/null
cmake --build --preset bench --target vellumine_walk_bench vellumine_addfolder_bench >/dev/null
bench="$root/build-bench/bin/vellumine_walk_bench"
addfolder="$root/build-bench/bin/vellumine_addfolder_bench"

if [ ! -d "$tree" ]; then
    mkdir -p "$(dirname "$tree")"
    "$bench" generate "$tree"
fi

# Best wall time in milliseconds of a command over $runs runs (after one warm-up run).
best_ms() {
    "$@" >/dev/null
    local best=""
    for _ in $(seq "$runs"); do
        local start end ms
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

fmt() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "tree: $tree ($(find "$tree" -type d | wc -l) folders, $(find "$tree" -type f | wc -l) files)"
find_us=$(best_ms find "$tree" -type f)
echo "find -type f:                 $(fmt "$find_us")"
for variant in "*" "*|yield" "txt"; do
    answer="${variant%%|*}"
    extra=()
    [ "$variant" != "$answer" ] && extra=(yield)
    us=$(best_ms "$bench" scan "$tree" "$answer" "${extra[@]}")
    printf 'scan answer %-4s %-6s       %s   ratio %s\n' "\"$answer\"" "${extra[*]:-}" "$(fmt "$us")" "$(ratio "$us" "$find_us")"
done
# The whole window command: walk, throttled event yield and per-folder appends
# to the file list's model (a QApplication on the offscreen platform).
for answer in "*" "txt"; do
    us=$(QT_QPA_PLATFORM=offscreen best_ms "$addfolder" "$tree" "$answer")
    printf 'add folder to list %-6s       %s   ratio %s\n' "\"$answer\"" "$(fmt "$us")" "$(ratio "$us" "$find_us")"
done
echo "in-process, best of 5:"
"$bench" scan "$tree" "*" 5
"$bench" qdir "$tree"
QT_QPA_PLATFORM=offscreen "$addfolder" "$tree" "*" 5

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A 1 GB UTF-8 file that only the literal passes can rewrite in pieces: X "ab",
# Y "c", -d, R "b", so that removing "abxc" from "aabxcc" makes "abc", a new
# stretch. Times the streamed literal passes (scratch files beside the result)
# against the whole-file fast engine: median wall time of $RUNS alternating
# runs after a warm-up of each, peak resident memory, and whether both wrote
# the same bytes. The corpus is deleted afterwards.
#   bench/engine/literal-fallback.sh [SIZE_MB]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
RUNS="${RUNS:-5}"
size_mb="${1:-1024}"
data="$root/bench/out/literal-fallback"
cmake --preset bench >/dev/null
cmake --build --preset bench --target vellumine_phases >/dev/null
phases="$root/build-bench/bin/vellumine_phases"
rm -rf "$data"
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT
# Lines of about 1 KB, two stretches each: a million middles per GB, two distinct.
perl -e 'my $z = "z" x 500; my $line = "abc$z aabxcc$z\n"; my $n = int($ARGV[0] * 1048576 / length $line);
         print $line x 1024 for 1 .. $n / 1024;' "$size_mb" >"$data/in.txt"
echo "corpus: $(($(stat -c %s "$data/in.txt") / 1048576)) MB; $(uptime)"

run() { # way -> "seconds peak_kb"
    /usr/bin/time -f '%e %M' -o "$data/time" "$phases" "$data/in.txt" ab c "$data/out-$1" 1 "$1" b >"$data/log-$1"
    cat "$data/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run whole >/dev/null
run literal >/dev/null
: >"$data/whole" && : >"$data/literal"
for _ in $(seq "$RUNS"); do
    run whole >>"$data/whole"
    run literal >>"$data/literal"
done
same=$(cmp -s "$data/out-whole" "$data/out-literal" && echo identical || echo DIFFERENT)
printf '%-34s %9s %12s\n' "S13 (median of $RUNS)" "seconds" "peak MB"
for way in whole literal; do
    printf '%-34s %9s %12s\n' "$([ $way = whole ] && echo "whole-file fast engine" || echo "streamed literal passes")" \
        "$(cut -d' ' -f1 "$data/$way" | median)" "$(cut -d' ' -f2 "$data/$way" | median | awk '{ printf "%.0f", $1 / 1024 }')"
done
echo "outputs $same; $(grep -h 'literal passes' "$data/log-literal"); $(uptime)"

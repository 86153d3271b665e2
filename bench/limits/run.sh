#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Size limits, measured with an optimised build: vellumine-cli on a 1 GB input
# and on an input giving 10,000,000 middles (wall time and peak memory from
# /usr/bin/time -v), then a 1,000,000-entry file list (ListSizeBench).
# Inputs go to bench/out/limits (about 1.2 GB); OUT overrides the folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
out="${OUT:-$root/bench/out/limits}"
mkdir -p "$out/results"

cmake --preset bench >/dev/null
cmake --build --preset bench --target vellumine-cli vellumine_list_bench >/dev/null
bin="$root/build-bench/bin"

# 1 GB of text lines with a removable stretch in every line, 1,000 distinct middles.
if [ ! -f "$out/big.txt" ]; then
    python3 - "$out/big.txt" <<'PY'
import sys
block = b"".join(b"line %06d of the big input <<gone %03d>> and the rest stays\n" % (i, i % 1000)
                 for i in range(100000))
with open(sys.argv[1], "wb") as f:
    written = 0
    while written < 1 << 30:
        f.write(block)
        written += len(block)
PY
fi

# 10,000,000 distinct middles in one file (about 150 MB).
if [ ! -f "$out/middles.txt" ]; then
    python3 - "$out/middles.txt" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for start in range(0, 10_000_000, 100_000):
        f.write(b"".join(b"k<<m%08d>>x\n" % i for i in range(start, start + 100_000)))
PY
fi

# Runs vellumine-cli under /usr/bin/time -v and prints the figures that matter.
measure() {
    local label="$1"
    shift
    local log
    log=$(mktemp)
    local status=0
    /usr/bin/time -v "$bin/vellumine-cli" "$@" 2>"$log" || status=$?
    printf '%-34s exit %d, %s, peak RSS %s MB\n' "$label" "$status" \
        "$(grep 'Elapsed (wall clock)' "$log" | awk '{print $NF}')" \
        "$(grep 'Maximum resident set size' "$log" | awk '{printf "%.0f", $NF / 1024}')"
    rm -f "$log"
}

echo "inputs: $(du -h "$out/big.txt" | cut -f1) big.txt, $(du -h "$out/middles.txt" | cut -f1) middles.txt"
measure "1 GB input, fast engine" -q -x "<<" -y ">>" -d -o "$out/results" "$out/big.txt"
measure "10,000,000 middles, fast engine" -q -x "<<" -y ">>" -o "$out/results" "$out/middles.txt"
echo "results: $(du -h "$out/results/big.txt" | cut -f1) big.txt, $(du -h "$out/results/middles.txt" | cut -f1) middles.txt"
QT_QPA_PLATFORM=offscreen "$bin/vellumine_list_bench" 1000000

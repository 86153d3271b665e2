# SPDX-License-Identifier: GPL-3.0-or-later
# Scenario S12 of bench/run, sourced by it (it provides timed_runs, row,
# ratio, same, $cli, $data, $work, $RUNS, $LITERAL_RUNS, $root).
#   S12 stretches back to back whose delimiters overlap each other, X "\naa\n",
#       Y "aa\na", R CR LF, -d -e (replacements keep making and breaking
#       stretches, and a few dozen middles repeat over and over): the 100 KB,
#       300 KB, 1 MB and 3 MB prefixes of one file; each prefix's time against
#       the one before must grow as its bytes do, not as their square (the
#       100 KB figure is mostly starting the program). Fast against literal on
#       the 100 KB prefix (the literal engine runs a pass per listed middle).

s12() {
    local full="$data/s12-overlapping.txt"
    [ -s "$full" ] || "$root/build-bench/bin/vellumine_layouts" overlapping "$full" 3
    local x=$'\naa\n' y=$'aa\na' r=$'\r\n'
    local size r_fast per_mb last_ms="" last_bytes="" bytes note
    for size in 100K 300K 1M 3M; do
        local file="$work/s12-$size.txt" out="$work/s12-$size-fast"
        head -c "$size" "$full" >"$file"
        mkdir -p "$out"
        r_fast=$(timed_runs "$RUNS" "rm -f $out/*" -- "$cli" -q -x "$x" -y "$y" -d -e -r "$r" -o "$out" "$file")
        bytes=$(stat -c %s "$file")
        per_mb=$(awk -v ms="${r_fast%% *}" -v b="$bytes" 'BEGIN { printf "%.0f", ms * 1048576 / b }')
        note="$per_mb ms per MB"
        [ -n "$last_ms" ] && note="$note; vs the prefix before: time $(ratio "${r_fast%% *}" "$last_ms") for $(ratio "$bytes" "$last_bytes") x the bytes"
        row S12 "$size fast" "$r_fast" "$note"
        last_ms="${r_fast%% *}"
        last_bytes="$bytes"
    done
    local out="$work/s12-100K-literal" r_literal
    mkdir -p "$out"
    r_literal=$(timed_runs "$LITERAL_RUNS" "rm -f $out/*" -- "$cli" -q --engine literal -x "$x" -y "$y" -d -e -r "$r" -o "$out" "$work/s12-100K.txt")
    row S12 "100K literal" "$r_literal" "fast vs literal $(same "$work/s12-100K-fast" "$out")"
}

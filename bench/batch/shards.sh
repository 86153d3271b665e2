# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by bench/run, after real-batch.sh: S10, the S8 pages cut into
# shards that run side by side and still give the bytes of one run.
#   S10 the S8 batch into a results folder as one run (--files-from) against
#       scripts/sharded-run: 4 shards, collected and rewritten through GNU
#       parallel -j2 on this machine; the outputs must be identical. Then
#       the time a carried list of a million middles adds to a run over one
#       small file (the list read, checked and indexed).

s10() {
    batch_corpus
    batch_list "$batch_data/orig"
    tr '\0' '\n' <"$bwork/list" >"$bwork/s10-list"
    local sharded="$root/scripts/sharded-run" one_r shards_r
    one_r=$(timed_runs "$RUNS" "rm -rf $bwork/s10-one; mkdir $bwork/s10-one" -- \
        "$cli" -q -x '<script' -y '</script>' -d -o "$bwork/s10-one" --files-from "$bwork/s10-list")
    shards_r=$(timed_runs "$RUNS" "rm -rf $bwork/s10-shards; mkdir $bwork/s10-shards" -- \
        env VELLUMINE_CLI="$cli" "$sharded" -x '<script' -y '</script>' -n 4 -j 2 "$bwork/s10-list" -- \
        -q -d -o "$bwork/s10-shards")
    row S10 "one run ($(wc -l <"$bwork/s10-list") files)" "$one_r" ""
    row S10 "4 shards, parallel -j2" "$shards_r" "shards/one $(ratio "${shards_r% *}" "${one_r% *}"); output $(same "$bwork/s10-one" "$bwork/s10-shards")"

    # A million middles: collected once from a made-up file, then carried.
    local million="$data/s10-million.txt" small="$work/s10-small.txt" bare_r carry_r
    [ -f "$million" ] || "$gen" big "$million" 40 1000000
    "$cli" -q -x "$X" -y "$Y" --collect-middles "$data/s10-million.mid" "$million" || true
    printf 'a %s b %s c\n' "$X" "$Y" >"$small"
    bare_r=$(timed_runs "$RUNS" ":" -- "$cli" -q -x "$X" -y "$Y" -d --dry-run "$small")
    carry_r=$(timed_runs "$RUNS" ":" -- "$cli" -q -x "$X" -y "$Y" -d --dry-run --carry-middles "$data/s10-million.mid" "$small")
    row S10 "one small file" "$bare_r" ""
    row S10 "the same, carrying 1,000,000" "$carry_r" "$(du -m "$data/s10-million.mid" | cut -f1) MB list; load adds $(((${carry_r%% *} - ${bare_r%% *}))) ms"
}

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by bench/run: the batch scenarios on real documents.
#   S8  every HTML page of the JDK 17 API documentation (Debian's
#       openjdk-17-doc, installed here when missing) that holds a script,
#       about 10,000 files, 280 MB; X "<script", Y "</script>", -d. In place
#       against perl -0777 -i, and into a results folder against perl
#       -0777 -pe writing each file's output through a redirected STDOUT;
#       both tools get the file names through xargs. perl leaves its output
#       in the page cache; it is timed again with a closing sync, which is
#       the promise vellumine keeps (every result on disk when it is done).
#   S9  S2 and S8 in place on one processor (taskset -c 0) against two.
# BATCH_WORK=DIR runs S8 and S9 in DIR, e.g. on another file system: the
# cost of making and renaming thousands of files is the file system's.

batch_data="$root/bench/out/batch"
bwork="${BATCH_WORK:-$work}"
batch_version=1

batch_corpus() {
    mkdir -p "$bwork"
    if [ "$(cat "$batch_data/version" 2>/dev/null)" = "$batch_version" ]; then
        return
    fi
    if ! dpkg-query -W -f='${Status}' openjdk-17-doc 2>/dev/null | grep -q "install ok installed"; then
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends openjdk-17-doc
    fi
    rm -rf "$batch_data"
    mkdir -p "$batch_data/orig"
    echo "copying the S8 corpus to $batch_data ..." >&2
    # One folder, names made unique from their paths, so that a results
    # folder receives every file under its own name.
    dpkg -L openjdk-17-doc | grep -E '\.html$' | while IFS= read -r page; do
        if grep -q '<script' "$page"; then
            cp "$page" "$batch_data/orig/$(echo "${page#/usr/share/doc/}" | tr '/' '_')"
        fi
    done
    echo "$batch_version" >"$batch_data/version"
}

batch_list() { # folder: the NUL-separated list of its pages, for xargs
    find "$1" -name '*.html' -print0 | sort -z >"$bwork/list"
}

PERL_SCRIPT='s/<script.*?<\/script>//gs'
# perl's output goes to the file of the same name in the folder given first.
PERL_TO_FOLDER='BEGIN { $o = shift } if ($ARGV ne $n) { $n = $ARGV; open STDOUT, ">", "$o/" . ($ARGV =~ s{.*/}{}r) or die } s/<script.*?<\/script>//gs'

s8_in_place() { # label, prefix command (e.g. "taskset -c 0"); prints "ms kb"
    timed_runs "$RUNS" "rm -rf $bwork/s8-$1; cp -r $batch_data/orig $bwork/s8-$1; batch_list $bwork/s8-$1; sync" -- \
        $2 xargs -0 -a "$bwork/list" "$cli" -q -x '<script' -y '</script>' -d --in-place
}

s8() {
    batch_corpus
    local count size_mb
    count=$(find "$batch_data/orig" -name '*.html' | wc -l)
    size_mb=$(du -sm "$batch_data/orig" | cut -f1)
    local perl_r perl_sync_r fast_r perl_o_r perl_o_sync_r fast_o_r
    perl_r=$(timed_runs "$RUNS" "rm -rf $bwork/s8-perl; cp -r $batch_data/orig $bwork/s8-perl; batch_list $bwork/s8-perl; sync" -- \
        xargs -0 -a "$bwork/list" perl -0777 -i -pe "$PERL_SCRIPT")
    # The same work made as durable as vellumine makes it: on disk at the end.
    perl_sync_r=$(timed_runs "$RUNS" "rm -rf $bwork/s8-perl; cp -r $batch_data/orig $bwork/s8-perl; batch_list $bwork/s8-perl; sync" -- \
        sh -c 'xargs -0 -a "$1" perl -0777 -i -pe "$2" && sync -f "$3"' sh "$bwork/list" "$PERL_SCRIPT" "$bwork")
    fast_r=$(s8_in_place fast "")
    batch_list "$batch_data/orig"
    cp "$bwork/list" "$bwork/list-orig"
    perl_o_r=$(timed_runs "$RUNS" "rm -rf $bwork/s8-perl-o; mkdir $bwork/s8-perl-o; cp $bwork/list-orig $bwork/list" -- \
        xargs -0 -a "$bwork/list" perl -0777 -pe "$PERL_TO_FOLDER" "$bwork/s8-perl-o")
    perl_o_sync_r=$(timed_runs "$RUNS" "rm -rf $bwork/s8-perl-o; mkdir $bwork/s8-perl-o; cp $bwork/list-orig $bwork/list" -- \
        sh -c 'xargs -0 -a "$1" perl -0777 -pe "$2" "$3" && sync -f "$3"' sh "$bwork/list" "$PERL_TO_FOLDER" "$bwork/s8-perl-o")
    fast_o_r=$(timed_runs "$RUNS" "rm -rf $bwork/s8-fast-o; mkdir $bwork/s8-fast-o; cp $bwork/list-orig $bwork/list" -- \
        xargs -0 -a "$bwork/list" "$cli" -q -x '<script' -y '</script>' -d -o "$bwork/s8-fast-o")
    row S8 "perl -0777 -i ($count files)" "$perl_r" "$size_mb MB of HTML"
    row S8 "perl -0777 -i, then sync -f" "$perl_sync_r" ""
    row S8 "vellumine --in-place" "$fast_r" "vs perl $(ratio "${fast_r% *}" "${perl_r% *}"), vs perl+sync $(ratio "${fast_r% *}" "${perl_sync_r% *}"); perl output $(same "$bwork/s8-fast" "$bwork/s8-perl")"
    row S8 "perl -0777 -pe > folder" "$perl_o_r" ""
    row S8 "perl > folder, then sync -f" "$perl_o_sync_r" ""
    row S8 "vellumine -o folder" "$fast_o_r" "vs perl $(ratio "${fast_o_r% *}" "${perl_o_r% *}"), vs perl+sync $(ratio "${fast_o_r% *}" "${perl_o_sync_r% *}"); perl output $(same "$bwork/s8-fast-o" "$bwork/s8-perl-o")"
}

s9() {
    batch_corpus
    local files=("$data/s2"/*.txt) s2_one s2_two s8_one s8_two
    mkdir -p "$bwork/s9"
    s2_one=$(timed_runs "$RUNS" "rm -f $bwork/s9/*" -- taskset -c 0 "$cli" -q -x "$X" -y "$Y" -r "$REPL" -e -o "$bwork/s9" "${files[@]}")
    s2_two=$(timed_runs "$RUNS" "rm -f $bwork/s9/*" -- "$cli" -q -x "$X" -y "$Y" -r "$REPL" -e -o "$bwork/s9" "${files[@]}")
    s8_one=$(s8_in_place one "taskset -c 0")
    s8_two=$(s8_in_place two "")
    row S9 "S2 on one processor" "$s2_one" ""
    row S9 "S2 on two" "$s2_two" "two/one $(ratio "${s2_two% *}" "${s2_one% *}")"
    row S9 "S8 in place on one processor" "$s8_one" ""
    row S9 "S8 in place on two" "$s8_two" "two/one $(ratio "${s8_two% *}" "${s8_one% *}"); output $(same "$bwork/s8-one" "$bwork/s8-two")"
}

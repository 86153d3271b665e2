# SPDX-License-Identifier: GPL-3.0-or-later
# Scenarios S5-S7 of bench/run, sourced by it (it provides timed_runs, row,
# ratio, same, $cli, $minimal, $data, $work, $RUNS, $LITERAL_RUNS).
#   S5  layouts, one 60 MB file each, -d      vs perl -0777 -pe (alone and followed by
#                                             sync -f) and the minimal removal:
#       lines     one <em>..</em> on every ~100-byte line
#       adjacent  three <t>..</t> back to back on every line
#       sparse    one <!--..--> per kilobyte
#       long      <pre>..</pre> middles from 4 bytes to 60 KB
#       html      the Python documentation's HTML pages (Debian's python3-doc)
#                 concatenated, X "<script", Y "</script>"
#   S6  a result run again: 16,000 and 160,000 "[]" (mode 0, empty R), and
#       -r x over 16,000 "[x]"                 fast vs literal (literal on 16,000 only);
#       the lines layout with "remove delimiters" greyed (the rewriting phase)
#   S7  S1's text as UTF-16 LE and as Windows-1252, -d   vs the same text in UTF-8;
#       and peak memory on one big file (S1's text five times, 6 stretches), -e,
#       literal and fast

layouts_gen="$root/build-bench/bin/vellumine_layouts"
layouts_version=1
layouts_data="$data/layouts"

layouts_corpus() {
    if [ "$(cat "$layouts_data/version" 2>/dev/null)" = "$layouts_version" ]; then
        return 0
    fi
    rm -rf "$layouts_data"
    mkdir -p "$layouts_data"
    echo "generating the layouts in $layouts_data ..." >&2
    for layout in lines adjacent sparse long; do
        "$layouts_gen" "$layout" "$layouts_data/$layout.txt" 60
    done
    local docs=/usr/share/doc/python3.11/html
    if [ ! -d "$docs" ]; then
        VELLUMINE_PACKAGES=(python3-doc)
        vellumine_install_deps
    fi
    local pages
    mapfile -t pages < <(find "$docs" -name '*.html' | LC_ALL=C sort)
    : >"$layouts_data/html.txt"
    while [ "$(stat -c %s "$layouts_data/html.txt")" -lt $((60 << 20)) ]; do
        cat "${pages[@]}" >>"$layouts_data/html.txt"
    done
    "$layouts_gen" rerun "$layouts_data/rerun16k.txt" 16000
    "$layouts_gen" rerun "$layouts_data/rerun160k.txt" 160000
    "$layouts_gen" kept "$layouts_data/kept16k.txt" 16000
    iconv -f UTF-8 -t WINDOWS-1252 "$data/s1.txt" >"$layouts_data/s1-1252.txt"
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$data/s1.txt"; } >"$layouts_data/s1-utf16.txt"
    echo "$layouts_version" >"$layouts_data/version"
}

# perl's shortest-match removal of X to Y, both taken literally.
perl_remove() { # x y in out
    X_="$1" Y_="$2" perl -0777 -pe 's/\Q$ENV{X_}\E.*?\Q$ENV{Y_}\E//gs' "$3" >"$4"
}

s5_layout() { # name x y
    local name="$1" x="$2" y="$3" file="$layouts_data/$1.txt"
    local size_kb=$(($(stat -c %s "$file") / 1024))
    local out="$work/s5-$name"
    mkdir -p "$out"
    local perl_r perl_sync_r minimal_r fast_r perl_best fast_best
    export -f perl_remove
    perl_r=$(timed_runs "$RUNS" ":" -- bash -c 'perl_remove "$@"' _ "$x" "$y" "$file" "$work/s5-$name-perl")
    perl_best=$(best_of_last)
    # vellumine's result is on disk when it ends; perl's only after a sync.
    perl_sync_r=$(timed_runs "$RUNS" ":" -- bash -c 'perl_remove "$@" && sync -f "$4"' _ "$x" "$y" "$file" "$work/s5-$name-perl")
    minimal_r=$(timed_runs "$RUNS" "rm -f $work/s5-$name-minimal" -- "$minimal" "$file" "$x" "$y" "$work/s5-$name-minimal")
    fast_r=$(timed_runs "$RUNS" "rm -f $out/$name.txt" -- "$cli" -q -x "$x" -y "$y" -d -o "$out" "$file")
    fast_best=$(best_of_last)
    row S5 "$name perl -0777 -pe" "$perl_r" ""
    row S5 "$name perl, then sync -f" "$perl_sync_r" ""
    row S5 "$name minimal removal" "$minimal_r" ""
    row S5 "$name vellumine fast" "$fast_r" "$(printf 'vs perl %s (best runs %s), vs perl+sync %s, vs minimal %s, peak/file %s; perl output %s' \
        "$(ratio "${fast_r% *}" "${perl_r% *}")" "$(ratio "$fast_best" "$perl_best")" "$(ratio "${fast_r% *}" "${perl_sync_r% *}")" \
        "$(ratio "${fast_r% *}" "${minimal_r% *}")" \
        "$(ratio "${fast_r#* }" "$size_kb")" "$(same "$out/$name.txt" "$work/s5-$name-perl")")"
}

s5() {
    layouts_corpus
    s5_layout lines '<em>' '</em>'
    s5_layout adjacent '<t>' '</t>'
    s5_layout sparse '<!--' '-->'
    s5_layout long '<pre>' '</pre>'
    s5_layout html '<script' '</script>'
}

s6_case() { # label file with-literal cli-options...
    local label="$1" file="$2" with_literal="$3"
    shift 3
    local out="$work/s6-$label"
    mkdir -p "$out-fast" "$out-literal"
    local fast_r literal_r note=""
    fast_r=$(timed_runs "$RUNS" "rm -f $out-fast/*" -- "$cli" -q -x '[' -y ']' "$@" -o "$out-fast" "$file")
    if [ "$with_literal" = yes ]; then
        literal_r=$(timed_runs "$LITERAL_RUNS" "rm -f $out-literal/*" -- "$cli" -q --engine literal -x '[' -y ']' "$@" -o "$out-literal" "$file")
        row S6 "$label literal" "$literal_r" ""
        note="fast/literal $(ratio "${fast_r% *}" "${literal_r% *}"); fast vs literal $(same "$out-fast" "$out-literal")"
    fi
    row S6 "$label fast" "$fast_r" "$note"
    s6_last="${fast_r% *}"
}

s6() {
    layouts_corpus
    s6_case "rerun 16k []" "$layouts_data/rerun16k.txt" yes
    local small="$s6_last"
    s6_case "rerun 160k []" "$layouts_data/rerun160k.txt" no
    row S6 "rerun 160k / 16k" "$s6_last 0" "time ratio $(ratio "$s6_last" "$small") (10 x the stretches)"
    s6_case "-r x over 16k [x]" "$layouts_data/kept16k.txt" yes -r x
    # A greyed "remove delimiters" (a stored 2, which only the window can
    # read) leaves every stretch alone: the rewriting must cost nothing.
    local greyed
    greyed=$("$root/build-bench/bin/vellumine_phases" "$layouts_data/lines.txt" '<em>' '</em>' \
        "$work/s6-greyed.txt" 2 2>&1 | awk '$1 == "rewrite" { print $2 }')
    row S6 "greyed -d, lines: rewrite" "$greyed 0" "text $(cmp -s "$work/s6-greyed.txt" "$layouts_data/lines.txt" && echo unchanged || echo CHANGED)"
}

s7() {
    layouts_corpus
    local utf8_r utf8_best
    mkdir -p "$work/s7-utf8" "$work/s7-1252" "$work/s7-utf16"
    cp "$data/s1.txt" "$work/s7-s1.txt"
    utf8_r=$(timed_runs "$RUNS" "rm -f $work/s7-utf8/*" -- "$cli" -q -x "$X" -y "$Y" -d -o "$work/s7-utf8" "$work/s7-s1.txt")
    utf8_best=$(best_of_last)
    row S7 "UTF-8 (S1)" "$utf8_r" ""
    for enc in 1252 utf16; do
        local r best
        r=$(timed_runs "$RUNS" "rm -f $work/s7-$enc/*" -- "$cli" -q -x "$X" -y "$Y" -d -o "$work/s7-$enc" "$layouts_data/s1-$enc.txt")
        best=$(best_of_last)
        local from=WINDOWS-1252
        [ "$enc" = utf16 ] && from=UTF-16
        iconv -f "$from" -t UTF-8 "$work/s7-$enc/s1-$enc.txt" >"$work/s7-$enc-back.txt"
        row S7 "$enc" "$r" "vs UTF-8 $(ratio "${r% *}" "${utf8_r% *}") (best runs $(ratio "$best" "$utf8_best")); output as UTF-8 $(same "$work/s7-$enc-back.txt" "$work/s7-utf8/s7-s1.txt")"
    done
    s7_big
}

# Peak memory against the file's size on a big file with few stretches (the
# literal engine runs one pass per middle over the whole text): each pass
# must work within the one text, the line-break passes lengthening it.
s7_big() {
    local big="$layouts_data/big.txt"
    if [ ! -s "$big" ]; then
        {
            printf '%sa%s\n' "$X" "$Y"
            for _ in 1 2 3 4 5; do
                sed "s/$X/<kept>/g" "$data/s1.txt"
                printf '%s%s\n' "$X" "$Y"
            done
        } >"$big"
    fi
    local big_kb=$(($(stat -c %s "$big") / 1024))
    local engine r
    for engine in literal fast; do
        mkdir -p "$work/s7-big-$engine"
        r=$(timed_runs "$LITERAL_RUNS" "rm -f $work/s7-big-$engine/*" -- "$cli" -q -x "$X" -y "$Y" -e --engine "$engine" -o "$work/s7-big-$engine" "$big")
        row S7 "big file -e, $engine" "$r" "peak/file $(ratio "${r#* }" "$big_kb")"
    done
    echo "S7   big file: fast vs literal $(same "$work/s7-big-fast" "$work/s7-big-literal")"
}

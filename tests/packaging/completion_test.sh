#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Completes command lines as bash would on a Tab and compares the offers.
#   completion_test.sh BASH_COMPLETION COMPLETION_SCRIPT VELLUMINE_CLI
set -uo pipefail
# shellcheck source=/dev/null
source "$1"
# shellcheck source=/dev/null
source "$2"
cli=$3
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
mkdir pages && touch page.html notes.txt

failures=0
# expect "LINE BEFORE THE CURSOR" "SORTED OFFERS"
expect() {
    local line="$cli $1"
    COMP_LINE=$line COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vellumine_cli "$cli" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [[ $got != "$2" ]]; then
        echo "FAIL: '$1' offered '$got', expected '$2'"
        failures=$((failures + 1))
    fi
}

expect "--eng" "--engine"
expect "--in" "--in-place"
expect "--engine " "fast literal"
expect "--engine=l" "literal"
expect "-o " "pages"
expect "--output p" "pages"
expect "-x " ""
expect "-x A -y B -o pages " "notes.txt page.html pages"
expect "-x A -y B -o pages -- --en" ""
expect "--folder " "pages"
expect "--color=al" "always"
expect "--color " "notes.txt page.html pages"

echo "$((12 - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window during long work, driven like a person on the X display it is
# given (run it under xvfb-run). One behaviour per call:
#   stop     the progress window appears, its count moves, and Stop (Esc) ends
#            the run with "Stopped. ..."; every result is whole or absent
#   repaint  an area of the window uncovered mid-run is painted again
#   close    closing the window mid-run ends the program after the file in hand
#   flood    the third failure report offers to silence the rest, which the
#            closing message then counts
#   closes   a close sent the moment the window appears always ends the program
#            (50 starts, about 35 s; STARTS=500 for a closer look)
# Usage: long_run_e2e.sh BIN_DIR BEHAVIOUR
set -euo pipefail

bin="$1"
behaviour="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
app_pid=""
# A program still running at the end is killed; E2E_KEEP=1 keeps the temporary folder.
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; [ "${E2E_KEEP:-}" = 1 ] || rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL ($behaviour): $*" >&2
    [ -f "$tmp/ui.log" ] && tail -n 20 "$tmp/ui.log" | sed 's/^/ui.log: /' >&2
    [ -f "$tmp/app.err" ] && tail -n 30 "$tmp/app.err" | sed 's/^/vellumine: /' >&2
    exit 1
}

# Polls a condition (a shell command) every 0.1 s for up to $1 seconds.
wait_for() {
    local tries=$(($1 * 10)) what="$2"
    shift 2
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out waiting for $what"
        sleep 0.1
    done
}
logged() { [ -f "$tmp/ui.log" ] && grep -q "$1" "$tmp/ui.log"; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
windows() { xdotool search --onlyvisible --name '^Vellumine$' 2>/dev/null || true; }
chooser_shown() { xdotool search --onlyvisible --name '^Please select folder:$' >/dev/null 2>&1; }
window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
click() { # X Y in the main window
    xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.2
    xdotool click 1
}

export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config"
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=generic
export VELLUMINE_NO_HOME_PAGE=1 VELLUMINE_UI_LOG="$tmp/ui.log"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Quillmark" "$tmp/in" "$tmp/results" "$tmp/cli"

start() { # RESULTS_FOLDER
    printf '[General]\nShowAgain=1\nText1=<a>\nText2=</a>\nText3=%s\nExtension=txt\n' "$1" \
        >"$XDG_CONFIG_HOME/Quillmark/Vellumine.ini"
    "$bin/vellumine" >>"$tmp/app.out" 2>>"$tmp/app.err" &
    app_pid=$!
    # Polled closely: a close is to follow the window's appearing at once.
    main=""
    for _ in $(seq 1 2400); do
        main="$(windows | head -n 1)"
        [ -n "$main" ] && return
        sleep 0.05
    done
    fail "the main window did not appear"
}

# Lists every file of $tmp/in through "Add All Files In Folder": "txt", then the folder.
list_inputs() {
    click 400 166
    wait_for 30 "the extension prompt" window_count_is 2
    xdotool key --delay 50 ctrl+a BackSpace type "txt"
    xdotool key Return
    wait_for 30 "the folder chooser" chooser_shown
    sleep 0.5
    xdotool type --delay 20 "$tmp/in"
    xdotool key Return
    wait_for 60 "the folder chooser to close" bash -c "! xdotool search --onlyvisible --name '^Please select folder:\$'"
    sleep 0.5
}

# $1 files of $2 MB, each full of stretches from <a> to </a>.
make_inputs() {
    python3 - "$tmp/in" "$1" "$2" <<'PY'
import sys
folder, count, mb = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
line = b"keep <a>drop %d</a> keep\n"
for i in range(count):
    with open("%s/f%03d.txt" % (folder, i), "wb") as out:
        out.write(b"".join(line % (n % 97) for n in range(mb * 40000)))
PY
}

# Each result is whole (vellumine-cli's bytes) or absent, and no temporary file is left.
check_results() {
    "$bin/vellumine-cli" -q -x "<a>" -y "</a>" -o "$tmp/cli" "$tmp/in/"*.txt || fail "vellumine-cli failed"
    local written=0
    for f in "$tmp/results/"* "$tmp/results/".*; do
        case "$(basename "$f")" in .|..|'*'|'.*') continue ;; esac
        [ -f "$tmp/cli/$(basename "$f")" ] || fail "an unexpected file was left: $(basename "$f")"
        cmp -s "$f" "$tmp/cli/$(basename "$f")" || fail "$(basename "$f") is not the whole result"
        written=$((written + 1))
    done
    echo "$written"
}

run_long() { # starts a long run and waits for its progress window
    make_inputs "${FILES:-60}" "${MB:-2}"
    start "$tmp/results"
    list_inputs
    click 268 511
    wait_for 60 "the progress window" logged '^progress: Removing'
    wait_for 30 "the progress window on screen" window_count_is 2
}

case "$behaviour" in
stop)
    run_long
    first="$(grep -m1 -o '[0-9]* of [0-9]* files' "$tmp/ui.log" | cut -d' ' -f1)"
    wait_for 60 "the count to move" bash -c "grep -o '[0-9]* of [0-9]* files' '$tmp/ui.log' | tail -n1 | awk '{exit !(\$1 > $first)}'"
    progress="$(windows | grep -vx "$main" | head -n 1)"
    xdotool windowfocus --sync "$progress" key Escape
    wait_for 60 "the closing message" logged '^Vellumine: Stopped\. [0-9]* of 60 files were processed\.$'
    processed="$(grep -o 'Stopped\. [0-9]*' "$tmp/ui.log" | cut -d' ' -f2)"
    [ "$processed" -lt 60 ] || fail "the run was not stopped early"
    written="$(check_results)"
    [ "$written" -eq "$processed" ] || fail "$written results for $processed processed files"
    xdotool key Return
    wait_for 30 "the closing message to close" window_count_is 1
    ;;
repaint)
    run_long
    # A black window over a white part of the main window ("Options"), then gone.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    python3 "$here/x11_screen.py" cover $((X + 20)) $((Y + 310)) 200 40 1 &
    sleep 0.5
    [ "$(python3 "$here/x11_screen.py" pixel $((X + 120)) $((Y + 330)))" = 000000 ] || fail "the area was not covered"
    wait $!
    sleep 0.5
    logged '^Vellumine: Done' && fail "the run ended before the area was uncovered; make it longer"
    [ "$(python3 "$here/x11_screen.py" pixel $((X + 120)) $((Y + 330)))" != 000000 ] ||
        fail "the uncovered area was not painted again during the run"
    ;;
close)
    run_long
    python3 "$here/close_window.py" "$main"
    wait_for 60 "the program to end" ended
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    written="$(check_results)"
    [ "$written" -lt 60 ] || fail "the run went on to its end after the close"
    logged '^Vellumine: ' && fail "a box was shown after the close"
    ;;
flood)
    for i in 1 2 3 4 5; do printf 'x<a>y</a>\n' >"$tmp/in/$i.txt"; done
    start "$tmp/no such folder"
    list_inputs
    click 268 511
    for n in 1 2; do
        wait_for 30 "failure report $n" bash -c "[ \$(grep -c '^Application Error: ' '$tmp/ui.log') -ge $n ]"
        grep '^Application Error: ' "$tmp/ui.log" | sed -n "${n}p" | grep -q '\[ \]' &&
            fail "report $n already offers to silence the rest"
        sleep 0.3
        xdotool key Return
    done
    wait_for 30 "failure report 3" bash -c "[ \$(grep -c '^Application Error: ' '$tmp/ui.log') -ge 3 ]"
    grep '^Application Error: ' "$tmp/ui.log" | sed -n 3p | grep -q '\[ \] Do not show further errors of this run$' ||
        fail "the third report does not offer to silence the rest"
    sleep 0.3
    # The check box follows the text; Tab from the OK button reaches it.
    xdotool key Tab space Return
    wait_for 30 "the closing message" logged '^Vellumine: Done\.'
    [ "$(grep -c '^Application Error: ' "$tmp/ui.log")" -eq 3 ] || fail "reports were shown after the tick"
    logged '^Vellumine: Done\. 5 of 5 files could not be processed\.$' || fail "the closing message does not count the failures"
    ;;
closes)
    for n in $(seq 1 "${STARTS:-50}"); do
        start "$tmp/results"
        python3 "$here/close_window.py" "$main"
        for _ in $(seq 1 200); do ended && break; sleep 0.05; done
        ended || fail "start $n: the program did not end after a close sent at once"
        wait "$app_pid" || fail "start $n: the program ended with status $?"
        app_pid=""
    done
    ;;
*)
    fail "no such behaviour: $behaviour"
    ;;
esac
echo "PASS ($behaviour)"

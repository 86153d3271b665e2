#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built desktop program like a person, on the X display it is given
# (run it under xvfb-run): "Load Sample/Example Files", answer No, "Start
# Removing", confirm "Done. The files have been modified.", compare the results
# folder byte for byte with vellumine-cli's output for the same inputs, close
# the window, start again and check that X, Y and the results folder came back.
#
# Usage: window_e2e.sh BIN_DIR
# Environment: E2E_SHOTS=DIR keeps a screenshot of each stage there (needs
# ImageMagick's import); E2E_KEEP=1 keeps the temporary folder.
set -euo pipefail

bin="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tmp="$(mktemp -d)"
app_pid=""

cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ "${E2E_KEEP:-}" = 1 ]; then
        echo "kept: $tmp"
    else
        rm -rf "$tmp"
    fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    shot "failure"
    [ -f "$tmp/ui.log" ] && sed 's/^/ui.log: /' "$tmp/ui.log" >&2
    [ -f "$tmp/app.err" ] && tail -n 30 "$tmp/app.err" | sed 's/^/vellumine: /' >&2
    exit 1
}

stage=0
shot() {
    [ -n "${E2E_SHOTS:-}" ] || return 0
    stage=$((stage + 1))
    mkdir -p "$E2E_SHOTS"
    import -window root "$E2E_SHOTS/$(printf '%02d' "$stage")-$1.png" || true
}

# Polls a condition (a shell command) every 0.2 s for up to $1 seconds.
wait_for() {
    local seconds="$1" what="$2"
    shift 2
    local tries=$((seconds * 5))
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for $what"
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended while waiting for $what"
        sleep 0.2
    done
}

ui_lines() { [ -f "$tmp/ui.log" ] && wc -l <"$tmp/ui.log" || echo 0; }
has_boxes() { [ "$(ui_lines)" -ge "$1" ]; }
# The visible windows titled "Vellumine": the main window, then any box over it.
windows() { xdotool search --onlyvisible --name '^Vellumine$' 2>/dev/null || true; }
window_count_is() { [ "$(windows | wc -l)" -eq "$1" ]; }
box_window() { windows | grep -vx "$main" | head -n 1; }

click() { # WINDOW X Y: a left click at a point of the window's client area
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.2
    xdotool click 1
}

# A temporary home and settings store: no start-up picture (it asks not to
# be shown again), and the results folder set as a user would have left it.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config"
results="$tmp/results"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Quillmark" "$results" "$tmp/cli"
settings="$XDG_CONFIG_HOME/Quillmark/Vellumine.ini"
printf '[General]\nShowAgain=1\nText3=%s\n' "$results" >"$settings"
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=generic
export VELLUMINE_NO_HOME_PAGE=1 VELLUMINE_UI_LOG="$tmp/ui.log"

"$bin/vellumine" >"$tmp/app.out" 2>"$tmp/app.err" &
app_pid=$!
main="$(timeout 120 xdotool search --sync --onlyvisible --name '^Vellumine$' | head -n 1)" ||
    fail "the main window did not appear"
[ -n "$main" ] || fail "the main window did not appear"
wait_for 30 "the main window alone" window_count_is 1
sleep 1
shot "started"

# "Load Sample/Example Files" (PushButton3, 256x27 at 272,187) lists the
# samples and asks whether to open their folder.
click "$main" 400 200
wait_for 60 "the question box" has_boxes 1
grep -q '^Vellumine: Would you like this software to open the folder where these sample files' \
    "$tmp/ui.log" || fail "the first box is not the question about the samples folder"
wait_for 30 "the question box window" window_count_is 2
sleep 0.5
shot "question"
# Escape is the box's No (its only button in the No role).
xdotool key Escape
wait_for 30 "the question box to close" window_count_is 1
shot "samples-listed"

# "Start Removing" (PushButton8, 520x27 at 8,498).
click "$main" 268 511
wait_for 120 "the closing box" has_boxes 2
wait_for 30 "the closing box window" window_count_is 2
sleep 0.5
shot "done"
expected="$(printf 'Vellumine: Would you like this software to open the folder where these sample files are stored (so that you can view them before working with them)?\nVellumine: Done. The files have been modified.')"
[ "$(cat "$tmp/ui.log")" = "$expected" ] ||
    fail "the program did not show just the question and \"Done. The files have been modified.\" (and open nothing)"
xdotool key Return
wait_for 30 "the closing box to close" window_count_is 1
shot "closed-box"

# The same inputs through vellumine-cli, byte for byte.
samples=()
for f in "$bin/Samples/"*; do samples+=("$f"); done
[ "${#samples[@]}" -ge 4 ] || fail "expected the 4 sample files beside the program, found ${#samples[@]}"
"$bin/vellumine-cli" -q -x "<removeme>" -y "</removeme>" -o "$tmp/cli" "${samples[@]}" ||
    fail "vellumine-cli failed on the samples"
[ "$(ls -A "$results")" = "$(ls -A "$tmp/cli")" ] ||
    fail "the results folder holds $(ls -A "$results" | tr '\n' ' ')but vellumine-cli wrote $(ls -A "$tmp/cli" | tr '\n' ' ')"
for f in "$tmp/cli/"*; do
    cmp "$f" "$results/$(basename "$f")" || fail "$(basename "$f") differs from vellumine-cli's result"
    cmp -s "$f" "$bin/Samples/$(basename "$f")" && fail "$(basename "$f") came out unchanged"
done
for f in "${samples[@]}"; do
    cmp -s "$f" "$here/../../resources/Samples/$(basename "$f")" || fail "the sample $(basename "$f") was changed"
done

# Close the window as a window manager would; the program ends by itself.
python3 "$here/close_window.py" "$main"
for _ in $(seq 1 150); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# What came back: the settings file, then the window of a fresh start.
read_setting() {
    python3 - "$settings" "$1" <<'PY'
import configparser, sys
store = configparser.ConfigParser(interpolation=None)
store.optionxform = str
store.read(sys.argv[1], encoding="utf-8")
print(store["General"][sys.argv[2]].strip('"'))
PY
}
[ "$(read_setting Text1)" = "<removeme>" ] || fail "the settings file holds X = $(read_setting Text1)"
[ "$(read_setting Text2)" = "</removeme>" ] || fail "the settings file holds Y = $(read_setting Text2)"
[ "$(read_setting Text3)" = "$results" ] || fail "the settings file holds the results folder $(read_setting Text3)"

report="$(VELLUMINE_STARTUP_CHECK=1 timeout 120 "$bin/vellumine" 2>>"$tmp/app.err")" ||
    fail "the restarted program failed its start-up check"
echo "$report"
grep -qx "start string: <removeme>" <<<"$report" || fail "X did not come back into the window"
grep -qx "end string: </removeme>" <<<"$report" || fail "Y did not come back into the window"
grep -qx "results folder: $results" <<<"$report" || fail "the results folder did not come back into the window"
grep -qx "window: shown" <<<"$report" || fail "the restarted window was not shown"
echo "PASS: the real window removed, reported and remembered as expected"

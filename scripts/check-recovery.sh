#!/usr/bin/env bash
# Crash recovery checked on a real window under Xvfb: answer two questions, wait, kill the
# program with SIGKILL, start it again and accept the offer to restore; then save and compare
# the file byte for byte with what a window given the same two answers saves. Then the same for
# a text typed into a box that still has the focus when the program is killed.
#
#   scripts/check-recovery.sh [DISPLAY_NUMBER] [BUILD_DIR]
#
# Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick). Leaves its
# files and screenshots in a temporary folder that it names at the end; exits non-zero when a
# check fails.
set -euo pipefail

display=":${1:-95}"
build=$(realpath "${2:-build}")
app="$build/src/app/brevant"
[ -x "$app" ] || { echo "no program at $app: build it first" >&2; exit 2; }
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

work=$(mktemp -d /tmp/check-recovery.XXXXXX)
# The program's data and the file dialog's settings stay in the temporary folder.
export DISPLAY="$display" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
recovery="$XDG_DATA_HOME/Steam System Brevant/recovery"
cd "$work"

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
app_pid=""
finish() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
sleep 1

fail() { echo "FAIL: $*" >&2; exit 1; }
shot() { import -window root -crop 1000x700+0+0 "$work/$1.png"; }

# Starts the program and waits for its window; sets app_pid and win.
start() {
    "$app" >>"$work/app.log" 2>&1 &
    app_pid=$!
    # The splash comes first; a click anywhere closes it.
    local splash
    splash=$(xdotool search --sync --onlyvisible --pid "$app_pid" | head -1)
    sleep 0.5
    xdotool mousemove --window "$splash" 300 100 click 1
    win=$(xdotool search --sync --onlyvisible --pid "$app_pid" --name "Steam System Brevant" | head -1)
    sleep 0.5
}

# Clicks at a point of the main window, in pixels from its top left corner.
click() {
    xdotool mousemove --window "$win" "$1" "$2" click 1
    sleep 0.3
}

# The Next button twice: the Steam System Profiling page. Then SC1 "yes" and SC2 "at least
# quarterly", 10 points each.
answer_two() {
    click 125 33
    click 125 33
    click 405 269
    click 405 358
}

# Kills the program as a crash would, with SIGKILL.
crash() {
    kill -9 "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# File, Save As, and a path typed into the dialog.
save_as() {
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    xdotool key alt+f
    sleep 0.3
    xdotool key a
    xdotool search --sync --onlyvisible --name "Save As" >/dev/null
    sleep 0.3
    xdotool type --delay 10 "$1"
    xdotool key Return
    for _ in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
    [ -s "$1" ] || fail "Save As did not write $1"
}

# Whether a message box titled "Unsaved Answers" shows within two seconds.
offer_shown() {
    timeout 2 xdotool search --sync --onlyvisible --name "Unsaved Answers" >/dev/null 2>&1
}

echo "1. answer two questions, wait, kill with SIGKILL"
start
answer_two
sleep 3
shot 1-answered
copies=("$recovery"/answers-*.txt)
[ -f "${copies[0]}" ] || fail "no recovery copy after three seconds"
cp "${copies[0]}" "$work/copy-before-kill.txt"
crash
echo "   left: $(cd "$recovery" && echo *)"

echo "2. start again and accept"
start
offer_shown || fail "no offer to restore"
shot 2-offer
xdotool key Return
sleep 0.5
caption=$(xdotool getwindowname "$win")
[ "$caption" = "Steam System Brevant" ] || fail "caption after restoring: $caption"
click 125 33
click 125 33
shot 3-restored
save_as "$work/restored.txt"
caption=$(xdotool getwindowname "$win")
[ "$caption" = "Steam System Brevant - restored.txt" ] || fail "caption after Save As: $caption"
ls "$recovery"/answers-*.txt >/dev/null 2>&1 && fail "the copy outlived the save"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

echo "3. a window given the same two answers, saved"
start
offer_shown && fail "a copy was offered again"
answer_two
save_as "$work/expected.txt"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

cmp "$work/restored.txt" "$work/expected.txt" || fail "the restored answers save differently"
cmp "$work/restored.txt" "$work/copy-before-kill.txt" || fail "the copy differs from the save"
grep -q $'^SC1_1=True\r$' "$work/restored.txt" || fail "SC1 yes is not in the saved file"
grep -q $'^SC2_1=True\r$' "$work/restored.txt" || fail "SC2 at least quarterly is not in the saved file"
echo "   both answers came back; restored.txt equals expected.txt byte for byte ($(wc -c <"$work/restored.txt") bytes)"

echo "4. type into Basic Data A, wait, kill with SIGKILL while the box has the focus"
typed="Brewery with two boilers"
start
offer_shown && fail "an offer before anything was typed"
click 125 33
click 400 270
xdotool type --delay 30 "$typed"
sleep 3
shot 4-typed
grep -q "^BD1_1=$typed" "$recovery"/answers-*.txt || fail "the typed text is not in the recovery copy"
crash

echo "5. start again and accept"
start
offer_shown || fail "no offer to restore the typed text"
xdotool key Return
sleep 0.5
click 125 33
shot 5-restored
save_as "$work/typed.txt"
grep -q $'^BD1_1='"$typed"$'\r$' "$work/typed.txt" || fail "the typed text did not come back whole"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "PASS: both answers and the typed text came back"
echo "files and screenshots: $work"

#!/usr/bin/env bash
# Checks the Windows installer as a user meets it, under Wine, in a Wine prefix made afresh for
# it (a clean machine) and with nothing of the build on its path:
#  - setup.exe /S installs into Program Files, with a Start menu shortcut that carries the icon
#    and an entry in Add/Remove Programs, and leaves the .txt file association alone;
#  - the installed brevant-cli.exe scores, plans and compares every fixture byte for byte as the
#    Linux build's brevant-cli does;
#  - the installed brevant.exe shows the splash, then the assessment window; a question answered
#    there is kept in a recovery copy in %APPDATA%, offered again at the next start after the
#    program was killed, saved through the save dialog, and there again when the file is opened
#    at the next start (driven with xdotool under Xvfb; screenshots in BUILD/install-check/);
#  - the uninstaller, as Add/Remove Programs runs it quietly, removes all of it.
# Exits non-zero on any failure.
#
#   scripts/windows-install-check.sh [BUILD_DIR]   (default: $WINDOWS_BUILD_DIR or build-windows)
#   BREVANT_LINUX_CLI  the Linux brevant-cli to compare with (default: build/src/brevant-cli,
#                      built there when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(cd "${1:-${WINDOWS_BUILD_DIR:-build-windows}}" && pwd)
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build_dir"
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
setup=$build_dir/brevant-$version-windows-x64-setup.exe
out=$build_dir/install-check
rm -rf "$out"
mkdir -p "$out"

export WINEPREFIX=$out/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The installed programs find everything they load by themselves.
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR
trap 'wineserver -k 2>/dev/null || true' EXIT

step() { echo "== $*"; }
shot() { import -window root "$out/$1.png"; }
fail() {
    echo "FAIL: $*" >&2
    shot failure || true
    exit 1
}
# The value of a registry value, or nothing.
registry() { { wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
# The association of .txt, as Explorer sees it.
txt_association() { { wine reg query 'HKCR\.txt' /s 2>&1 || true; } | tr -d '\r'; }

step "a clean machine: a new Wine prefix"
cmake/wine-prefix.sh
# Wine names the Windows user after the Linux one.
windows_user=$(id -un)
users_folder=$WINEPREFIX/drive_c/users/$windows_user/Documents
[ -d "$users_folder" ] || fail "no Documents folder for $windows_user"
txt_before=$(txt_association)

step "setup.exe /S"
[ -f "$setup" ] || fail "no installer: $setup"
wine "$setup" /S || fail "setup.exe /S exited with $?"
programs="$WINEPREFIX/drive_c/Program Files/Steam System Brevant"
for file in brevant.exe brevant-cli.exe uninstall.exe Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll \
    platforms/qwindows.dll styles/qwindowsvistastyle.dll doc/brevant.txt doc/brevant-cli.txt; do
    [ -f "$programs/$file" ] || fail "not installed: $file"
done
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Steam System Brevant.lnk"
[ -f "$shortcut" ] || fail "no Start menu shortcut"
# The target and the icon, as UTF-16 in the shortcut.
[ "$(tr -d '\0' <"$shortcut" | grep -ao 'Steam System Brevant\\brevant\.exe' | wc -l)" -ge 2 ] ||
    fail "the shortcut does not start brevant.exe with its icon"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Steam System Brevant'
install_location='C:\Program Files\Steam System Brevant'
[ "$(registry "$key" DisplayName)" = "Steam System Brevant" ] || fail "DisplayName"
[ "$(registry "$key" DisplayVersion)" = "$version" ] || fail "DisplayVersion"
[ "$(registry "$key" Publisher)" = "Orvane" ] || fail "Publisher"
[ "$(registry "$key" DisplayIcon)" = "$install_location\\brevant.exe,0" ] || fail "DisplayIcon"
[ "$(registry "$key" UninstallString)" = "\"$install_location\\uninstall.exe\"" ] || fail "UninstallString"
quiet=$(registry "$key" QuietUninstallString)
[ "$quiet" = "\"$install_location\\uninstall.exe\" /S" ] || fail "QuietUninstallString: $quiet"
[ "$(txt_association)" = "$txt_before" ] || fail "the installer changed the .txt association"

step "the installed brevant-cli.exe against the Linux build's brevant-cli"
linux_cli=${BREVANT_LINUX_CLI:-build/src/brevant-cli}
if [ ! -x "$linux_cli" ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --target brevant-cli -j"$(nproc)" >/dev/null
fi
linux_cli=$(realpath "$linux_cli")
# run NAME ARGUMENT...: both programs, in the fixtures' folder; their output, errors and exit
# status must be the same bytes.
run() {
    local name=$1
    shift
    local status=0
    local file=$out/cli/$name
    (cd tests/data && wine "$install_location\\brevant-cli.exe" "$@") >"$file.windows" 2>"$file.windows-err" ||
        status=$?
    echo "$status" >>"$file.windows-err"
    status=0
    (cd tests/data && "$linux_cli" "$@") >"$file.linux" 2>"$file.linux-err" || status=$?
    echo "$status" >>"$file.linux-err"
    cmp "$file.windows" "$file.linux" || fail "brevant-cli $*: the output differs"
    cmp "$file.windows-err" "$file.linux-err" || fail "brevant-cli $*: errors or exit status differ"
}
mkdir -p "$out/cli"
fixtures=()
for fixture in tests/data/*.txt; do
    fixtures+=("$(basename "$fixture")")
done
for format in csv json; do
    run "score-$format" score --format "$format" "${fixtures[@]}"
    for fixture in "${fixtures[@]}"; do
        run "score-$format-$fixture" score --format "$format" "$fixture"
    done
done
for fixture in "${fixtures[@]}"; do
    for format in text csv json; do
        run "plan-$format-$fixture" plan --format "$format" "$fixture"
    done
done
for format in text csv json; do
    run "compare-$format" compare --format "$format" mixed.txt best.txt
done
(cd tests/data && wine "$install_location\\brevant-cli.exe" score fresh.txt best.txt mixed.txt) |
    cmp - tests/data/score-expected.csv || fail "the scores differ from tests/data/score-expected.csv"

# Waits for a visible window named NAME (a regular expression) that is WIDTH pixels wide or more
# (or less, for a negative WIDTH); prints its id.
wait_window() {
    local name=$1 width=$2
    for _ in $(seq 1 120); do
        for window in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
            local shown
            shown=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
            if { [ "$width" -ge 0 ] && [ "${shown:-0}" -ge "$width" ]; } ||
                { [ "$width" -lt 0 ] && [ "${shown:-0}" -gt 0 ] && [ "$shown" -lt $((-width)) ]; }; then
                echo "$window"
                return 0
            fi
        done
        sleep 0.5
    done
    return 1
}
# Waits until no window named NAME shows.
wait_gone() {
    for _ in $(seq 1 60); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    return 1
}
# Keys to the window given, as a user types them.
keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 100 "$@"
}
# The colour of the screen's pixel X Y, as RRGGBB.
pixel() {
    import -window root "$out/screen.png"
    convert "$out/screen.png" -crop "1x1+$1+$2" txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'
}
# Whether the pixel X Y of a window is the dot of a chosen option: black, or blue with the focus,
# where an option not chosen is white.
dot() {
    local colour
    eval "$(xdotool getwindowgeometry --shell "$1")"
    colour=$(pixel $((X + $2)) $((Y + $3)))
    [ $((16#${colour:0:2})) -lt 128 ]
}
# Starts the installed brevant.exe with the arguments given; prints its process id.
start_brevant() {
    (cd "$out" && exec wine "$install_location\\brevant.exe" "$@") >>"$out/brevant.log" 2>&1 &
    echo $!
}
# The splash (narrower than the window) and, once a key closes it, the assessment window.
splash_then_window() {
    local splash
    splash=$(wait_window '^Steam System Brevant$' -700) || fail "no splash window"
    sleep 1
    shot "$1-splash"
    eval "$(xdotool getwindowgeometry --shell "$splash")"
    [ "$(pixel $((X + 20)) $((Y + HEIGHT - 20)))" = "CE6500" ] || fail "the splash is not drawn"
    keys "$splash" space
    wait_window "^Steam System Brevant" 700 || fail "no assessment window after the splash"
}

step "the installed brevant.exe: splash, window, an answer kept in %APPDATA% until a crash"
brevant_pid=$(start_brevant)
window=$(splash_then_window 1)
sleep 1
shot 2-window
[ "$(xdotool getwindowname "$window")" = "Steam System Brevant" ] || fail "the window's caption"
# Page 3, Steam System Profiling, by the Navigate menu; then SC1 "yes", with the mouse.
keys "$window" alt+v 3
sleep 1
xdotool mousemove --window "$window" 404 267 click 1
sleep 1
shot 3-answered
dot "$window" 404 267 || fail "SC1 yes is not chosen"
recovery="$WINEPREFIX/drive_c/users/$windows_user/AppData/Roaming/Steam System Brevant/recovery"
for _ in $(seq 1 20); do
    compgen -G "$recovery/answers-*.txt" >/dev/null && break
    sleep 0.5
done
compgen -G "$recovery/answers-*.lock" >/dev/null || fail "no lock in $recovery"
grep -q $'^SC1_1=True\r$' "$recovery"/answers-*.txt || fail "no recovery copy of the answer in $recovery"
# The program is killed, as a crash or a power cut would end it.
kill -KILL "$brevant_pid"
wait_gone '^Steam System Brevant' || fail "the killed window is still there"

step "the next start offers the answers again; Save"
start_brevant >/dev/null
window=$(splash_then_window 4)
offer=$(wait_window '^Unsaved Answers$' 0) || fail "no offer of the unsaved answers"
sleep 1
shot 5-offer
# Yes, the default button, with the focus in the question.
xdotool mousemove --window "$offer" 10 10 click 1
keys "$offer" Return
wait_gone '^Unsaved Answers$' || fail "the offer did not close"
keys "$window" alt+v 3
sleep 1
dot "$window" 404 267 || fail "SC1 yes is not restored"
keys "$window" ctrl+s
sleep 3
shot 6-save-dialog
saved="$users_folder/plant.txt"
xdotool type --delay 20 "C:\\users\\$windows_user\\Documents\\plant.txt"
xdotool key Return
wait_window '^Steam System Brevant - plant.txt$' 700 >/dev/null || fail "Save did not name the window after the file"
[ -f "$saved" ] || fail "nothing saved as $saved"
grep -q $'^SC1_1=True\r$' "$saved" || fail "the answer is not in the saved file"
cp "$saved" "$out/saved-first.txt"
! compgen -G "$recovery/answers-*.txt" >/dev/null || fail "the recovery copy is still there after Save"
keys "$window" alt+F4
wait_gone '^Steam System Brevant' || fail "the window did not close"

step "brevant.exe plant.txt: the answer again, and Save writes the same file"
start_brevant "C:\\users\\$windows_user\\Documents\\plant.txt" >/dev/null
window=$(splash_then_window 7)
[ "$(xdotool getwindowname "$window")" = "Steam System Brevant - plant.txt" ] || fail "the file did not open"
keys "$window" alt+v 3
sleep 1
shot 8-reopened
dot "$window" 404 267 || fail "SC1 yes is not chosen after reopening"
rm -f "$saved"
keys "$window" ctrl+s
for _ in $(seq 1 20); do
    [ -f "$saved" ] && break
    sleep 0.5
done
cmp "$saved" "$out/saved-first.txt" || fail "the reopened answers saved differ from the first save"
keys "$window" alt+F4
wait_gone '^Steam System Brevant' || fail "the window did not close"

step "the uninstaller, as Add/Remove Programs runs it: $quiet"
wine "$install_location\\uninstall.exe" /S || fail "uninstall.exe /S exited with $?"
for _ in $(seq 1 60); do
    [ -e "$programs" ] || break
    sleep 0.5
done
[ ! -e "$programs" ] || fail "the programs' folder is still there: $(ls "$programs")"
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is still there"
[ -z "$(registry "$key" DisplayName)" ] || fail "still listed in Add/Remove Programs"
[ "$(txt_association)" = "$txt_before" ] || fail "the .txt association changed"
[ -f "$saved" ] || fail "the uninstaller removed the user's assessment"

echo "Windows installer checked; screenshots in $out"

#!/bin/bash
# Instructions executed by the desktop program started with its splash closed at once, to the end
# of the assessment window's first paint, set against the bare window (bench_bare_window) to the
# end of its own: the figure of bench_startup that a busy machine does not move. Each is counted
# with callgrind up to the moment it asks to quit, which it does once its paint has ended.
#
#   bench/startup_instructions.sh [BUILD_DIR]      (default build; under X when DISPLAY is set,
#                                                  else with QT_QPA_PLATFORM=offscreen)
#
# Besides the totals it gives what the program spends beyond the bare window in four parts of
# Qt that only the text it shows decides (loading a font engine for each face and size, shaping
# the text, drawing its glyphs) and in the dynamic loader, and so the lowest ratio the program
# could reach if everything else it does cost nothing.
set -euo pipefail

build=${1:-build}
bench=$(cd "$build/bench" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's recovery folder lies in there, not in the user's.
export XDG_DATA_HOME="$work"

count() { # NAME PROGRAM [ARGUMENTS...]: profiles one start into $work/NAME.1
    local name=$1
    shift
    valgrind --tool=callgrind --dump-before='QCoreApplication::quit*' \
        --callgrind-out-file="$work/$name" "$@" >/dev/null 2>&1
    [ -f "$work/$name.1" ] || { echo "$* did not reach its first paint" >&2; exit 1; }
    callgrind_annotate --inclusive=yes --threshold=100 "$work/$name.1" >"$work/$name.inclusive" 2>/dev/null
}

total() { grep -m1 '^summary' "$work/$1.1" | awk '{print $2}'; }

# The inclusive count of the first function whose name holds PATTERN, 0 where none ran.
inclusive() {
    local found
    found=$(grep -m1 -F -- "$2" "$work/$1.inclusive" | awk '{gsub(",", "", $1); print $1}')
    echo "${found:-0}"
}

count bare "$bench/bench_bare_window"
count program "$bench/bench_startup" --child-close-splash

bare=$(total bare)
program=$(total program)
echo "platform: ${QT_QPA_PLATFORM:-default (DISPLAY)}"
printf '%-58s %14s %14s %14s\n' "instructions to the end of the first paint" "bare window" "program" "difference"
row() { printf '%-58s %14d %14d %14d\n' "$1" "$2" "$3" $(($3 - $2)); }
row "whole start" "$bare" "$program"

bareParts=0
programParts=0
for part in "font engines loaded:QFontconfigDatabase::fontEngine(QFontDef" \
    "text shaped:QTextEngine::shape(int)" \
    "glyphs drawn:QRasterPaintEngine::drawTextItem" \
    "dynamic loading:dl_main"; do
    label=${part%%:*}
    function=${part#*:}
    b=$(inclusive bare "$function")
    p=$(inclusive program "$function")
    row "  $label" "$b" "$p"
    bareParts=$((bareParts + b))
    programParts=$((programParts + p))
done
row "  everything else" $((bare - bareParts)) $((program - programParts))
awk -v b="$bare" -v p="$program" -v parts=$((programParts - bareParts)) 'BEGIN {
    printf "ratio to the bare window: %.3f\n", p / b
    printf "ratio with nothing but the parts above beyond the bare window: %.3f\n", (b + parts) / b
}'

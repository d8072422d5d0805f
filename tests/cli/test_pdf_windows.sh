#!/bin/sh
# brevant-cli.exe pdf run under Wine as a user runs it, with no display and no platform asked
# for, its PDFs read back with the host's poppler-utils (under Wine a Linux program's output
# does not reach a Windows one, so test_pdf cannot): the sheets, the paper and the title of
# the record, its text, and fonts embedded to draw it.
#   test_pdf_windows.sh RUN BREVANT_CLI FIXTURES
# RUN runs a Windows program (cmake/wine-run.sh); FIXTURES is tests/data.
set -u
run=$1
cli=$2
cd "$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM QT_QPA_FONTDIR BREVANT_WINE_FONTS DISPLAY WAYLAND_DISPLAY
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# record NAME FILE SHEETS PAPER [OPTION...]: the record of FILE has SHEETS sheets of PAPER.
record() {
    name=$1 file=$2 sheets=$3 paper=$4
    shift 4
    before=$failures
    pdf=$work/$name.pdf
    if ! "$run" "$cli" pdf --output "$pdf" "$@" "$file" >"$work/out" 2>"$work/err"; then
        fail "$name: brevant-cli.exe failed: $(cat "$work/err")"
        return
    fi
    info=$(pdfinfo "$pdf")
    echo "$info" | grep -qx "Pages: *$sheets" || fail "$name: not $sheets sheets: $(echo "$info" | grep Pages)"
    echo "$info" | grep -q "^Page size:.*$paper" || fail "$name: not on $paper: $(echo "$info" | grep 'Page size')"
    echo "$info" | grep -qx "Title: *Steam System Brevant - $file" || fail "$name: title: $(echo "$info" | grep Title)"
    [ "$(pdffonts "$pdf" | grep -c ' yes ')" -ge 2 ] || fail "$name: no fonts embedded to draw the text"
    pdftotext "$pdf" "$work/$name.txt"
    [ "$failures" -eq "$before" ] && echo "PASS: $name"
}

# contains NAME TEXT: the text of the record NAME holds TEXT.
contains() {
    grep -qF -- "$2" "$work/$1.txt" || fail "$1: has not \"$2\""
}

record mixed-a4 mixed.txt 20 A4 --paper a4
contains mixed-a4 "Score 47 of 340 (13.8%): 293 points still to gain."
contains mixed-a4 "Improvement Plan - sheet 20 of 20"
contains mixed-a4 "2026-12-13"
record best-letter best.txt 18 letter --paper letter
contains best-letter "Do you monitor your Fuel Cost To Generate Steam"
contains best-letter "Total Brevant Questionnaire Score"
contains best-letter "Summary Results - sheet 15 of 18"
record operating mixed.txt 3 A4 --page 4 --paper a4

echo "$failures failed"
[ "$failures" -eq 0 ]

#!/bin/sh
# Runs a QTest program of the Windows build under Wine (cmake/wine-run.sh): ctest's emulator
# for the tests (cmake/Windows.cmake). Under Wine a QTest program finds no console and sends a
# report meant for standard output to the debugger instead, so ctest would show nothing: the
# report goes to a file and is printed once the program ends, passed or failed.
set -u
program=$1
shift
report=$(mktemp "${TMPDIR:-/tmp}/qtest-report.XXXXXX")
trap 'rm -f "$report"' EXIT
"$(dirname "$0")/wine-run.sh" "$program" -o "Z:$(printf '%s' "$report" | tr / '\\'),txt" "$@"
status=$?
cat "$report"
exit $status

#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over its own sources (not Qt's generated
# files). Needs a configured build folder (default: build) and Debian's clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
cmake -S . -B "$build_dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >/dev/null # moc's headers must exist
# The compile commands without the test programs' precompiled header: GCC's cannot be read by
# clang-tidy, and each source is checked as it stands, with the headers it includes itself.
mkdir -p "$build_dir/tidy"
python3 - "$build_dir/compile_commands.json" "$build_dir/tidy/compile_commands.json" <<'PYTHON'
import json, re, sys
pch = re.compile(r' (-Xclang )?-include(-pch)? (-Xclang )?\S*cmake_pch\.hxx(\.pch)?| -Winvalid-pch')
commands = json.load(open(sys.argv[1]))
for entry in commands:
    entry['command'] = pch.sub('', entry['command'])
json.dump(commands, open(sys.argv[2], 'w'), indent=1)
PYTHON
run-clang-tidy -p "$build_dir/tidy" -j"$(nproc)" -quiet "^$(pwd)/(src|tests|bench)/" 2>&1 |
    { grep -E 'warning:|error:' || true; } | sort -u | tee -a /dev/stderr | { ! grep -q .; }

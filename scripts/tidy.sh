#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over its own sources (not Qt's generated
# files). Needs a configured build folder (default: build) and Debian's clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
cmake -S . -B "$build_dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)" >/dev/null # moc's headers must exist
run-clang-tidy -p "$build_dir" -j"$(nproc)" -quiet "^$(pwd)/(src|tests|bench)/" 2>&1 |
    { grep -E 'warning:|error:' || true; } | sort -u | tee /dev/stderr | { ! grep -q .; }

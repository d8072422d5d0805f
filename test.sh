#!/usr/bin/env bash
# Builds Steam System Brevant and runs every test. On a fresh Debian 12 machine it first
# installs the packages it needs. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages

build_dir=${BUILD_DIR:-build}
# BREVANT_CMAKE_OPTIONS adds options to the build, as CI does (-DBREVANT_WERROR=ON ...).
read -ra options <<<"${BREVANT_CMAKE_OPTIONS:-}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$build_dir" -j"$(nproc)"
cd "$build_dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"

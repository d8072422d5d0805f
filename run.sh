#!/usr/bin/env bash
# Builds Steam System Brevant and starts it. On a fresh Debian 12 machine it first installs
# the packages it needs.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target brevant

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: run it under Xvfb with  xvfb-run -a ./build/src/app/brevant  (xvfb-run is in Debian's xvfb package)" >&2
    exit 1
fi
exec build/src/app/brevant

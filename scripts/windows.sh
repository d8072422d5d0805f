#!/usr/bin/env bash
# Builds Steam System Brevant for 64-bit Windows on Debian 12, cross-compiled with MinGW-w64,
# runs every test under Wine, writes the portable zip and the installer, and then checks them
# installed under Wine (scripts/windows-install-check.sh). On a fresh Debian 12 machine it first
# installs the packages it needs. Exits non-zero on any failure.
#
#   WINDOWS_BUILD_DIR  the build folder (default: build-windows)
#   BREVANT_QT_MINGW   the archive of Qt for MinGW-w64, qt-6.4.2-mingw-w64.tar.xz (default: in
#                      ../shared/toolchains/ beside this checkout, or beside the main checkout
#                      of a git worktree); it is unpacked into the build folder once
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

# The cross compiler and Debian's host tools of Qt (moc, rcc, uic and their CMake packages), Wine
# with its own fonts (fonts-wine: without it Wine draws its menus in a fallback face), Xvfb for
# the windows under Wine, NSIS for the installer, groff for the manual pages as text, and what
# the checks use: poppler-utils, xdotool, ImageMagick.
ensure_packages cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools \
    wine wine64 fonts-wine fonts-liberation xvfb xauth xdotool imagemagick nsis groff-base \
    poppler-utils xz-utils zip unzip

build_dir=${WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)

qt_name=qt-6.4.2-mingw-w64
qt_dir=$build_dir/$qt_name
if [ ! -f "$qt_dir/mingw-w64-toolchain.cmake" ]; then
    archive=${BREVANT_QT_MINGW:-}
    if [ -z "$archive" ]; then
        main_checkout=$(dirname "$(git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo .)")
        for folder in ../shared/toolchains "$main_checkout/../shared/toolchains"; do
            if [ -f "$folder/$qt_name.tar.xz" ]; then
                archive=$folder/$qt_name.tar.xz
                break
            fi
        done
    fi
    if [ -z "$archive" ] || [ ! -f "$archive" ]; then
        echo "The Qt for MinGW-w64 ($qt_name.tar.xz) was not found: set BREVANT_QT_MINGW to it." >&2
        exit 1
    fi
    echo "Unpacking $archive"
    rm -rf "$qt_dir"
    tar -xJf "$archive" -C "$build_dir"
fi

launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DBREVANT_WINDOWS_QT="$qt_dir" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${launcher[@]}"
cmake --build "$build_dir" -j"$(nproc)"

# Under Xvfb, so that the consoles Wine opens for the programs can be read back. A test that
# fails is run once more: under Wine a program's output is now and then lost on a loaded
# machine (seen once in test_plancli, not reproduced since); a fault of the program fails twice.
(cd "$build_dir" && xvfb-run -a ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2)

cmake --build "$build_dir" --target package
cmake --build "$build_dir" --target windows-installer

scripts/windows-install-check.sh "$build_dir"

# Shared by run.sh, test.sh and .ci/run: installs the Debian packages the build, the tests and
# the program need, when any is missing. The tests check the installed desktop files with
# desktop-file-validate and appstreamcli, and the PDFs with poppler-utils; the Debian package
# is built with dpkg-shlibdeps. brevant-cli draws PDFs on Qt's offscreen platform. The
# accessibility test turns Qt's accessibility on through its platform headers
# (qt6-base-private-dev).
packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation
          poppler-utils desktop-file-utils appstream dpkg-dev file qt6-base-private-dev)

# What .ci/run needs besides: Clang, and compiler-rt for the sanitizer runtimes and libFuzzer
# (on Debian 12 libclang-rt-dev brings libclang-rt-14-dev, which clang only recommends), and
# the layout and lint checks (clang-format; clang-tidy, with run-clang-tidy).
ci_packages=(clang libclang-rt-dev clang-format clang-tidy)

# ensure_packages [PACKAGE...]: the packages named, or else those of the list above.
ensure_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${packages[@]}")
    local missing=()
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${apt[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${apt[@]}"
    else
        echo "Missing packages. Install them as root, then run this again:" >&2
        echo "  apt-get update && ${apt[*]}" >&2
        exit 1
    fi
}

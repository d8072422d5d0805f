# Shared by run.sh and test.sh: installs the Debian packages the build, the tests and the
# program need, when any is missing.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation poppler-utils)

ensure_packages() {
    local missing=()
    for pkg in "${packages[@]}"; do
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

#!/usr/bin/env bash
# Draws the committed pictures from their SVG sources: the banner (720 x 145, 24-bit RGB,
# flattened onto the splash window's orange), as the raw pixels of a binary PPM that the splash
# shows without decoding anything first; the icon at the usual sizes as PNGs, and from those the
# icon of the Windows programs and their installer (icon.ico). Run it after changing an SVG; the
# build itself uses only the drawn files. Needs Debian's librsvg2-bin and imagemagick.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 720 -h 145 banner.svg -o "$tmp/banner.png"
convert "$tmp/banner.png" -background '#CE6500' -flatten -alpha off -depth 8 banner.ppm
mkdir -p icons
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" icon.svg -o "icons/$size.png"
done
convert icons/{16,24,32,48,64,128,256}.png icon.ico

#!/usr/bin/env bash
# Draws the committed pictures from their SVG sources: the banner (720 x 145, 24-bit RGB,
# flattened onto the splash window's orange), as the raw pixels of a binary PPM that the splash
# shows without decoding anything first; the icon at the usual sizes as PNGs (installed for the
# desktop), each also as raw pixels, premultiplied BGRA (what the program's windows carry,
# with nothing to decode), and from the PNGs the icon of the Windows programs and their
# installer (icon.ico). Run it after changing an SVG; the build itself uses only the drawn
# files. Needs Debian's librsvg2-bin, imagemagick and python3.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 720 -h 145 banner.svg -o "$tmp/banner.png"
convert "$tmp/banner.png" -background '#CE6500' -flatten -alpha off -depth 8 banner.ppm
mkdir -p icons
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" icon.svg -o "icons/$size.png"
    # Premultiplied by alpha, blue first, rounded as Qt rounds: what a window's icon holds.
    convert "icons/$size.png" -depth 8 "RGBA:$tmp/icon.rgba"
    python3 - "$tmp/icon.rgba" "icons/$size.bgra" <<'PREMULTIPLY'
import sys
pixels = open(sys.argv[1], "rb").read()
out = bytearray(len(pixels))
for i in range(0, len(pixels), 4):
    r, g, b, a = pixels[i:i + 4]
    times = lambda c: (c * a + ((c * a) >> 8) + 0x80) >> 8
    out[i:i + 4] = bytes((times(b), times(g), times(r), a))
open(sys.argv[2], "wb").write(out)
PREMULTIPLY
done
convert icons/{16,24,32,48,64,128,256}.png icon.ico

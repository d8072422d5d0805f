#!/bin/sh
# Makes the Wine prefix $WINEPREFIX once, quietly: no prompts to install Mono or Gecko, no menu
# entries or file associations on the Linux desktop for what is installed in it, and Documents,
# Desktop and the other user folders as folders of its own, not links to the Linux home. Its
# Windows folder gets Wine's own fonts (Debian's fonts-wine), as a Windows folder has its
# fonts: this Wine does not find them where the package puts them, and without Tahoma, the
# face of Wine's menus and dialogs, they fall back on whatever face comes first.
set -eu
: "${WINEPREFIX:?names the Wine prefix to make}"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
[ -f "$WINEPREFIX/system.reg" ] && exit 0
log=$(mktemp)
if ! { wineboot --init && wineserver --wait; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
for folder in "$WINEPREFIX"/drive_c/users/*/*; do
    if [ -L "$folder" ]; then
        rm "$folder"
        mkdir "$folder"
    fi
done
if [ -d /usr/share/wine/fonts ]; then
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
fi

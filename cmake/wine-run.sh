#!/bin/sh
# Runs a program of the Windows build under Wine, with the DLLs and Qt's plugins found where
# they lie in the build: wine-run.sh PROGRAM.exe [ARGUMENT...]
#   WINEPREFIX             the Wine prefix (cmake/wine-prefix.sh makes it)
#   BREVANT_WINE_DLL_DIRS  Linux folders with the DLLs the program loads, ':' between them
#   BREVANT_WINE_PLUGINS   the Linux folder of Qt's plugins
#   BREVANT_WINE_FONTS     the Linux folder of the fonts of Qt's offscreen platform
set -u

# Wine's drive Z: is the Linux root.
windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
WINEPATH=
old_ifs=$IFS
IFS=:
for dir in ${BREVANT_WINE_DLL_DIRS:-}; do
    WINEPATH="$WINEPATH${WINEPATH:+;}$(windows_path "$dir")"
done
IFS=$old_ifs
export WINEPATH
if [ -n "${BREVANT_WINE_PLUGINS:-}" ]; then
    QT_PLUGIN_PATH=$(windows_path "$BREVANT_WINE_PLUGINS")
    export QT_PLUGIN_PATH
fi
if [ -n "${BREVANT_WINE_FONTS:-}" ]; then
    QT_QPA_FONTDIR=$(windows_path "$BREVANT_WINE_FONTS")
    export QT_QPA_FONTDIR
fi
# Wine keeps the Linux QT_* variables from Windows programs, and gives them WINEQT_* as QT_*.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done

exec wine "$@"

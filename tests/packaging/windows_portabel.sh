#!/usr/bin/env bash
# The portable Windows folder as a user gets it: installed (as the ZIP holds
# it) into a folder with an umlaut in its name, run in a fresh wine prefix
# with nothing of the build on the search path: both programs start and
# answer, and the folder holds no Qt library or plugin it does not need.
#   windows_portabel.sh BUILD_FOLDER WINE
set -euo pipefail
build=$1
wine=$2
tmp=$(mktemp -d)
trap 'WINEPREFIX="$tmp/wine" "$(dirname "$wine")/wineserver64" -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
ordner="$tmp/Spielleitung Jürgen/VARLO"
cmake --install "$build" --prefix "$ordner" >/dev/null
export WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset WINEPATH
"$wine" wineboot -i >/dev/null 2>&1
"$wine" "$ordner/varlo-cli.exe" --version | tr -d '\r' | grep -q '^varlo-cli [0-9]'
"$wine" "$ordner/varlo.exe" --version | tr -d '\r' | grep -q '^VARLO [0-9]'
for f in varlo.exe varlo-cli.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Svg.dll \
  platforms/qwindows.dll imageformats/qsvg.dll iconengines/qsvgicon.dll \
  libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll hilfeindex.txt hilfetext.txt \
  LIESMICH.txt; do
  [[ -f "$ordner/$f" ]] || { echo "missing: $f"; exit 1; }
done
# Nothing of Qt the programs do not load.
for f in Qt6Network.dll Qt6Test.dll Qt6Xml.dll Qt6Concurrent.dll platforms/qoffscreen.dll; do
  [[ ! -e "$ordner/$f" ]] || { echo "not needed: $f"; exit 1; }
done
echo "portable folder ok: $(du -sh "$ordner" | cut -f1)"

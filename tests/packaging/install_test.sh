#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks every installed
# file against what menus, file managers, software centres and man expect.
set -euo pipefail
build=$1
cli=$2    # mit-cli / ohne-cli: whether varlo-cli is part of this build
modul=$3  # the chart module, relative to the prefix
server=$4 # the group pages' server module, likewise
mappe=$5  # the workbook module, likewise
druck=$6  # the print module, likewise
abruf=$7  # the tournament's fetching module, likewise

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fehler=0
falsch() { echo "FEHLER: $*" >&2; fehler=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

erwartet=(
  bin/varlo
  share/applications/varlo.desktop
  share/icons/hicolor/scalable/apps/varlo.svg
  share/mime/packages/varlo.xml
  share/metainfo/de.varlo.varlo.metainfo.xml
  share/man/man1/varlo.1.gz
  share/varlo/hilfeindex.txt
  share/varlo/hilfetext.txt
  share/doc/varlo/copyright
  "$modul"
  "$server"
  "$mappe"
  "$druck"
  "$abruf"
)
if [[ $cli == mit-cli ]]; then
  erwartet+=(bin/varlo-cli share/man/man1/varlo-cli.1.gz)
fi

# Exactly these files and nothing else (no headers, static libraries, test programs).
ist=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
soll=$(printf '%s\n' "${erwartet[@]}" | sort)
if [[ "$ist" != "$soll" ]]; then
  falsch "installierte Dateien weichen ab:"
  diff <(echo "$soll") <(echo "$ist") >&2 || true
fi
for p in bin/varlo bin/varlo-cli; do
  [[ -e $prefix/$p && ! -x $prefix/$p ]] && falsch "$p ist nicht ausführbar"
done

# Qt Charts comes with the chart module only, loaded when a chart opens.
if command -v ldd >/dev/null && ldd "$prefix/bin/varlo" | grep -q Charts; then
  falsch "bin/varlo lädt Qt Charts schon beim Start"
fi
# Nor the server's, the workbook's, the print and the fetching libraries (with their TLS), loaded at first use.
if command -v ldd >/dev/null &&
  ldd "$prefix/bin/varlo" | grep -Eq 'microhttpd|gnutls|xlsxwriter|libssl|libcrypto|PrintSupport|libcurl'; then
  falsch "bin/varlo lädt Server-, Arbeitsmappen- oder Druckbibliothek schon beim Start"
fi

desktop=$prefix/share/applications/varlo.desktop
metainfo=$prefix/share/metainfo/de.varlo.varlo.metainfo.xml
mime=$prefix/share/mime/packages/varlo.xml

# The validators: errors and warnings fail, hints are allowed.
if ! ausgabe=$(desktop-file-validate "$desktop" 2>&1) || grep -Eq ': (error|warning):' <<<"$ausgabe"; then
  falsch "desktop-file-validate: $ausgabe"
fi
if ! ausgabe=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || grep -Eq '^[EWI]:' <<<"$ausgabe"; then
  falsch "appstreamcli validate: $ausgabe"
fi
xmllint --noout "$mime" || falsch "MIME-Eintrag ist kein gültiges XML"

# The desktop entry, the MIME entry and the metainfo name the same things.
eintrag() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(eintrag Exec) == "varlo %f" ]] || falsch "Exec=$(eintrag Exec)"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$(eintrag Icon).svg ]] || falsch "Icon=$(eintrag Icon) ohne Datei"
typ=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
[[ $(eintrag MimeType) == "$typ;" ]] || falsch "MimeType=$(eintrag MimeType), MIME-Eintrag $typ"
grep -q "<launchable type=\"desktop-id\">varlo.desktop</launchable>" "$metainfo" || falsch "metainfo: launchable"
grep -q "<mediatype>$typ</mediatype>" "$metainfo" || falsch "metainfo: mediatype"

# The MIME database built from the entry recognises game files by name (any
# letter case) and by their first line.
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime"
[[ -f $prefix/share/mime/${typ}.xml ]] || falsch "update-mime-database kennt $typ nicht"
if command -v gio >/dev/null; then
  probe=$(mktemp -d)
  printf 'Gavrin\r\n[VOREINSTELLUNGEN]\r\n' >"$probe/SPIEL.GVN"
  cp "$probe/SPIEL.GVN" "$probe/spiel.gvn"
  cp "$probe/SPIEL.GVN" "$probe/ohne_endung"
  for f in SPIEL.GVN spiel.gvn ohne_endung; do
    erkannt=$(XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share:/usr/share \
      gio info -a standard::content-type "$probe/$f" | sed -n 's/.*standard::content-type: //p')
    [[ $erkannt == "$typ" ]] || falsch "$f erkannt als '$erkannt'"
  done
  rm -rf "$probe"
else
  falsch "gio fehlt (Paket libglib2.0-bin)"
fi

# The manual pages format without a warning.
for seite in "$prefix"/share/man/man1/*.1.gz; do
  if ausgabe=$(zcat "$seite" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1) && [[ -z $ausgabe ]]; then
    :
  else
    falsch "$(basename "$seite"): $ausgabe"
  fi
done

# The installed programs answer --help and --version in German, without a display.
version=$(sed -n 's/^project(varlo VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[[ -n $version ]] || falsch "keine Version in CMakeLists.txt"
programme=(varlo)
[[ $cli == mit-cli ]] && programme+=(varlo-cli)
for p in "${programme[@]}"; do
  ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$p" --version 2>&1) || falsch "$p --version: Status $?"
  grep -q "$version" <<<"$ausgabe" || falsch "$p --version: '$ausgabe' ohne $version"
  ausgabe=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$p" --help 2>&1) || falsch "$p --help: Status $?"
  grep -q "^Aufruf:" <<<"$ausgabe" && grep -q "$p" <<<"$ausgabe" || falsch "$p --help: '$ausgabe'"
done

exit $fehler

#!/usr/bin/env bash
# The program starts, shows its first picture and ends normally when the
# system gives it no thread beyond the first (a process limit reached): the
# font database and the recovery file then do without their own threads.
# The group pages, which cannot do without, are refused with a message.
# As root, the limit only holds for an ordinary user, so the program runs as
# user 65534 then, from a copy in a folder that user may enter.
# Usage: ohne_faeden.sh path/to/varlo path/to/the/pages/server/module
set -euo pipefail

ort=$(mktemp -d)
trap 'rm -rf "$ort"' EXIT
chmod 0777 "$ort"
cp "$1" "$ort/varlo"
cp "$2" "$ort/"
chmod 0755 "$ort/varlo" "$ort/$(basename "$2")"

als=()
if [[ $(id -u) -eq 0 ]]; then
  als=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# Off: a sanitizer build's leak check, which needs a thread of its own at the end.
starten() {
  env -i PATH=/usr/bin:/bin HOME="$ort" XDG_DATA_HOME="$ort/daten" \
    XDG_CONFIG_HOME="$ort/einstellungen" XDG_RUNTIME_DIR="$ort" QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=0 VARLO_NACH_ERSTEM_BILD_ENDEN=1 "${als[@]}" prlimit --nproc=0 "$ort/varlo" "$@" 2>"$ort/fehler"
}
ausgabe=$(starten) || {
  echo "ohne_faeden: varlo ended with status $?" >&2
  cat "$ort/fehler" >&2
  exit 1
}
if [[ $ausgabe != "erstes Bild "* ]]; then
  echo "ohne_faeden: no first picture, output: $ausgabe" >&2
  cat "$ort/fehler" >&2
  exit 1
fi
status=0
starten --gruppenseiten 127.0.0.1:18475 >/dev/null || status=$?
if [[ $status -ne 2 ]] || ! grep -q "keinen weiteren Thread" "$ort/fehler"; then
  echo "ohne_faeden: the group pages gave status $status" >&2
  cat "$ort/fehler" >&2
  exit 1
fi
# The limit must really have held: a thread started under it fails.
if env -i "${als[@]}" prlimit --nproc=0 python3 -c \
  'import threading; threading.Thread(target=lambda: None).start()' 2>/dev/null; then
  echo "ohne_faeden: the process limit did not hold here" >&2
  exit 1
fi

#!/usr/bin/env bash
# Starts the program as a leader would, with folders of its own for data and
# settings made for this run, so that no other run of the tests meets it.
# "frei" switches the group pages on at a loopback port no one else holds
# (tried until one is free) and checks the pages' addresses on standard
# output, the tournament's address last; any other arguments are passed on as they are.
# Usage: start_mit_gruppenseiten.sh path/to/varlo frei | ARG...
set -uo pipefail
programm=$1
shift
ort=$(mktemp -d)
trap 'rm -rf "$ort"' EXIT
mkdir -m 0700 "$ort/laufzeit"
starten() {
  env QT_QPA_PLATFORM=offscreen VARLO_NACH_ERSTEM_BILD_ENDEN=1 XDG_DATA_HOME="$ort/daten" \
    XDG_CONFIG_HOME="$ort/einstellungen" XDG_RUNTIME_DIR="$ort/laufzeit" "$programm" "$@"
}
if [[ ${1:-} != frei ]]; then
  starten "$@"
  exit
fi
for _ in $(seq 30); do
  port=$((20000 + RANDOM % 40000))
  ausgabe=$(starten --gruppenseiten "127.0.0.1:$port" 2>"$ort/fehler")
  status=$?
  if ((status == 0)); then
    echo "$ausgabe"
    if grep -Eq "^http://127\.0\.0\.1:$port/[A-Za-z0-9_-]+/$" <<<"$ausgabe"; then
      # The tournament's address last.
      if grep "^http://" <<<"$ausgabe" | tail -n 1 | grep -Eq "^http://127\.0\.0\.1:$port/[A-Za-z0-9_-]{22}/spiel\.GVN$"; then
        exit 0
      fi
      echo "start_mit_gruppenseiten: keine Turnieradresse zuletzt" >&2
      exit 1
    fi
    echo "start_mit_gruppenseiten: keine Adresse einer Seite" >&2
    exit 1
  fi
  cat "$ort/fehler" >&2
  # Another program holds the port: the next one.
  grep -q "Port belegt" "$ort/fehler" || exit 1
done
echo "start_mit_gruppenseiten: kein freier Port gefunden" >&2
exit 1

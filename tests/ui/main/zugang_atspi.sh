#!/usr/bin/env bash
# The program as a screen reader sees it, over AT-SPI: its own D-Bus session
# (dbus-run-session starts the accessibility bus on demand), its own X server
# on a free display, its own home. Usage: zugang_atspi.sh path/to/varlo
set -euo pipefail

if [[ -z ${IN_SITZUNG:-} ]]; then
  exec env IN_SITZUNG=1 timeout 120 dbus-run-session -- bash "$0" "$@"
fi

ort=$(mktemp -d)
xpid=""
vpid=""
aufraeumen() {
  [[ -n $vpid ]] && kill "$vpid" 2>/dev/null || true
  [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$ort"
}
trap aufraeumen EXIT

# Xvfb names the display it took.
exec 3<> "$ort/anzeige"
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp >"$ort/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 1 100); do
  [[ -s $ort/anzeige ]] && break
  sleep 0.1
done
anzeige=$(head -n1 "$ort/anzeige")
[[ -n $anzeige ]] || { echo "zugang_atspi: Xvfb did not start" >&2; cat "$ort/xvfb.log" >&2; exit 1; }
export DISPLAY=":$anzeige"

HOME="$ort" XDG_CONFIG_HOME="$ort/einstellungen" XDG_DATA_HOME="$ort/daten" \
  XDG_RUNTIME_DIR="$ort" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  ASAN_OPTIONS=detect_leaks=0 "$1" >"$ort/varlo.log" 2>&1 &
vpid=$!

# Debian's own Python, which has the python3-pyatspi package.
/usr/bin/python3 "$(dirname "$0")/zugang_atspi.py" || {
  status=$?
  cat "$ort/varlo.log" >&2
  exit $status
}

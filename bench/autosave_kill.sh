#!/usr/bin/env bash
# The autosave under kill -9: the main window buys and gives back on the board
# (one step a millisecond) and is killed at a random moment; then the recovery
# file it left must read as a complete game, and the next start must offer it
# back and restore it. Prints how many runs left a good, a damaged or no file,
# and how much playing time the good ones lost (from the step in the file to
# the last step before the kill).
# Usage: bench/autosave_kill.sh <build folder> [runs]
set -euo pipefail
build=${1:?usage: autosave_kill.sh <build folder> [runs]}
runs=${2:-200}
driver=$build/bench/autosave_driver
[[ -x $driver ]] || { echo "no $driver: build the target autosave_driver" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_DATA_HOME=$work/xdg XDG_RUNTIME_DIR=$work

gut=0 kaputt=0 fehlt=0 reste=0 geblieben=0
verluste=()
for ((i = 1; i <= runs; i++)); do
  ordner=$work/lauf
  rm -rf "$ordner"
  mkdir -p "$ordner"
  "$driver" spielen "$ordner" "$work/log" 2>/dev/null &
  pid=$!
  # Killed somewhere between the first autosave and 1.5 s after it.
  for ((t = 0; t < 1000; t++)); do
    [[ -f $ordner/wiederherstellung.GVN ]] && break
    sleep 0.01
  done
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  (( RANDOM % 2 )) && sleep 0.5
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  # Whatever the write left besides the recovery file and its lock: its
  # temporary files are named (when at all) by the file layer, ".vl…".
  reste=$((reste + $(find "$ordner" -mindepth 1 ! -name wiederherstellung.GVN \
    ! -name wiederherstellung.GVN.lock | wc -l)))
  read -r ergebnis rest < <("$driver" pruefen "$ordner" "$work/log" 2>/dev/null)
  geblieben=$((geblieben + $(find "$ordner" -mindepth 1 -name '.vl*' | wc -l)))
  case $ergebnis in
    ok) gut=$((gut + 1)); verluste+=("$rest") ;;
    fehlt) fehlt=$((fehlt + 1)) ;;
    *) kaputt=$((kaputt + 1)); echo "run $i: $ergebnis $rest" >&2; cp "$ordner/wiederherstellung.GVN" "${TMPDIR:-/tmp}/kaputt-$i.GVN" 2>/dev/null || true ;;
  esac
done

echo "runs: $runs, complete and restored: $gut, damaged: $kaputt, missing: $fehlt"
echo "files besides the recovery file and its lock after the kill: $reste; temporary files left after the next start: $geblieben"
if ((gut > 0)); then
  printf '%s\n' "${verluste[@]}" | sort -n | awk '
    { v[NR] = $1; s += $1 }
    $1 > 1000 { mehr++ }
    END { printf "playing time lost (ms): mean %.0f, median %d, 95th %d, max %d; over 1 s: %d\n",
          s / NR, v[int((NR + 1) / 2)], v[int(NR * 0.95 + 0.5)], v[NR], mehr }'
fi
((kaputt == 0 && geblieben == 0))

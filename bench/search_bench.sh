#!/bin/sh
# The file dialog's search against find(1) over one generated tree of 100 000
# files in 10 000 folders, side by side in the same run, caches warm; then the
# cancel latency. Two cases: many matches (every tenth file is a game file:
# 10 000 results) and few (one file). find matches case-insensitively, as the
# dialog does (-iname).
# Usage: bench/search_bench.sh <build folder> [tree folder]
set -eu
build=${1:?usage: search_bench.sh <build folder> [tree folder]}
tree=${2:-${TMPDIR:-/tmp}/varlo-search-tree}
driver=$build/bench/search_driver
[ -x "$driver" ] || { echo "no $driver: build the target search_driver" >&2; exit 1; }

if [ ! -f "$tree/.fertig" ]; then
  echo "generating $tree ..."
  rm -rf "$tree"
  # 100 folders of 99 subfolders each: 10 000 folders; 10 files in each, every tenth a game file.
  python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
n = 0
for a in range(100):
    top = os.path.join(root, "ordner%03d" % a)
    for b in range(100):
        d = top if b == 0 else os.path.join(top, "unter%02d" % b)
        os.makedirs(d, exist_ok=True)
        for f in range(10):
            ext = "GVN" if (n % 10) == 0 else ("TXT" if f % 2 else "INI")
            open(os.path.join(d, "datei%06d.%s" % (n, ext)), "w").close()
            n += 1
PY
  touch "$tree/.fertig"
fi

reps=${REPS:-7}
run() {
  if [ -n "${DISPLAY:-}" ] || [ "${QT_QPA_PLATFORM:-}" = offscreen ]; then "$@"
  else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

# Median milliseconds of find over the tree with the pattern.
find_ms() {
  find "$tree" -iname "$1" >/dev/null # warm the caches
  times=""
  i=0
  while [ $i -lt "$reps" ]; do
    s=$(date +%s%N)
    find "$tree" -iname "$1" >/dev/null
    e=$(date +%s%N)
    times="$times $(( (e - s) / 1000 ))"
    i=$((i + 1))
  done
  echo $times | tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

for fall in "many *.gvn" "few datei000000.*"; do
  name=${fall%% *}
  muster=${fall#* }
  echo "== $name matches: pattern $muster"
  f_ms=$(find_ms "$muster")
  f_n=$(find "$tree" -iname "$muster" | wc -l)
  out=$(run "$driver" "$tree" "$muster" "$reps")
  echo "$out"
  search_ms=$(echo "$out" | awk '/^search_ms/ {print $2}')
  walk_ms=$(echo "$out" | awk '/^walk_ms/ {print $2}')
  echo "find_ms $f_ms"
  echo "find_results $f_n"
  awk -v s="$search_ms" -v w="$walk_ms" -v f="$f_ms" \
    'BEGIN {printf "ratio_search_to_find %.2f\nratio_walk_to_find %.2f\n", s / f, w / f}'
done

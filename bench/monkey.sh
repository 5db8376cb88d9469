#!/bin/sh
# The long monkey run: the suite's monkey test with more actions and seeds.
# Usage: bench/monkey.sh <build folder> [actions per seed] [seeds, comma separated]
#                       [memory report every N actions]
# The memory report tells, every N actions, the process's RSS, what the
# allocator hands out and holds free, and what the undo history, the game's
# record and the monkey's own shadow history hold. A 30-minute run:
#   bench/monkey.sh build/default 3000000 7 50000
# (stop it when the time is up).
set -eu
build=${1:?usage: monkey.sh <build folder> [actions per seed] [seeds] [report every N actions]}
aktionen=${2:-10000}
seeds=${3:-1,2,3,4,5}
bericht=${4:-0}
bin=$build/tests/ui/monkey/test_ui_monkey
[ -x "$bin" ] || { echo "no $bin: build the target test_ui_monkey" >&2; exit 1; }

anzahl=$(echo "$seeds" | tr ',' '\n' | grep -c .)
echo "monkey: $aktionen actions x $anzahl seeds ($seeds)"
s=$(date +%s%N)
rc=0
# Qt Test ends a test function after 5 minutes; a long run takes longer (about
# 2 ms an action): allow 10 ms an action, at least the 5 minutes.
grenze=$(( aktionen * 10 ))
[ "$grenze" -lt 300000 ] && grenze=300000
QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-$grenze} \
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} VARLO_MONKEY_AKTIONEN=$aktionen \
  VARLO_MONKEY_SPEICHER=$bericht \
  VARLO_MONKEY_SEEDS=$seeds "$bin" || rc=$?
e=$(date +%s%N)
ms=$(( (e - s) / 1000000 ))
echo "monkey: $(( aktionen * anzahl )) actions in $ms ms, exit $rc"
exit $rc

#!/usr/bin/env bash
# Start-up time of varlo up to its first painted main window, against a
# one-label Qt Widgets program built here, run side by side (interleaved,
# each going first in every other pair: under Xvfb a fixed order put a tenth
# on the ratio), offscreen and under Xvfb. Two figures each: up to the first complete picture
# (both programs write the time then) and up to the end of the process (which
# adds what runs after the picture and the shut-down); medians and minima,
# each as the ratio and as the difference in ms. Under Xvfb both programs
# carry the X server's own, varying cost, which flatters the ratio: the
# difference is the part that is varlo's own.
# Usage: bench/startup.sh [path/to/varlo] [runs]
set -euo pipefail

varlo=${1:-build/default/ui/main/varlo}
runs=${2:-15}
[[ -x "$varlo" ]] || { echo "startup.sh: $varlo not found; build the target varlo first" >&2; exit 1; }
varlo=$(realpath "$varlo")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A recovery file of the user's own would stop every run at its question.
export XDG_DATA_HOME=$work/daten
# Nor may the runs read or rewrite the user's settings: the end closes the window.
export XDG_CONFIG_HOME=$work/einstellungen

# The reference: one label, ended after its first paint, like varlo under
# VARLO_NACH_ERSTEM_BILD_ENDEN.
cat > "$work/label.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <cstdio>
class Ende : public QObject {
    bool fertig = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !fertig) {
            fertig = true;
            QTimer::singleShot(0, qApp, [] {
                const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
                std::printf("erstes Bild %lld\n", static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("VARLO"));
    Ende ende;
    label.installEventFilter(&ende);
    label.show();
    return app.exec();
}
CPP
g++ -O2 -fPIC -std=c++20 "$work/label.cpp" -o "$work/label" $(pkg-config --cflags --libs Qt6Widgets)

run_series() { # prints medians and minima in µs: varlo and label to the picture, then to the end
    local -a bv=() bl=() ev=() el=()
    local i t0 t1 bild
    # one warm-up run of each, so that both find the libraries in the page cache
    VARLO_NACH_ERSTEM_BILD_ENDEN=1 "$varlo" >/dev/null 2>&1
    "$work/label" >/dev/null 2>&1
    einmal_varlo() {
        t0=$(date +%s%N); bild=$(VARLO_NACH_ERSTEM_BILD_ENDEN=1 "$varlo" 2>/dev/null); t1=$(date +%s%N)
        bv+=($(((${bild##* } - t0) / 1000))); ev+=($(((t1 - t0) / 1000)))
    }
    einmal_label() {
        t0=$(date +%s%N); bild=$("$work/label" 2>/dev/null); t1=$(date +%s%N)
        bl+=($(((${bild##* } - t0) / 1000))); el+=($(((t1 - t0) / 1000)))
    }
    for ((i = 0; i < runs; i++)); do
        if ((i % 2)); then einmal_label; einmal_varlo; else einmal_varlo; einmal_label; fi
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
    minimum() { printf '%s\n' "$@" | sort -n | head -1; }
    echo "$(median "${bv[@]}") $(median "${bl[@]}") $(minimum "${bv[@]}") $(minimum "${bl[@]}")" \
         "$(median "${ev[@]}") $(median "${el[@]}") $(minimum "${ev[@]}") $(minimum "${el[@]}")"
}

report() { # name, what, then median and minimum of varlo and label in µs
    awk -v n="$1" -v w="$2" -v v="$3" -v l="$4" -v mv="$5" -v ml="$6" 'BEGIN {
        printf "%-9s %-13s varlo %6.1f ms   one label %6.1f ms   ratio %.2f, %+5.1f ms   (minima %.1f / %.1f ms, %.2f, %+.1f ms)\n",
            n, w, v/1000, l/1000, v/l, (v-l)/1000, mv/1000, ml/1000, mv/ml, (mv-ml)/1000 }'
}

export -f run_series
echo "$runs runs of each, interleaved; medians, minima in brackets"
read -r a b c d e f g h < <(QT_QPA_PLATFORM=offscreen run_series)
report offscreen "first picture" "$a" "$b" "$c" "$d"
report offscreen "process end" "$e" "$f" "$g" "$h"

if command -v xvfb-run >/dev/null; then
    export varlo runs work
    read -r a b c d e f g h < <(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run_series); QT_QPA_PLATFORM=xcb run_series")
    report Xvfb "first picture" "$a" "$b" "$c" "$d"
    report Xvfb "process end" "$e" "$f" "$g" "$h"
fi

#!/usr/bin/env bash
# Start-up time of varlo up to its first painted main window, against a
# one-label Qt Widgets program built here, run side by side, offscreen and under Xvfb.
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

# The reference: one label, ended after its first paint, like varlo under
# VARLO_NACH_ERSTEM_BILD_ENDEN.
cat > "$work/label.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
#include <QTimer>
class Ende : public QObject {
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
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

run_series() { # prints the median milliseconds of varlo and of the label program
    local -a tv=() tl=()
    local i t0 t1
    # one warm-up run of each, so that both find the libraries in the page cache
    VARLO_NACH_ERSTEM_BILD_ENDEN=1 "$varlo" >/dev/null 2>&1
    "$work/label" >/dev/null 2>&1
    for ((i = 0; i < runs; i++)); do
        t0=$(date +%s%N); VARLO_NACH_ERSTEM_BILD_ENDEN=1 "$varlo" >/dev/null 2>&1; t1=$(date +%s%N)
        tv+=($(((t1 - t0) / 1000)))
        t0=$(date +%s%N); "$work/label" >/dev/null 2>&1; t1=$(date +%s%N)
        tl+=($(((t1 - t0) / 1000)))
    done
    median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
    echo "$(median "${tv[@]}") $(median "${tl[@]}")"
}

report() { # name, varlo µs, label µs
    awk -v n="$1" -v v="$2" -v l="$3" \
        'BEGIN { printf "%-9s varlo %7.1f ms   one label %7.1f ms   ratio %.2f\n", n, v/1000, l/1000, v/l }'
}

export -f run_series
read -r v l < <(QT_QPA_PLATFORM=offscreen run_series)
report offscreen "$v" "$l"

if command -v xvfb-run >/dev/null; then
    export varlo runs work
    read -r v l < <(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run_series); QT_QPA_PLATFORM=xcb run_series")
    report Xvfb "$v" "$l"
fi

// The undo history in the main window, 4 groups x 20 years: one undo or redo
// of a purchase through to the refreshed board (restore, recompute, redraw of
// every panel and the bars, the change reported; unpainted), and the memory a
// history of 1 000 steps holds.
#include "model/jahresrechnung.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/spielsitzung.h"
#include "ui/common/verlauf.h"
#include "ui/main/frmMDI.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

using namespace varlo;
using namespace varlo::ui;

namespace {

struct Programm {
    test::SkriptPlattform p;
    frmMDI hf{p};

    // A game of 4 groups and 20 years with the built-in parameters, reported
    // as one change (so the history starts from it).
    Programm() {
        hf.sitzung().Aendern(QStringLiteral("Neues Spiel"), [](Spiel& s) {
            s.AnzGruppen = 4;
            s.AnzJahre = 20;
            TabellenDimensionieren(s);
            StandardVorgaben(s);
            return true;
        });
    }
    frmSpiel& brett() { return *qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel)); }

    // Purchases and returns over every group and year; returns the steps made.
    int Schritte(int n) {
        frmSpiel& b = brett();
        const int anfang = hf.verlauf().anzahl();
        for (int runde = 0; hf.verlauf().anzahl() - anfang < n; ++runde) {
            b.grpGruppe_Click(1 + runde % 4);
            if (runde % 4 == 0) {
                if (hf.spiel().AktJahr == hf.spiel().AnzJahre)
                    while (hf.spiel().AktJahr > 1)
                        b.spnJahr_SpinDown();
                else
                    b.spnJahr_SpinUp();
            }
            b.spnKaufen_SpinUp(ArtLand);
            b.spnKaufen_SpinUp(5);
            b.spnKaufen_SpinDown(5);
            if (runde % 10 != 9) b.spnKaufen_SpinDown(ArtLand);
        }
        return hf.verlauf().anzahl() - anfang;
    }
};

double Resident() {
    long seiten = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> seiten >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double Belegt() {
    return static_cast<double>(mallinfo2().uordblks);
}

// state.range(0): 0 undo, 1 redo.
void BM_Verlauf(benchmark::State& state) {
    Programm pr;
    frmSpiel& b = pr.brett();
    b.grpGruppe_Click(2);
    for (int i = 0; i < 9; ++i)
        b.spnJahr_SpinUp();
    b.spnKaufen_SpinUp(ArtLand);
    Verlauf& v = pr.hf.verlauf();
    const bool zurueck = state.range(0) == 0;
    for (auto _ : state) {
        if (zurueck) {
            v.Rueckgaengig();
            state.PauseTiming();
            v.Wiederholen();
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            v.Rueckgaengig();
            state.ResumeTiming();
            v.Wiederholen();
        }
    }
    if (pr.hf.spiel().Erwerb(2, ArtLand, 10) != 1) state.SkipWithError("the purchase is not back");
    state.SetLabel(zurueck ? "Rueckgaengig" : "Wiederholen");
}
BENCHMARK(BM_Verlauf)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A purchase click through the main window, its step recorded (compare
// bench_board's BM_Kaufklick, which has no history).
void BM_KaufMitVerlauf(benchmark::State& state) {
    Programm pr;
    frmSpiel& b = pr.brett();
    b.grpGruppe_Click(2);
    b.spnJahr_SpinUp();
    for (auto _ : state) {
        b.spnKaufen_SpinUp(ArtLand);
        state.PauseTiming();
        b.spnKaufen_SpinDown(ArtLand);
        state.ResumeTiming();
    }
    if (pr.hf.verlauf().anzahl() < 3) state.SkipWithError("no steps recorded");
}
BENCHMARK(BM_KaufMitVerlauf)->Unit(benchmark::kMicrosecond);

// What 1 000 steps hold: the whole program's resident memory after them, and
// the heap the history took for them.
void BM_Speicher1000(benchmark::State& state) {
    for (auto _ : state) {
        Programm pr;
        const double heapVorher = Belegt(), residentVorher = Resident();
        const int n = pr.Schritte(1000);
        const double heap = Belegt() - heapVorher;
        state.counters["Schritte"] = n;
        state.counters["MB_resident"] = Resident() / 1e6;
        state.counters["MB_resident_zuwachs"] = (Resident() - residentVorher) / 1e6;
        state.counters["KB_heap"] = heap / 1e3;
        state.counters["B_je_Schritt"] = heap / n;
    }
}
BENCHMARK(BM_Speicher1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

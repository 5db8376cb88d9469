// One accepted purchase on the board with the winners' list, the chart and the
// audience window open, through to all of them refreshed; and the same up to
// every window painted, as the screen shows it. The same painted purchase with
// every window of the game open (the three evaluation windows too), beside the
// board alone; and what the heap keeps of ten thousand painted purchases.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/room/diagrammmodul.h"
#include "ui/room/frmDiagramm.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/frmSiegerliste.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTabelleV.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace varlo;
using namespace varlo::ui;

namespace {

struct Raum {
    test::TestAnwendung app;
    // The board, the list and the chart share one client area, as in the program.
    QMdiArea flaeche;
    std::unique_ptr<frmSpiel> plan;
    std::unique_ptr<frmSiegerliste> liste;
    std::unique_ptr<frmDiagramm> diagramm;
    std::unique_ptr<frmPublikum> publikum;
    std::unique_ptr<frmTabelle> tabelle;
    std::unique_ptr<frmTabelleV> reihen;
    std::unique_ptr<frmBesitz> besitz;

    // offen: 1 winners' list, 2 chart, 4 audience window, 8 the three
    // evaluation windows. `bildschirm`: the client area of the main window
    // on a 1920 x 1200 screen, else a smaller one.
    Raum(int jahre, int offen, bool bildschirm = false) {
        app.sitzung().Aendern(QStringLiteral("Neues Spiel"), [jahre](Spiel& s) {
            s.AnzGruppen = 4;
            s.AnzJahre = static_cast<int16_t>(jahre);
            TabellenDimensionieren(s);
            StandardVorgaben(s);
            return true;
        });
        plan = std::make_unique<frmSpiel>(app);
        liste = std::make_unique<frmSiegerliste>(app);
        diagramm = std::make_unique<frmDiagramm>(app);
        publikum = std::make_unique<frmPublikum>(app);
        diagramm->resize(720, 460);
        publikum->resize(1920, 1080);
        flaeche.resize(bildschirm ? QSize(1920, 1100) : QSize(1400, 900));
        flaeche.addSubWindow(plan.get());
        if (offen & 8) {
            tabelle = std::make_unique<frmTabelle>(app);
            reihen = std::make_unique<frmTabelleV>(app);
            besitz = std::make_unique<frmBesitz>(app);
            flaeche.addSubWindow(tabelle.get());
            flaeche.addSubWindow(reihen.get());
            flaeche.addSubWindow(besitz.get());
        }
        if (offen & 1)
            flaeche.addSubWindow(liste.get());
        else
            liste.reset();
        if (offen & 2)
            flaeche.addSubWindow(diagramm.get())->move(640, 260);
        else
            diagramm.reset();
        for (QMdiSubWindow* w : flaeche.subWindowList())
            w->show();
        flaeche.show();
        if (offen & 4)
            publikum->show();
        else
            publikum.reset();
        plan->grpGruppe_Click(2);
        plan->spnJahr_SpinUp();
        // The evaluation windows open on group 1: they show the group bought for.
        if (tabelle) {
            tabelle->TabelleFuellen(Wertungsmodell::Erwerb);
            besitz->Zeichnen();
        }
        QCoreApplication::processEvents();
    }
    bool bereit() const { return !diagramm || diagramm->flaeche() != nullptr; }
};

void Kauf(benchmark::State& state, bool malen) {
    Raum r(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!r.bereit()) {
        state.SkipWithError("the chart module did not load");
        return;
    }
    for (auto _ : state) {
        r.plan->spnKaufen_SpinUp(1); // one unit of land: accepted every time
        // What the event loop then does: Qt Charts' queued layout and the
        // paints of every window marked for it.
        if (malen) QCoreApplication::processEvents();
        state.PauseTiming();
        r.plan->spnKaufen_SpinDown(1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!r.app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
}

// The same painted purchase with every window open on the screen of the
// program, beside the board alone in the same client area.
void BM_KaufAlleFensterGemalt(benchmark::State& state) {
    Raum r(20, static_cast<int>(state.range(0)), true);
    if (!r.bereit()) {
        state.SkipWithError("the chart module did not load");
        return;
    }
    for (auto _ : state) {
        r.plan->spnKaufen_SpinUp(1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        r.plan->spnKaufen_SpinDown(1);
        QCoreApplication::processEvents();
        r.app.schritte.clear();
        state.ResumeTiming();
    }
    if (!r.app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
}

double Heap() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Ten thousand painted purchases (each given back); the heap in use after the
// first thousand, and what it grows by per thousand after that: over the rest,
// and over the second half, where the undo history has reached its depth and
// keeps no more. The time is of no interest here.
void BM_HeapUeberKaeufe(benchmark::State& state) {
    Raum r(20, static_cast<int>(state.range(0)));
    if (!r.bereit()) {
        state.SkipWithError("the chart module did not load");
        return;
    }
    const double anfang = Heap();
    double nachTausend = anfang, haelfte = anfang;
    int n = 0;
    for (auto _ : state) {
        r.plan->spnKaufen_SpinUp(1);
        QCoreApplication::processEvents();
        r.plan->spnKaufen_SpinDown(1);
        QCoreApplication::processEvents();
        r.app.schritte.clear(); // the stand-in's own record, not the program's
        ++n;
        if (n == 1000) nachTausend = Heap();
        if (n == 5000) haelfte = Heap();
    }
    const double ende = Heap();
    state.counters["MB_erste1000"] = nachTausend - anfang;
    state.counters["MB_je1000_danach"] = (ende - nachTausend) / ((n - 1000) / 1000.0);
    state.counters["MB_je1000_zweiteHaelfte"] = (ende - haelfte) / ((n - 5000) / 1000.0);
    if (!r.app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
}

void BM_KaufMitRaumansichten(benchmark::State& state) {
    Kauf(state, false);
}
void BM_KaufMitRaumansichtenGemalt(benchmark::State& state) {
    Kauf(state, true);
}

} // namespace

// Years, windows open (1 winners' list, 2 chart, 4 audience window; 7 all three;
// 0 the board alone). Painted: and what the event loop does after the click,
// the board's repaint included.
BENCHMARK(BM_KaufMitRaumansichten)
    ->Args({20, 7})
    ->Args({20, 1})
    ->Args({20, 2})
    ->Args({20, 4})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KaufMitRaumansichtenGemalt)
    ->Args({20, 0})
    ->Args({20, 7})
    ->Args({20, 1})
    ->Args({20, 2})
    ->Args({20, 4})
    ->Unit(benchmark::kMicrosecond);
// Windows open: 0 the board alone, 15 every window (board, three evaluation
// windows, winners' list, chart, audience window).
BENCHMARK(BM_KaufAlleFensterGemalt)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);
// Windows open as above: the board alone, and with the room's three windows.
BENCHMARK(BM_HeapUeberKaeufe)->Arg(0)->Arg(7)->Iterations(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    DiagrammmodulSetzen(QStringLiteral(VARLO_BENCH_DIAGRAMMMODUL));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

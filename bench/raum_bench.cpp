// One accepted purchase on the board with the winners' list, the chart and the
// audience window open, through to all of them refreshed; and the same up to
// every window painted, as the screen shows it.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/room/diagrammmodul.h"
#include "ui/room/frmDiagramm.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/frmSiegerliste.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <benchmark/benchmark.h>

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

    // offen: 1 winners' list, 2 chart, 4 audience window.
    Raum(int jahre, int offen) {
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
        flaeche.resize(1400, 900);
        flaeche.addSubWindow(plan.get());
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    DiagrammmodulSetzen(QStringLiteral(VARLO_BENCH_DIAGRAMMMODUL));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

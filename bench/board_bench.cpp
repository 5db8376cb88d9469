// One accepted purchase click on the board through to the refreshed panels
// (check, counter, Erwerb, recompute, redraw of every panel and the bars), unpainted.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace varlo;
using namespace varlo::ui;

static void BM_Kaufklick(benchmark::State& state) {
    test::TestAnwendung app;
    Spiel& s = app.spielstand;
    s.AnzJahre = static_cast<int16_t>(state.range(0));
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    AllesBerechnen(s);
    frmSpiel plan(app);
    plan.grpGruppe_Click(2);
    plan.spnJahr_SpinUp();
    for (auto _ : state) {
        plan.spnKaufen_SpinUp(1); // one unit of land: accepted every time
        state.PauseTiming();
        plan.spnKaufen_SpinDown(1);
        state.ResumeTiming();
    }
    if (!app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
}
BENCHMARK(BM_Kaufklick)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

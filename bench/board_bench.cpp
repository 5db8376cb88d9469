// One accepted purchase click on the board through to the refreshed panels
// (check, counter, Erwerb, recompute, redraw of every panel and the bars), unpainted.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/files/dateibefehle.h"
#include "ui/main/wiederherstellung.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTabelleV.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace varlo;
using namespace varlo::ui;

// The standard game of four groups with `jahre` years, not yet recomputed.
static void StandardspielMit(Spiel& s, int jahre) {
    s.AnzJahre = static_cast<int16_t>(jahre);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
}

static void BM_Kaufklick(benchmark::State& state) {
    test::TestAnwendung app;
    Spiel& s = app.spielstand;
    StandardspielMit(s, static_cast<int>(state.range(0)));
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

// The same click with the score tables, the yearly series and the property
// picture open: through to every window refreshed with the new figures
// (they follow the game's change signal). 4 groups x 20 years.
static void BM_KaufklickMitFenstern(benchmark::State& state) {
    test::TestAnwendung app;
    Spiel& s = app.spielstand;
    StandardspielMit(s, 20);
    AllesBerechnen(s);
    frmSpiel plan(app);
    frmTabelle tabelle(app);
    frmTabelleV reihen(app);
    frmBesitz besitz(app);
    for (QWidget* w : std::initializer_list<QWidget*>{&plan, &tabelle, &reihen, &besitz})
        w->show();
    tabelle.cmdAnzeige_Click(2); // holdings: the bought unit shows
    plan.grpGruppe_Click(1);
    plan.spnJahr_SpinUp();
    besitz.Zeichnen();
    QCoreApplication::processEvents();
    const bool zeichnen = state.range(0) != 0;
    for (auto _ : state) {
        plan.spnKaufen_SpinUp(1);
        if (zeichnen) QCoreApplication::processEvents(); // paints every window
        state.PauseTiming();
        plan.spnKaufen_SpinDown(1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
    if (besitz.balken(1)->text().isEmpty()) state.SkipWithError("the picture was not drawn");
}
// Argument 1: painted as well (offscreen).
BENCHMARK(BM_KaufklickMitFenstern)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Sixteen units of land typed at the focused purchase spin button ("1", "6",
// Enter) through to the refreshed board: sixteen checks and recomputes, one
// redraw and one reported change. Argument 1: the board is also painted.
static void BM_Tastenlauf16(benchmark::State& state) {
    test::TestAnwendung app;
    Spiel& s = app.spielstand;
    StandardspielMit(s, 20);
    s.SchuldenErlaubt = 1;
    AllesBerechnen(s);
    frmSpiel plan(app);
    const bool malen = state.range(0) != 0;
    if (malen) plan.show();
    plan.grpGruppe_Click(2);
    plan.spnJahr_SpinUp();
    QWidget* spn = plan.findChild<QWidget*>(QStringLiteral("spnKaufen_1"));
    auto taste = [spn](Qt::Key k, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(spn, &e);
    };
    for (auto _ : state) {
        taste(Qt::Key_1, QStringLiteral("1"));
        taste(Qt::Key_6, QStringLiteral("6"));
        taste(Qt::Key_Return, QStringLiteral("\r"));
        if (malen) plan.repaint();
        state.PauseTiming();
        if (s.Erwerb(2, 1, 2) != 16 || app.schritte.size() != 1)
            state.SkipWithError("the run did not buy 16 units as one change");
        s.Erwerb(2, 1, 2) = 0;
        AllesBerechnen(s);
        plan.SpielplanAnzeigen();
        app.schritte.clear();
        state.ResumeTiming();
    }
    if (!app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
}
BENCHMARK(BM_Tastenlauf16)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The click with the event loop run after it, side by side without and with
// the autosave (arg 1): the change starts the autosave's timer, and when it is
// due the game's text is made and handed to the writing thread.
static void BM_KaufklickAutosave(benchmark::State& state) {
    test::TestAnwendung app;
    Spiel& s = app.spielstand;
    StandardspielMit(s, 20);
    AllesBerechnen(s);
    QTemporaryDir ordner;
    Dateibefehle befehle(app);
    std::unique_ptr<Wiederherstellung> autosave;
    if (state.range(0)) autosave = std::make_unique<Wiederherstellung>(app, befehle, ordner.path());
    frmSpiel plan(app);
    plan.grpGruppe_Click(2);
    plan.spnJahr_SpinUp();
    for (auto _ : state) {
        plan.spnKaufen_SpinUp(1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        plan.spnKaufen_SpinDown(1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (autosave) {
        autosave->Abwarten();
        if (!QFile::exists(autosave->datei())) state.SkipWithError("no autosave written");
        autosave->Beenden();
    }
    if (!app.meldungen.isEmpty()) state.SkipWithError("a purchase was refused");
}
BENCHMARK(BM_KaufklickAutosave)->ArgName("autosave")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

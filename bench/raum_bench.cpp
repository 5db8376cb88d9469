// One accepted purchase on the board with the winners' list, the chart and the
// audience window open, through to all of them refreshed; and the same up to
// every window painted, as the screen shows it. The same painted purchase with
// every window of the game open (the three evaluation windows too), beside the
// board alone; and what the heap keeps of ten thousand painted purchases.
// Under X (QT_QPA_PLATFORM=xcb, e.g. in Xvfb) also a real click: an XTest
// button press on the board's purchase button up to the last repaint of any
// window having reached the X server.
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

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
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

// The few calls of libX11 and libXtst a real click needs, found at run time:
// the bench builds without their headers and runs without X.
struct XTest {
    using Display = void;
    int (*Bewegen)(Display*, int, int, int, unsigned long) = nullptr;
    int (*Knopf)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*Sync)(Display*, int) = nullptr;
    Display* anzeige = nullptr;

    XTest() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        void* xlib = dlopen("libX11.so.6", RTLD_NOW);
        if (!x11 || !xtst || !xlib) return;
        anzeige = x11->display();
        Bewegen = reinterpret_cast<decltype(Bewegen)>(dlsym(xtst, "XTestFakeMotionEvent"));
        Knopf = reinterpret_cast<decltype(Knopf)>(dlsym(xtst, "XTestFakeButtonEvent"));
        Sync = reinterpret_cast<decltype(Sync)>(dlsym(xlib, "XSync"));
    }
    bool bereit() const { return anzeige && Bewegen && Knopf && Sync; }
};

// Rounds of the event loop until the X server has what every window painted:
// one more round after the last that had work.
void BisAllesGemalt() {
    for (int leer = 0; leer < 2;) {
        const bool arbeit =
            QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents);
        leer = arbeit ? 0 : leer + 1;
    }
}

void BM_XTestKlick(benchmark::State& state) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs X (QT_QPA_PLATFORM=xcb)");
        return;
    }
    XTest x;
    if (!x.bereit()) {
        state.SkipWithError("libXtst not found");
        return;
    }
    Raum r(20, static_cast<int>(state.range(0)), true);
    if (!r.bereit()) {
        state.SkipWithError("the chart module did not load");
        return;
    }
    // The audience window on a screen part of its own, the board's area in front.
    if (r.publikum) r.publikum->move(QGuiApplication::primaryScreen()->geometry().width() / 2, 0);
    r.flaeche.move(0, 0);
    r.flaeche.raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(r.plan->parentWidget())) {
        r.flaeche.setActiveSubWindow(sub);
        sub->raise();
    }
    auto* knopf = r.plan->findChild<QWidget*>(QStringLiteral("spnKaufen_1"));
    BisAllesGemalt();
    const QPoint ziel = knopf->mapToGlobal(QPoint(knopf->width() / 2, knopf->height() / 4));
    for (auto _ : state) {
        state.PauseTiming();
        x.Bewegen(x.anzeige, -1, ziel.x(), ziel.y(), 0);
        x.Sync(x.anzeige, 0);
        BisAllesGemalt();
        r.app.schritte.clear();
        state.ResumeTiming();
        x.Knopf(x.anzeige, 1, 1, 0);
        x.Sync(x.anzeige, 0);
        QElapsedTimer warten;
        warten.start();
        while (r.app.schritte.isEmpty() && warten.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (r.app.schritte.isEmpty()) {
            state.SkipWithError("the click did not reach the board's button");
            break;
        }
        BisAllesGemalt();
        x.Sync(x.anzeige, 0);
        state.PauseTiming();
        x.Knopf(x.anzeige, 1, 0, 0);
        x.Sync(x.anzeige, 0);
        BisAllesGemalt();
        r.plan->spnKaufen_SpinDown(1);
        BisAllesGemalt();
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
// Windows open: 0 the board alone, 15 every window (board, three evaluation
// windows, winners' list, chart, audience window).
BENCHMARK(BM_KaufAlleFensterGemalt)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XTestKlick)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond)->UseRealTime();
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

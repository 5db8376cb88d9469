// What the settings and Qt's German texts add to the start of the program:
// reading the settings file, applying it to the main window, loading the
// translation; and writing the file at the end.
#include "tests/ui/support/skript_plattform.h"
#include "ui/main/einstellungen.h"
#include "ui/main/frmMDI.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <benchmark/benchmark.h>

using namespace varlo::ui;

namespace {

Einstellungen Voll(const QString& ordner) {
    Einstellungen e;
    for (std::size_t i = 0; i < 4; ++i)
        e.Dateiliste[i] = ordner + QStringLiteral("/SPIEL%1.GVN").arg(i);
    e.optionen.SchmaleSpalten = e.optionen.Nullwerte = true;
    e.Ordner = ordner;
    e.Geometrie = QByteArray(66, '\x01');
    e.druck.gesetzt = true;
    e.druck.datei = ordner + QStringLiteral("/druck.pdf");
    e.druck.seitengroesse = 0;
    return e;
}

} // namespace

static void BM_EinstellungenLesen(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    EinstellungenSchreiben(pfad, Voll(tmp.path()));
    for (auto _ : state)
        benchmark::DoNotOptimize(EinstellungenLesen(pfad));
}
BENCHMARK(BM_EinstellungenLesen)->Unit(benchmark::kMicrosecond);

static void BM_EinstellungenSchreiben(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    const Einstellungen e = Voll(tmp.path());
    for (auto _ : state)
        benchmark::DoNotOptimize(EinstellungenSchreiben(pfad, e));
}
BENCHMARK(BM_EinstellungenSchreiben)->Unit(benchmark::kMicrosecond);

// Reading and applying the file to a main window, as the start does.
static void BM_EinstellungenBenutzen(benchmark::State& state) {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    EinstellungenSchreiben(pfad, Voll(tmp.path()));
    test::SkriptPlattform p;
    frmMDI hf(p);
    for (auto _ : state)
        hf.EinstellungenBenutzen(pfad);
}
BENCHMARK(BM_EinstellungenBenutzen)->Unit(benchmark::kMicrosecond);

static void BM_UebersetzungLaden(benchmark::State& state) {
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (auto _ : state) {
        QTranslator t;
        if (!t.load(QStringLiteral("qtbase_de"), ordner)) state.SkipWithError("no qtbase_de.qm");
    }
}
BENCHMARK(BM_UebersetzungLaden)->Unit(benchmark::kMicrosecond);

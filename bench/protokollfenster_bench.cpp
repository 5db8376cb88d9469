// A purchase through the session with a record of 20 000 entries, 4 groups x
// 20 years: without the record's window, with it open, and with it open on a
// search, which looks at every entry again.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/views/frmProtokoll.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>

using namespace varlo;
using namespace varlo::ui;

namespace {

void Kauf(Spielsitzung& s, int n) {
    s.Aendern(QStringLiteral("Kauf"), [n](Spiel& sp) {
        sp.Erwerb(2, 5, 10) = static_cast<int16_t>(sp.Erwerb(2, 5, 10) + n);
        return true;
    });
}

// state.range(0): 0 no window, 1 the window open, 2 the window searching.
void BM_KaufMitProtokoll(benchmark::State& state) {
    test::TestAnwendung a;
    test::Einrichten(a.testsitzung, [](Spiel& s) {
        s.AnzGruppen = 4;
        s.AnzJahre = 20;
        TabellenDimensionieren(s);
        StandardVorgaben(s);
        s.AktGruppe = 2;
        s.AktJahr = 10;
    });
    for (std::size_t i = 0; i < Spielprotokoll::Grenze; ++i)
        Kauf(a.testsitzung, i % 2 ? -1 : 1);
    std::unique_ptr<frmProtokoll> fenster;
    if (state.range(0) >= 1) {
        fenster = std::make_unique<frmProtokoll>(a);
        fenster->show();
    }
    if (state.range(0) == 2) fenster->findChild<QLineEdit*>("txtSuche")->setText("Haus gek");
    int n = 1;
    for (auto _ : state) {
        Kauf(a.testsitzung, n);
        n = -n;
    }
    state.counters["Eintraege"] = static_cast<double>(a.testsitzung.protokoll().anzahl());
}
BENCHMARK(BM_KaufMitProtokoll)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

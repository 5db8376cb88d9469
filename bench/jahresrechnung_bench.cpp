// Speed of the whole recompute that follows every click on the board.
#include "model/jahresrechnung.h"

#include <benchmark/benchmark.h>

using namespace varlo;

// Nothing changes between the passes, so each one recomputes the same game in full.
static void BM_AllesBerechnen_Standardspiel(benchmark::State& state) {
    Spiel s = NeuesStandardspiel();
    for (auto _ : state) {
        auto erg = AllesBerechnen(s);
        benchmark::DoNotOptimize(erg);
    }
}
BENCHMARK(BM_AllesBerechnen_Standardspiel);

static void BM_AllesBerechnen_VollesSpiel(benchmark::State& state) {
    Spiel s = NeuesStandardspiel();
    // The number of years must be set before the tables are dimensioned for it.
    s.AnzJahre = 20;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    s.SchuldenErlaubt = 1;
    // Buys one unit in about a third of the 880 cells: group 1, kind 1, year 1 has the sum 3 and
    // gets one, year 2 none.
    for (int g = 1; g <= 4; ++g)
        for (int k = 1; k <= 11; ++k)
            for (int y = 1; y <= 20; ++y)
                s.Erwerb(g, k, y) = static_cast<int16_t>((g + k + y) % 3 == 0 ? 1 : 0);
    s.AktJahr = 7;
    // Checked once before timing, so that a refused game is reported.
    if (auto erg = AllesBerechnen(s); !erg) state.SkipWithError(erg.meldung().c_str());
    for (auto _ : state) {
        auto erg = AllesBerechnen(s);
        benchmark::DoNotOptimize(erg);
    }
}
BENCHMARK(BM_AllesBerechnen_VollesSpiel);

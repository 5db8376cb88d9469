// Speed of the whole recompute that follows every click on the board.
#include "model/jahresrechnung.h"
#include "model/kauf.h"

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

// The standard game over 20 years, debts allowed, not yet recomputed.
static Spiel ZwanzigJahreMitSchulden() {
    Spiel s = NeuesStandardspiel();
    s.AnzJahre = 20;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    s.SchuldenErlaubt = 1;
    return s;
}

static void BM_AllesBerechnen_VollesSpiel(benchmark::State& state) {
    Spiel s = ZwanzigJahreMitSchulden();
    for (int g = 1; g <= 4; ++g)
        for (int k = 1; k <= 11; ++k)
            for (int y = 1; y <= 20; ++y)
                s.Erwerb(g, k, y) = static_cast<int16_t>((g + k + y) % 3 == 0 ? 1 : 0);
    s.AktJahr = 7;
    if (auto erg = AllesBerechnen(s); !erg) state.SkipWithError(erg.meldung().c_str());
    for (auto _ : state) {
        auto erg = AllesBerechnen(s);
        benchmark::DoNotOptimize(erg);
    }
}
BENCHMARK(BM_AllesBerechnen_VollesSpiel);

// A run of 16 units of land for one group in year 2 of a 20-year game, as
// typed at the board: 16 checks and 16 recomputes, given back untimed.
// Reported per unit.
static void BM_EinheitenKaufen16(benchmark::State& state) {
    Spiel s = ZwanzigJahreMitSchulden();
    if (auto erg = AllesBerechnen(s); !erg) state.SkipWithError(erg.meldung().c_str());
    for (auto _ : state) {
        const Kauflauf lauf = EinheitenKaufen(s, 2, ArtLand, 2, 16);
        state.PauseTiming();
        if (lauf.erledigt != 16) state.SkipWithError("the run did not buy 16 units");
        EinheitenKaufen(s, 2, ArtLand, 2, -16);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_EinheitenKaufen16)->Unit(benchmark::kMicrosecond);

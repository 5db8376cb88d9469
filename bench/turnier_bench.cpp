// The tournament's host: one round of fetching and ranking 20 tables served on
// the loopback address (one small server each, 20 ports), each a played game
// of 4 groups and 20 years; and the ranking alone. The round's wall time
// bounds the delay from a table's change to the host's ranking (at most one
// period of 2 s plus one round); its CPU time is the host's cost per round.
#include "persistence/spieldatei.h"
#include "persistence/turnier.h"
#include "tests/persistence/spiele.h"
#include "tests/support/testserver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace varlo;

void Runde(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::string spiel = SpielDateiText(test::Gespielt(4, 20));
    std::vector<std::unique_ptr<test::Testserver>> server;
    std::vector<std::string> tische;
    for (std::size_t i = 0; i < n; ++i) {
        server.push_back(std::make_unique<test::Testserver>(
            std::map<std::string, std::string>{{"/spiel", test::Antwort("200 OK", spiel)}}));
        tische.push_back(server.back()->adresse("/spiel"));
    }
    for (auto _ : state) {
        const std::vector<Tischwertung> w = TischeWerten(tische);
        const std::vector<Turnierplatz> r = TurnierRangliste(w);
        if (r.size() != 4 * n) state.SkipWithError("ein Tisch fehlt");
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["Bytes_je_Tisch"] = static_cast<double>(spiel.size());
}
BENCHMARK(Runde)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void Rangliste(benchmark::State& state) {
    const std::string spiel = SpielDateiText(test::Gespielt(4, 20));
    for (auto _ : state) {
        std::vector<Tischwertung> w;
        for (int i = 0; i < 20; ++i)
            w.push_back(TischspielWerten(spiel));
        benchmark::DoNotOptimize(TurnierRangliste(w).data());
    }
}
BENCHMARK(Rangliste)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Writing and reading the game file of a 4-group 20-year game, and writing
// its workbook.
#include "persistence/arbeitsmappe.h"
#include "persistence/dateisystem.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "persistence/spiele.h"
#include "persistence/wiederherstellungsdatei.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varlo;

const Spiel& Gross() {
    static const Spiel s = test::Gespielt(4, 20);
    return s;
}

// The bytes of the file: encoding alone.
void BM_SpielDateiText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SpielDateiText(Gross()));
}
BENCHMARK(BM_SpielDateiText)->Unit(benchmark::kMicrosecond);

// What a click that is due for an autosave costs the board: the recovery
// file's text (the write itself runs on the autosave's own thread).
void BM_WiederherstellungText(benchmark::State& state) {
    const Sitzung sitzung{"/home/leitung/Spiele/PARTIE.GVN", 45296.5, 2, 7, ""};
    for (auto _ : state)
        benchmark::DoNotOptimize(WiederherstellungText(Gross(), sitzung));
}
BENCHMARK(BM_WiederherstellungText)->Unit(benchmark::kMicrosecond);

// Encoding and writing, without the syncs that cost what the disk costs.
void BM_SchreibenOhneSync(benchmark::State& state) {
    test::Ordner o;
    const std::string pfad = o / "GROSS.GVN";
    for (auto _ : state) {
        const std::string text = SpielDateiText(Gross());
        std::FILE* f = std::fopen(pfad.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}
BENCHMARK(BM_SchreibenOhneSync)->Unit(benchmark::kMicrosecond);

// The save as the program does it: temporary file, fsync, rename, folder sync.
void BM_SpielDateiSchreiben(benchmark::State& state) {
    test::Ordner o;
    const std::string pfad = o / "GROSS.GVN";
    for (auto _ : state)
        benchmark::DoNotOptimize(SpielDateiSchreiben(Gross(), pfad));
}
BENCHMARK(BM_SpielDateiSchreiben)->Unit(benchmark::kMicrosecond);

// Reading from the file into the program-start game (which grows to 20 years).
void BM_SpielDateiLesen(benchmark::State& state) {
    test::Ordner o;
    const std::string pfad = o / "GROSS.GVN";
    SpielDateiSchreiben(Gross(), pfad);
    const Spiel start = Programmstartspiel();
    for (auto _ : state) {
        state.PauseTiming();
        Spiel s = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(SpielDateiLesen(s, pfad));
    }
}
BENCHMARK(BM_SpielDateiLesen)->Unit(benchmark::kMicrosecond);

// Reading and what opening does after it (cost record, recompute).
void BM_LesenUndNachDemLesen(benchmark::State& state) {
    const std::string text = SpielDateiText(Gross());
    Spiel s = Gross();
    for (auto _ : state) {
        SpielDateiLesenText(s, text);
        benchmark::DoNotOptimize(NachDemLesen(s));
    }
}
BENCHMARK(BM_LesenUndNachDemLesen)->Unit(benchmark::kMicrosecond);

// Files near the 64 MiB limit that hold no game: millions of empty items,
// short bracketed items, one huge text. The whole read must stay well under
// half a second (and, measured with /usr/bin/time on varlo-cli, under 100 MB
// but for the one huge text, which is held once as text besides the file).
std::string Pathologisch(int art) {
    const std::size_t n = std::size_t{63} << 20;
    std::string d = "Gavrin\r\n";
    switch (art) {
    case 0:
        d.append(n, ',');
        break;
    case 1:
        d.append(n, '\n');
        break;
    case 2:
        for (std::size_t i = 0; i < n / 2; ++i)
            d += "[,";
        break;
    default:
        d += "[BEMERKUNG]\r\n";
        d.append(n, 'x');
        break;
    }
    return d;
}

void BM_LesenPathologisch(benchmark::State& state) {
    const std::string d = Pathologisch(static_cast<int>(state.range(0)));
    const Spiel start = Programmstartspiel();
    for (auto _ : state) {
        state.PauseTiming();
        Spiel s = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(SpielDateiLesenText(s, d));
    }
}
BENCHMARK(BM_LesenPathologisch)
    ->ArgName("kommas_zeilen_klammern_text")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

// The workbook as the special save writes it: every sheet, then the atomic
// replace of the file.
void BM_ArbeitsmappeSchreiben(benchmark::State& state) {
    test::Ordner o;
    const std::string pfad = o / "GROSS.xlsx";
    for (auto _ : state)
        benchmark::DoNotOptimize(ArbeitsmappeSchreiben(Gross(), pfad));
}
BENCHMARK(BM_ArbeitsmappeSchreiben)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

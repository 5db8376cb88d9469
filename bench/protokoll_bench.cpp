// The game's record, 4 groups x 20 years: a purchase as the session makes it
// (copy for the roll-back, the change, the recompute) with and without its
// entry, side by side; writing and reading a game with a full record of
// 20 000 entries, with the file's size.
#include "model/jahresrechnung.h"
#include "model/spielprotokoll.h"
#include "persistence/spieldatei.h"
#include "persistence/spiele.h"

#include <benchmark/benchmark.h>

namespace {

using namespace varlo;

// Built on the first call and then shared; whoever wants to change the game takes a copy, as
// BM_Kauf does.
const Spiel& Gross() {
    static const Spiel s = test::Gespielt(4, 20);
    return s;
}

// Varied by i so that the entries differ: i = 8 gives group 1, year 9, "3 Haus gekauft" and no
// remark, while i = 0 gives the text on the settings with a remark.
Protokolleintrag Eintrag(std::size_t i) {
    return {"25.12.2026 13:12:43",
            "01:02:03",
            static_cast<int16_t>(1 + i % 4),
            static_cast<int16_t>(1 + i % 20),
            i % 7 == 0 ? "Vorgaben: Kaufpreis Land 30 -> 50"
                       : std::to_string(1 + i % 3) + " Haus gekauft",
            i % 50 == 0 ? "nachgezählt, die Gruppe hatte recht" : ""};
}

// Appends 500 entries more than Grenze, so the record has already gone past its limit when it is
// measured.
const Spielprotokoll& Voll() {
    static const Spielprotokoll p = [] {
        Spielprotokoll v;
        for (std::size_t i = 0; i < Spielprotokoll::Grenze + 500; ++i)
            v.Anfuegen(Eintrag(i));
        return v;
    }();
    return p;
}

// state.range(0): 1 with the record's entry, 0 without.
void BM_Kauf(benchmark::State& state) {
    const bool mitProtokoll = state.range(0) != 0;
    Spiel s = Gross();
    s.AktGruppe = 2;
    s.AktJahr = 10;
    AllesBerechnen(s);
    // Copied with and without the entry alike, so both runs hold the same data and the shared
    // record stays as it is.
    Spielprotokoll protokoll = Voll();
    int schritt = 1;
    for (auto _ : state) {
        // Part of the measured time in both runs; with the entry it is also the state that the
        // changed game is compared with.
        Spiel vorher = s;
        // Goes up by one and back down in turn, so the holding stays within one unit of its start
        // however many passes run.
        s.Erwerb(2, 5, 10) = static_cast<int16_t>(s.Erwerb(2, 5, 10) + schritt);
        benchmark::DoNotOptimize(AllesBerechnen(s));
        if (mitProtokoll) {
            // Comes after the recompute, so the comparison sees the new figures as well as the
            // purchase.
            const Aenderungsbefund b = AenderungBeschreiben(vorher, s);
            protokoll.Anfuegen({"25.12.2026 13:12:43",
                                "01:02:03",
                                b.gruppe,
                                b.jahr,
                                Eintragstext("1 Haus, Schwertbrüder 1510", b),
                                {}});
        }
        // Without the entry nothing else reads the copy; this keeps the compiler from dropping it
        // and its cost.
        benchmark::DoNotOptimize(vorher);
        schritt = -schritt;
    }
}
BENCHMARK(BM_Kauf)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SpielDateiTextMitProtokoll(benchmark::State& state) {
    std::size_t groesse = 0;
    for (auto _ : state) {
        const std::string text = SpielDateiText(Gross(), Voll());
        groesse = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Size of the last text made, and the number of entries the record really holds, shown beside
    // the time.
    state.counters["Bytes"] = static_cast<double>(groesse);
    state.counters["Eintraege"] = static_cast<double>(Voll().anzahl());
}
BENCHMARK(BM_SpielDateiTextMitProtokoll)->Unit(benchmark::kMillisecond);

void BM_SpielDateiLesenMitProtokoll(benchmark::State& state) {
    // Encoded once before the loop, so only the reading is timed, from memory and not from a file.
    const std::string text = SpielDateiText(Gross(), Voll());
    for (auto _ : state) {
        // Each pass reads into a new game and an empty record, so nothing piles up; making the two
        // is part of the time.
        Spiel s = Programmstartspiel();
        Spielprotokoll p;
        benchmark::DoNotOptimize(SpielDateiLesenText(s, p, text));
    }
}
BENCHMARK(BM_SpielDateiLesenMitProtokoll)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

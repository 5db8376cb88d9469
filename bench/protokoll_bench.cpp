// The game's record, 4 groups x 20 years: a purchase as the session makes it
// (copy for the roll-back, the change, the recompute) with and without its
// entry, side by side; writing and reading a game with a full record of
// 20 000 entries, with the file's size.
#include "model/jahresrechnung.h"
#include "model/kauf.h"
#include "model/protokollpruefung.h"
#include "model/spielprotokoll.h"
#include "persistence/oeffnen.h"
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

// state.range(0): 0 without the record's entry, 1 with its text as before
// the entries carried values, 2 with its text and values as the session
// records it now.
void BM_Kauf(benchmark::State& state) {
    const bool mitProtokoll = state.range(0) != 0, mitWerten = state.range(0) == 2;
    Spiel s = Gross();
    s.AktGruppe = 2;
    s.AktJahr = 10;
    AllesBerechnen(s);
    Spielprotokoll protokoll = Voll();
    int schritt = 1;
    for (auto _ : state) {
        Spiel vorher = s;
        s.Erwerb(2, 5, 10) = static_cast<int16_t>(s.Erwerb(2, 5, 10) + schritt);
        benchmark::DoNotOptimize(AllesBerechnen(s));
        if (mitProtokoll) {
            const Aenderungsbefund b = AenderungBeschreiben(vorher, s);
            Protokolleintrag e{"25.12.2026 13:12:43",
                               "01:02:03",
                               b.gruppe,
                               b.jahr,
                               Eintragstext("1 Haus, Schwertbrüder 1510", b),
                               {}};
            if (mitWerten) {
                e.Art = Eintragsart::Kauf;
                e.Werte = WerteVergleichen(vorher, s, false);
                protokoll.Anfuegen(std::move(e), &vorher);
            } else {
                protokoll.Anfuegen(std::move(e));
            }
        }
        benchmark::DoNotOptimize(vorher);
        schritt = -schritt;
    }
}
BENCHMARK(BM_Kauf)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A full record of 20 000 purchases and returns with their values, as a
// game of 4 groups x 20 years leaves it, and that game read from its file.
struct Gespielt {
    Spiel datei;
    Spielprotokoll protokoll;
    std::size_t bytes = 0;
    std::string text;
};
const Gespielt& MitWerten() {
    static const Gespielt g = [] {
        Spiel s = Gross();
        AllesBerechnen(s);
        Spielprotokoll p;
        constexpr int Arten[] = {1, 5, 6, 8};
        for (std::size_t i = 0; p.anzahl() + p.weggelassen() < Spielprotokoll::Grenze + 500; ++i) {
            const Spiel vorher = s;
            const int gruppe = static_cast<int>(i % 4) + 1, k = Arten[(i / 4) % 4],
                      y = static_cast<int>((i / 16) % 20) + 1;
            s.AktJahr = static_cast<int16_t>(y);
            const bool zurueck = (i / 320) % 2 == 1;
            if (EinheitenKaufen(s, gruppe, k, y, zurueck ? -1 : 1).erledigt == 0) {
                s = vorher;
                continue;
            }
            Protokolleintrag e{
                "25.12.2026 13:12:43",   "01:02:03",       static_cast<int16_t>(gruppe),
                static_cast<int16_t>(y), "1 Haus gekauft", ""};
            e.Art = zurueck ? Eintragsart::Rueckgabe : Eintragsart::Kauf;
            e.Werte = WerteVergleichen(vorher, s, false);
            p.Anfuegen(std::move(e), &vorher);
        }
        Gespielt aus;
        const std::string text = SpielDateiText(s, p);
        aus.bytes = text.size();
        aus.text = text;
        aus.datei = Programmstartspiel();
        SpielDateiLesenText(aus.datei, aus.protokoll, text);
        return aus;
    }();
    return g;
}

// Replay of the whole record from its starting point and the comparison with
// every table of the file (varlo-cli pruefen without the reading).
void BM_ProtokollPruefen(benchmark::State& state) {
    const Gespielt& g = MitWerten();
    bool stimmt = false;
    for (auto _ : state) {
        const Protokollpruefung r = ProtokollPruefen(g.protokoll, g.datei);
        stimmt = r.stimmt();
        benchmark::DoNotOptimize(stimmt);
    }
    if (!stimmt) state.SkipWithError("the record does not replay");
    state.counters["Eintraege"] = static_cast<double>(g.protokoll.anzahl());
    state.counters["Bytes"] = static_cast<double>(g.bytes);
}
BENCHMARK(BM_ProtokollPruefen)->Unit(benchmark::kMillisecond);

// The same with the reading of the file's bytes (varlo-cli pruefen without
// the disk).
void BM_ProtokollPruefenMitLesen(benchmark::State& state) {
    const Gespielt& g = MitWerten();
    bool stimmt = false;
    for (auto _ : state) {
        Spiel s = Programmstartspiel();
        Spielprotokoll p;
        SpielDateiLesenText(s, p, g.text);
        stimmt = ProtokollPruefen(p, s).stimmt();
        benchmark::DoNotOptimize(stimmt);
    }
    if (!stimmt) state.SkipWithError("the record does not replay");
}
BENCHMARK(BM_ProtokollPruefenMitLesen)->Unit(benchmark::kMillisecond);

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

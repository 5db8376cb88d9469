// The one list of the game's tables and lists. Every loop over them —
// dimensioning, growing, the recompute's scratch copy, the game file, the
// views, the comparisons of whole games — goes through this list, so a table
// added to `Spiel` and here is handled everywhere at once.
#pragma once

#include "spiel.h"

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace varlo {

// What a list is indexed by.
enum class Bezug { Art, Gruppe };

template <class T> struct Spieltabelle {
    using Typ = T;
    std::string_view name; // the member's name
    T Spiel::*glied;
    bool berechnet;        // written by AllesBerechnen only (input tables: false)
    bool inDatei;          // the game file holds it
    Bezug je = Bezug::Art; // lists only
};

// Group x kind x year tables, in the order of `Spiel`.
inline constexpr Spieltabelle<Tabelle3> Tabellen3[] = {
    {"Erwerb", &Spiel::Erwerb, false, true},
    {"Besitz", &Spiel::Besitz, true, true},
    {"Kosten", &Spiel::Kosten, true, false},
    {"Steuer", &Spiel::Steuer, true, true},
    {"LandBebaut", &Spiel::LandBebaut, true, false},
    {"Produktion", &Spiel::Produktion, true, false},
    {"Bedarf", &Spiel::Bedarf, true, false},
};

// Group x year tables, in the order of `Spiel`. The file holds Vermoegen's
// year 0 as the start money.
inline constexpr Spieltabelle<Tabelle2> Tabellen2[] = {
    {"Vermoegen", &Spiel::Vermoegen, true, true}, {"KornZuviel", &Spiel::KornZuviel, true, false},
    {"ImLager", &Spiel::ImLager, true, false},    {"KornKaputt", &Spiel::KornKaputt, true, false},
    {"Kornkauf", &Spiel::Kornkauf, true, false},  {"Kornkosten", &Spiel::Kornkosten, true, false},
};

// Per-kind and per-group lists of 16-bit values.
inline constexpr Spieltabelle<Liste<int16_t>> Zahlenlisten[] = {
    {"Anfangsbesitz", &Spiel::Anfangsbesitz, false, true, Bezug::Art},
    {"Landverbrauch", &Spiel::Landverbrauch, false, true, Bezug::Art},
    {"Preis", &Spiel::Preis, false, true, Bezug::Art},
    {"Steuersatz", &Spiel::Steuersatz, false, true, Bezug::Art},
    {"Produktionssatz", &Spiel::Produktionssatz, false, true, Bezug::Art},
    {"Bedarfssatz", &Spiel::Bedarfssatz, false, true, Bezug::Art},
    {"Endpreis", &Spiel::Endpreis, false, true, Bezug::Art},
    {"Kauflimit", &Spiel::Kauflimit, false, true, Bezug::Art},
    {"Startkapital", &Spiel::Startkapital, false, true, Bezug::Gruppe},
    {"Endwert", &Spiel::Endwert, true, false, Bezug::Gruppe},
};

// Lists of names.
inline constexpr Spieltabelle<Liste<std::string>> Namenlisten[] = {
    {"Besitzname", &Spiel::Besitzname, false, true, Bezug::Art},
    {"Gruppenname", &Spiel::Gruppenname, false, true, Bezug::Gruppe},
};

// The chart's percentages of the end wealth (computed by the chart, not by
// AllesBerechnen).
inline constexpr Spieltabelle<Liste<float>> Kommalisten[] = {
    {"Diagrammwert", &Spiel::Diagrammwert, false, false, Bezug::Gruppe},
};

// Calls f(eintrag) for every entry above, tables first.
template <class F> constexpr void FuerJedeTabelle(F&& f) {
    for (const auto& e : Tabellen3)
        f(e);
    for (const auto& e : Tabellen2)
        f(e);
    for (const auto& e : Zahlenlisten)
        f(e);
    for (const auto& e : Namenlisten)
        f(e);
    for (const auto& e : Kommalisten)
        f(e);
}

// The entry of a member, found at compile time.
template <class T> constexpr const Spieltabelle<T>* EintragVon(T Spiel::*glied) {
    const Spieltabelle<T>* gefunden = nullptr;
    FuerJedeTabelle([&](const auto& e) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(e)>, Spieltabelle<T>>)
            if (e.glied == glied) gefunden = &e;
    });
    return gefunden;
}

// Number of entries with a given property.
template <class T, std::size_t N, class P>
constexpr std::size_t AnzahlMit(const Spieltabelle<T> (&liste)[N], P p) {
    std::size_t n = 0;
    for (const auto& e : liste)
        n += p(e) ? 1 : 0;
    return n;
}

} // namespace varlo

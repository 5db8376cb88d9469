// Comparison of two whole games for the tests: the first member in which they
// differ, with its indices, in a line a failing test can print.
#pragma once

#include "model/spiel.h"
#include "model/spieltabellen.h"

#include <algorithm>
#include <string>

namespace varlo::test {

namespace vergleich {

// Texts go in quotation marks, so that an empty one or one with spaces at its ends can still be
// seen in the printed line.
inline std::string Wert(const std::string& v) {
    return '"' + v + '"';
}
// Overload resolution prefers the plain function above for a std::string, so this template is left
// with the numbers. Their small integer types are promoted, and 7 is printed as 7 and not as a
// character.
template <class T> std::string Wert(T v) {
    return std::to_string(v);
}

// `a` is printed as the actual value ("ist") and `b` as the expected one ("soll"); swapping them
// would turn the message round.
inline std::string Unterschied(std::string_view name, const Tabelle3& a, const Tabelle3& b) {
    if (a == b) return {};
    // The sizes must agree before the loops start: they run to the bounds of `a` and use the same
    // indices on `b`.
    if (a.gOben() != b.gOben() || a.kOben() != b.kOben() || a.yOben() != b.yOben())
        return std::string(name) + ": andere Größe";
    // Index 0 is compared too, although groups count from 1: year 0 holds the start wealth, for
    // example.
    for (int g = 0; g <= a.gOben(); ++g)
        for (int k = 0; k <= a.kOben(); ++k)
            for (int y = 0; y <= a.yOben(); ++y)
                if (a(g, k, y) != b(g, k, y))
                    return std::string(name) + "(" + std::to_string(g) + "," + std::to_string(k) +
                           "," + std::to_string(y) + ") ist " + Wert(a(g, k, y)) + ", soll " +
                           Wert(b(g, k, y));
    return {};
}

inline std::string Unterschied(std::string_view name, const Tabelle2& a, const Tabelle2& b) {
    if (a == b) return {};
    if (a.gOben() != b.gOben() || a.yOben() != b.yOben())
        return std::string(name) + ": andere Größe";
    for (int g = 0; g <= a.gOben(); ++g)
        for (int y = 0; y <= a.yOben(); ++y)
            if (a(g, y) != b(g, y))
                return std::string(name) + "(" + std::to_string(g) + "," + std::to_string(y) +
                       ") ist " + Wert(a(g, y)) + ", soll " + Wert(b(g, y));
    return {};
}

// Unlike the tables, lists of different length are first compared over their common part. With
// upper bounds 4 and 6, a difference at index 2 is reported as such; only when 0 to 4 agree is the
// answer "andere Länge".
template <class T>
std::string Unterschied(std::string_view name, const Liste<T>& a, const Liste<T>& b) {
    if (a == b) return {};
    for (int i = 0; i <= std::min(a.obergrenze(), b.obergrenze()); ++i)
        if (!(a(i) == b(i)))
            return std::string(name) + "(" + std::to_string(i) + ") ist " + Wert(a(i)) + ", soll " +
                   Wert(b(i));
    return std::string(name) + ": andere Länge";
}

} // namespace vergleich

// Empty when the games are equal. `nurBerechnete`: only the tables the
// recompute writes.
inline std::string Unterschied(const Spiel& ist, const Spiel& soll, bool nurBerechnete = false) {
    std::string u;
    // The walk over the tables is not broken off, so `u.empty()` keeps the first difference from
    // being overwritten. The lambda is generic because `e.glied` points to members of different
    // table types, and each picks its own overload.
    FuerJedeTabelle([&](const auto& e) {
        if (u.empty() && (e.berechnet || !nurBerechnete))
            u = vergleich::Unterschied(e.name, ist.*e.glied, soll.*e.glied);
    });
    // With `nurBerechnete` the counts, the selection and the remark below are left out, since they
    // are not tables.
    if (nurBerechnete || !u.empty()) return u;
    // long long takes all these members, whatever their own integer types, so that one loop can
    // compare and print them.
    struct W {
        const char* name;
        long long ist, soll;
    };
    const W werte[] = {{"AnzGruppen", ist.AnzGruppen, soll.AnzGruppen},
                       {"AnzArten", ist.AnzArten, soll.AnzArten},
                       {"AnzJahre", ist.AnzJahre, soll.AnzJahre},
                       {"Lagerkapazitaet", ist.Lagerkapazitaet, soll.Lagerkapazitaet},
                       {"AktGruppe", ist.AktGruppe, soll.AktGruppe},
                       {"AktJahr", ist.AktJahr, soll.AktJahr},
                       {"MaxEndvermoegen", ist.MaxEndvermoegen, soll.MaxEndvermoegen},
                       {"SchuldenErlaubt", ist.SchuldenErlaubt, soll.SchuldenErlaubt}};
    for (const W& w : werte)
        if (w.ist != w.soll)
            return std::string(w.name) + " ist " + std::to_string(w.ist) + ", soll " +
                   std::to_string(w.soll);
    if (ist.Bemerkung != soll.Bemerkung)
        return "Bemerkung ist " + vergleich::Wert(ist.Bemerkung) + ", soll " +
               vergleich::Wert(soll.Bemerkung);
    // A member of the game outside the list of tables and the values above.
    if (!(ist == soll)) return "ein Glied ohne Vergleich";
    return {};
}

} // namespace varlo::test

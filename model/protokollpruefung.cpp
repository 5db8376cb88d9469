/*
 * Replays a game's record and compares the outcome with the values a file gave. The first replay
 * applies all entries, recomputes once and ends the check if TabellenGleich finds no difference.
 * Otherwise DateiOrte walks the places of a file, Wert reads each from both games as text, and a
 * second replay, recomputed after each entry that carries values, finds when the differing places
 * got their last value. PruefungText then words the result, using the same record to name the
 * entry.
 */
#include "protokollpruefung.h"

#include "jahresrechnung.h"
#include "spieltabellen.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace varlo {

namespace {

// The single values a game file holds.
struct Einzel {
    std::string_view name;
    int16_t Spiel::*glied;
};
constexpr Einzel DateiWerte[] = {
    {"AnzGruppen", &Spiel::AnzGruppen},
    {"AnzArten", &Spiel::AnzArten},
    {"AnzJahre", &Spiel::AnzJahre},
    {"Lagerkapazitaet", &Spiel::Lagerkapazitaet},
    {"SchuldenErlaubt", &Spiel::SchuldenErlaubt},
};

// A place outside the table reads as 0 instead of raising an index error, so a place that one game
// has and the other lacks can still be compared.
std::string Zahltext(const Tabelle3& t, int g, int k, int y) {
    return std::to_string(t.gueltig(g, k, y) ? t(g, k, y) : 0);
}
std::string Zahltext(const Tabelle2& t, int g, int y) {
    return std::to_string(t.gueltig(g, y) ? t(g, y) : 0);
}
template <class T> std::string Listentext(const Liste<T>& l, int i) {
    if constexpr (std::is_same_v<T, std::string>)
        return l.gueltig(i) ? l(i) : std::string();
    else
        return std::to_string(l.gueltig(i) ? l(i) : T{});
}

// The value at a place, as text.
std::string Wert(const Spiel& s, const Spielort& o) {
    std::string aus;
    bool gefunden = false;
    FuerJedeTabelle([&](const auto& e) {
        if (gefunden || e.name != o.feld) return;
        gefunden = true;
        using T = typename std::remove_cvref_t<decltype(e)>::Typ;
        // Chosen at compile time, because each type takes other indices: three for a table with
        // kinds, two without, and for a list its index in g. A list of floats is skipped and gives
        // an empty text.
        if constexpr (std::is_same_v<T, Tabelle3>)
            aus = Zahltext(s.*e.glied, o.g, o.k, o.y);
        else if constexpr (std::is_same_v<T, Tabelle2>)
            aus = Zahltext(s.*e.glied, o.g, o.y);
        else if constexpr (!std::is_same_v<T, Liste<float>>)
            aus = Listentext(s.*e.glied, o.g);
    });
    for (const Einzel& e : DateiWerte)
        if (!gefunden && e.name == o.feld) {
            gefunden = true;
            aus = std::to_string(s.*e.glied);
        }
    if (!gefunden && o.feld == "Bemerkung") aus = s.Bemerkung;
    return aus;
}

// Every place a game file holds, for the counts of `d`, in the order of the
// list of tables; `f(ort)` for each.
template <class F> void DateiOrte(const Spiel& d, F&& f) {
    for (const Einzel& e : DateiWerte)
        f(Spielort{e.name});
    // The counts of d set the ranges. K + 1 is the sum row and J + 1 the end valuation; the group
    // x year tables start at year 0, the ones with kinds at 1. TabellenGleich has to cover the
    // same places.
    const int G = d.AnzGruppen, K = d.AnzArten, J = d.AnzJahre;
    for (const auto& e : Tabellen3)
        if (e.inDatei)
            for (int g = 1; g <= G; ++g)
                for (int k = 1; k <= K + 1; ++k)
                    for (int y = 1; y <= J + 1; ++y)
                        f(Spielort{e.name, g, k, y});
    for (const auto& e : Tabellen2)
        if (e.inDatei)
            for (int g = 1; g <= G; ++g)
                for (int y = 0; y <= J + 1; ++y)
                    f(Spielort{e.name, g, 0, y});
    for (const auto& e : Zahlenlisten)
        if (e.inDatei)
            for (int i = 1; i <= (e.je == Bezug::Art ? K : G); ++i)
                f(Spielort{e.name, i});
    for (const auto& e : Namenlisten)
        if (e.inDatei)
            for (int i = 1; i <= (e.je == Bezug::Art ? K : G); ++i)
                f(Spielort{e.name, i});
    f(Spielort{"Bemerkung"});
}

// The tables the file holds, compared as numbers: quick for a game that agrees.
bool TabellenGleich(const Spiel& a, const Spiel& d) {
    const int G = d.AnzGruppen, K = d.AnzArten, J = d.AnzJahre;
    for (const Einzel& e : DateiWerte)
        if (a.*e.glied != d.*e.glied) return false;
    for (const auto& e : Tabellen3)
        if (e.inDatei) {
            const Tabelle3 &x = a.*e.glied, &z = d.*e.glied;
            // The method zeile checks only where a row starts, so the sizes are tested first;
            // std::equal would otherwise read past the end of a shorter row.
            if (x.gOben() < G || x.kOben() < K + 1 || x.yOben() < J + 1 || z.gOben() < G ||
                z.kOben() < K + 1 || z.yOben() < J + 1)
                return false;
            for (int g = 1; g <= G; ++g)
                for (int k = 1; k <= K + 1; ++k) {
                    const auto p = x.zeile(g, k), q = z.zeile(g, k);
                    // With J = 10 this compares the indices 1 to 11, so year 0 is left out as in
                    // DateiOrte.
                    if (!std::equal(p.begin() + 1, p.begin() + J + 2, q.begin() + 1)) return false;
                }
        }
    for (const auto& e : Tabellen2)
        if (e.inDatei) {
            const Tabelle2 &x = a.*e.glied, &z = d.*e.glied;
            if (x.gOben() < G || x.yOben() < J + 1 || z.gOben() < G || z.yOben() < J + 1)
                return false;
            for (int g = 1; g <= G; ++g) {
                const auto p = x.zeile(g), q = z.zeile(g);
                if (!std::equal(p.begin(), p.begin() + J + 2, q.begin())) return false;
            }
        }
    bool gleich = true;
    // Generic, because number lists and name lists hold different types. Once gleich is false, &&
    // skips making further texts.
    auto listen = [&](const auto& liste) {
        for (const auto& e : liste)
            if (e.inDatei)
                for (int i = 1; i <= (e.je == Bezug::Art ? K : G); ++i)
                    gleich = gleich && Listentext(a.*e.glied, i) == Listentext(d.*e.glied, i);
    };
    listen(Zahlenlisten);
    listen(Namenlisten);
    return gleich && a.Bemerkung == d.Bemerkung;
}

std::string Jahrtext(int y) {
    return std::to_string(Kalenderjahr(y));
}

} // namespace

std::string OrtText(const Spielort& o) {
    std::string t(o.feld);
    const bool tabelle3 = std::any_of(std::begin(Tabellen3), std::end(Tabellen3),
                                      [&](const auto& e) { return e.name == o.feld; });
    const bool tabelle2 = std::any_of(std::begin(Tabellen2), std::end(Tabellen2),
                                      [&](const auto& e) { return e.name == o.feld; });
    if (tabelle3)
        return t + " (Gruppe " + std::to_string(o.g) + ", Art " + std::to_string(o.k) + ", " +
               Jahrtext(o.y) + ")";
    if (tabelle2) return t + " (Gruppe " + std::to_string(o.g) + ", " + Jahrtext(o.y) + ")";
    bool art = false, liste = false;
    // Only lists matter here; e.je tells whether the index in g means a kind or a group.
    FuerJedeTabelle([&](const auto& e) {
        using T = typename std::remove_cvref_t<decltype(e)>::Typ;
        if constexpr (!std::is_same_v<T, Tabelle3> && !std::is_same_v<T, Tabelle2>)
            if (e.name == o.feld) {
                liste = true;
                art = e.je == Bezug::Art;
            }
    });
    if (liste) return t + (art ? " (Art " : " (Gruppe ") + std::to_string(o.g) + ")";
    return t;
}

Protokollpruefung ProtokollPruefen(const Spielprotokoll& p, const Spiel& datei) {
    Protokollpruefung r;
    auto nichtPruefbar = [&](std::string grund) {
        r.ausgang = Protokollpruefung::Ausgang::NichtPruefbar;
        r.grund = std::move(grund);
        return r;
    };
    if (!p.anfang())
        return nichtPruefbar(p.anzahl() == 0
                                 ? "Die Datei hat kein Spielprotokoll."
                                 : "Das Spielprotokoll hat keinen Anfangsstand (eine ältere "
                                   "Datei): es lässt sich nicht nachrechnen.");
    try {
        Spiel s = *p.anfang();
        for (std::size_t i = 0; i < p.anzahl(); ++i) {
            const Protokolleintrag& e = p.eintrag(i);
            // Text entries are passed over. An entry whose values cannot be applied ends the
            // check, since the entries after it would build on a wrong game.
            if (e.Art != Eintragsart::Text && !WerteAnwenden(s, e.Werte))
                return nichtPruefbar("Eintrag " + std::to_string(p.nummer(i) + 1) +
                                     " nennt Werte, die es im Spiel nicht gibt.");
        }
        // One recompute after the last entry is enough here, because the derived tables follow
        // from the inputs and not from the steps between.
        if (const Berechnung b = AllesBerechnen(s); !b)
            return nichtPruefbar("Das nachgerechnete Spiel passt nicht in 16 Bit: " + b.meldung());
        if (TabellenGleich(s, datei)) return r;

        r.ausgang = Protokollpruefung::Ausgang::Abweichung;
        std::vector<Spielort> orte;
        DateiOrte(datei, [&](const Spielort& o) {
            std::string w = Wert(datei, o), q = Wert(s, o);
            if (w == q) return;
            // Counted before the cap, so anzahlZellen may exceed the 50 places kept.
            ++r.anzahlZellen;
            if (r.zellen.size() < Protokollpruefung::MaxZellen) {
                r.zellen.push_back({o, std::move(w), std::move(q)});
                orte.push_back(o);
            }
        });
        // Which entry gave each differing place its last value: replayed
        // once more, recomputed after every entry as the game was.
        Spiel t = *p.anfang();
        // The starting point is recomputed too, so that a change seen after the first entry comes
        // from that entry and not from stale tables.
        AllesBerechnen(t);
        std::vector<std::string> zuletzt;
        std::vector<std::size_t> seit(orte.size(), std::numeric_limits<std::size_t>::max());
        for (const Spielort& o : orte)
            zuletzt.push_back(Wert(t, o));
        for (std::size_t i = 0; i < p.anzahl(); ++i) {
            const Protokolleintrag& e = p.eintrag(i);
            if (e.Art == Eintragsart::Text || e.Werte.empty()) continue;
            WerteAnwenden(t, e.Werte);
            AllesBerechnen(t);
            // The index is overwritten on each change, so the last one stays: a place that starts
            // at 3 and reads 5, 5, 7 after entries 0, 1 and 2 ends with 2.
            for (std::size_t j = 0; j < orte.size(); ++j)
                if (std::string w = Wert(t, orte[j]); w != zuletzt[j]) {
                    zuletzt[j] = std::move(w);
                    seit[j] = i;
                }
        }
        std::size_t erster = std::numeric_limits<std::size_t>::max();
        // TabellenGleich also fails on a table that is too small, while its missing cells read as
        // 0 and may equal the other side. So there may be no differing place, and then no entry is
        // named.
        bool vomAnfang = orte.empty();
        // The earliest of the last changes counts: with 4 and 9 it is 4, since from there on one
        // place keeps its differing value. A single place that no entry changed differed from the
        // start, and eintrag stays empty.
        for (const std::size_t i : seit)
            if (i == std::numeric_limits<std::size_t>::max())
                vomAnfang = true;
            else
                erster = std::min(erster, i);
        if (!vomAnfang) r.eintrag = erster;
    } catch (const std::out_of_range&) {
        // An index error in either replay or the comparison ends here. Places already collected in
        // r stay, but PruefungText ignores them for this outcome.
        return nichtPruefbar("Der Anfangsstand des Spielprotokolls passt nicht zu seinen Zahlen.");
    }
    return r;
}

std::string PruefungText(const Protokollpruefung& r, const Spielprotokoll& p) {
    switch (r.ausgang) {
    case Protokollpruefung::Ausgang::Stimmt:
        return "stimmt";
    case Protokollpruefung::Ausgang::NichtPruefbar:
        return "nicht prüfbar: " + r.grund;
    case Protokollpruefung::Ausgang::Abweichung:
        break;
    }
    std::string t;
    if (r.eintrag) {
        const Protokolleintrag& e = p.eintrag(*r.eintrag);
        t = "stimmt nicht ab Eintrag " + std::to_string(p.nummer(*r.eintrag) + 1) + " (" + e.Zeit +
            "): " + e.Text + "\n";
    } else {
        t = "stimmt nicht schon im Anfangsstand des Spielprotokolls\n";
    }
    for (const Zellabweichung& z : r.zellen)
        t += "  " + OrtText(z.ort) + ": Datei " + z.datei + ", Protokoll " + z.protokoll + "\n";
    // With 63 differing places, 50 are listed and this line says 13.
    if (r.anzahlZellen > r.zellen.size())
        t += "  und " + std::to_string(r.anzahlZellen - r.zellen.size()) + " weitere Stellen\n";
    // Drops the last line break; both branches above end with one, so t is not empty.
    t.pop_back();
    return t;
}

} // namespace varlo

/*
 * Sizes, grows and fills the tables and lists of a game. The counters in Spiel come first, since
 * TabellenDimensionieren derives every size from them, and the default values are written last
 * into the finished tables. Both sizing functions walk the same register of tables through
 * FuerJedeTabelle, and the overload for the member's type does the work.
 */
#include "spiel.h"

#include "spieltabellen.h"

#include <algorithm>
#include <utility>

namespace varlo {

// Prints as many indices as anzahl says: two indices 5 and 3 on a Tabelle2 give "Tabelle2: Index
// (5, 3)" and the rest of the sentence.
void IndexFehler(const char* was, int anzahl, int a, int b, int c) {
    std::string text = std::string(was) + ": Index (" + std::to_string(a);
    if (anzahl > 1) text += ", " + std::to_string(b);
    if (anzahl > 2) text += ", " + std::to_string(c);
    throw std::out_of_range(text + ") außerhalb der Grenzen");
}

void StandardDimensionen(Spiel& s) {
    s.AnzGruppen = 4;
    s.AnzArten = 11;
    s.AnzJahre = 10;
}

namespace {

// Upper bounds of every table and list for g groups, k kinds and y years.
struct Grenzen {
    int g, k, y;
    // Picks the bound of a list, which runs over kinds or over groups. The tables ignore it, as
    // their type already fixes their axes.
    int fuer(Bezug je) const { return je == Bezug::Art ? k : g; }
};

// One more kind for the sum row and one more year for the end valuation. 11 kinds and 10 years
// give the upper bounds 12 and 11, index 0 included besides.
void Dimensionieren(Tabelle3& t, Bezug, const Grenzen& d) {
    t.Dimensionieren(d.g, d.k + 1, d.y + 1);
}
void Dimensionieren(Tabelle2& t, Bezug, const Grenzen& d) {
    t.Dimensionieren(d.g, d.y + 1);
}
template <class T> void Dimensionieren(Liste<T>& l, Bezug je, const Grenzen& d) {
    l.Dimensionieren(d.fuer(je));
}

// Copies a table into one of at least the given upper bounds, values kept.
void Wachsen(Tabelle3& t, Bezug, const Grenzen& d) {
    const int g = d.g, k = d.k + 1, y = d.y + 1;
    if (t.gOben() >= g && t.kOben() >= k && t.yOben() >= y) return;
    // Each axis takes the larger bound, so growing one never shrinks another: a table for 4 groups
    // asked for 2 groups and more years keeps all 4.
    Tabelle3 neu(std::max(g, t.gOben()), std::max(k, t.kOben()), std::max(y, t.yOben()));
    for (int a = 0; a <= t.gOben(); ++a)
        for (int b = 0; b <= t.kOben(); ++b) {
            // Copied row by row because a cell's position depends on the table's widths; one flat
            // copy would put values under wrong kinds and years.
            const auto alt = t.zeile(a, b);
            std::copy(alt.begin(), alt.end(), neu.zeile(a, b).begin());
        }
    t = std::move(neu);
}

void Wachsen(Tabelle2& t, Bezug, const Grenzen& d) {
    const int g = d.g, y = d.y + 1;
    if (t.gOben() >= g && t.yOben() >= y) return;
    Tabelle2 neu(std::max(g, t.gOben()), std::max(y, t.yOben()));
    for (int a = 0; a <= t.gOben(); ++a) {
        const auto alt = t.zeile(a);
        std::copy(alt.begin(), alt.end(), neu.zeile(a).begin());
    }
    t = std::move(neu);
}

template <class T> void Wachsen(Liste<T>& l, Bezug je, const Grenzen& d) {
    const int oben = d.fuer(je);
    if (l.obergrenze() >= oben) return;
    Liste<T> neu(oben);
    for (int i = 0; i <= l.obergrenze(); ++i)
        neu(i) = std::move(l(i));
    l = std::move(neu);
}

} // namespace

void TabellenDimensionieren(Spiel& s) {
    const Grenzen d{s.AnzGruppen, s.AnzArten, s.AnzJahre};
    FuerJedeTabelle([&](const auto& e) { Dimensionieren(s.*e.glied, e.je, d); });
}

// Leaves the counters of s alone; they still describe the old game until the caller sets them.
void TabellenVergroessern(Spiel& s, int g, int k, int y) {
    const Grenzen d{g, k, y};
    FuerJedeTabelle([&](const auto& e) { Wachsen(s.*e.glied, e.je, d); });
}

namespace {

// The table below fills these fields by position, so their order must match its columns. For
// "Haus" that reads: 4 at the start, 1 land, price 0, tax 15, production 0, need 1, end price 40,
// limit 20.
struct Artvorgabe {
    const char* name;
    int16_t anfangsbesitz, landverbrauch, preis, steuersatz, produktionssatz, bedarfssatz, endpreis,
        kauflimit;
};

// The end price of bread is a small whole number by choice: 1 Taler a loaf.
constexpr Artvorgabe Artvorgaben[11] = {
    {"Land", 6, 0, 30, 0, 0, 0, 0, 50},          {"Korn", 0, 1, 0, 0, 1, 0, 25, 20},
    {"Kathedrale", 0, 4, 70, 30, 0, 0, 220, 10}, {"Schloß", 0, 6, 100, 50, 0, 0, 320, 10},
    {"Haus", 4, 1, 0, 15, 0, 1, 40, 20},         {"Bauernhof", 1, 2, 0, 0, 4, 0, 60, 10},
    {"Hospital", 0, 2, 0, 20, 0, 0, 70, 10},     {"Lagerhalle", 0, 1, 0, 0, 0, 0, 30, 10},
    {"Kornfeld", 0, 0, 5, 0, 1, 0, 5, 1000},     {"Mühle", 0, 1, 0, 0, 0, 0, 35, 10},
    {"Brot", 0, 0, 0, 0, 0, 0, 1, 10000},
};

constexpr const char* Gruppennamen[4] = {"Deutscher Orden", "Schwertbrüder", "Malteser", "Templer"};

} // namespace

// Needs tables already sized for the counters, else the first access throws. The start capital is
// written twice, as the list value and as the wealth of year 0.
void StandardVorgaben(Spiel& s) {
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        s.Vermoegen(g, 0) = 100;
        s.Startkapital(g) = 100;
    }
    // Written by index for the program-start dimensions; a smaller game keeps
    // only what fits.
    for (int g = 1; g <= 4 && g <= s.AnzGruppen; ++g)
        s.Gruppenname(g) = Gruppennamen[g - 1];
    s.Lagerkapazitaet = 20;
    // Kinds count from 1 and the defaults from 0, hence k - 1. Kinds beyond the eleventh keep what
    // they hold.
    for (int k = 1; k <= 11 && k <= s.AnzArten; ++k) {
        const Artvorgabe& a = Artvorgaben[k - 1];
        s.Besitzname(k) = a.name;
        s.Anfangsbesitz(k) = a.anfangsbesitz;
        s.Landverbrauch(k) = a.landverbrauch;
        s.Preis(k) = a.preis;
        s.Steuersatz(k) = a.steuersatz;
        s.Produktionssatz(k) = a.produktionssatz;
        s.Bedarfssatz(k) = a.bedarfssatz;
        s.Endpreis(k) = a.endpreis;
        s.Kauflimit(k) = a.kauflimit;
    }
}

// Unlike StandardVorgaben it leaves prices, rates, limits and capital untouched, so values entered
// for the new game survive.
void BleibendeVorgaben(Spiel& s) {
    for (int g = 1; g <= 4 && g <= s.AnzGruppen; ++g)
        s.Gruppenname(g) = Gruppennamen[g - 1];
    for (int k = 1; k <= 11 && k <= s.AnzArten; ++k) {
        s.Besitzname(k) = Artvorgaben[k - 1].name;
        s.Landverbrauch(k) = Artvorgaben[k - 1].landverbrauch;
    }
}

Spiel NeuesStandardspiel() {
    Spiel s;
    StandardDimensionen(s);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    return s;
}

bool AuswahlBegrenzen(Spiel& s) {
    bool geaendert = false;
    if (s.AktGruppe < 0 || s.AktGruppe > s.AnzGruppen) {
        s.AktGruppe = 0;
        geaendert = true;
    }
    // Year 0 is out of range here although the tables have such a column, whereas group 0 above is
    // a valid choice.
    if (s.AktJahr < 1 || s.AktJahr > s.AnzJahre) {
        s.AktJahr = 1;
        geaendert = true;
    }
    return geaendert;
}

} // namespace varlo

/*
 * Checks the game state itself: the values of a new game, the bounds of its tables, what a change
 * of the counts clears or keeps, and the register that lists the tables by name.
 * TabellenDimensionieren sizes the tables from the counts in the game, so the tests set those
 * first and call it afterwards. It clears the old contents; BleibendeVorgaben then brings back
 * names and land use, while TabellenVergroessern enlarges without losing values. The register
 * tests walk the tables through FuerJedeTabelle, so a newly registered table is checked along with
 * the others.
 */
#include "model/jahresrechnung.h"
#include "model/kauf.h"
#include "model/spiel.h"
#include "model/spieltabellen.h"

#include <set>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

using namespace varlo;

TEST(Spielstand, ProgrammstartHatDieVorgaben) {
    const Spiel s = NeuesStandardspiel();
    EXPECT_EQ(s.AnzGruppen, 4);
    EXPECT_EQ(s.AnzArten, 11);
    EXPECT_EQ(s.AnzJahre, 10);
    EXPECT_EQ(s.Lagerkapazitaet, 20);
    EXPECT_EQ(s.Gruppenname(2), "Schwertbrüder");
    EXPECT_EQ(s.Besitzname(4), "Schloß");
    EXPECT_EQ(s.Besitzname(11), "Brot");
    EXPECT_EQ(s.Endpreis(11), 1);
    EXPECT_EQ(s.Kauflimit(9), 1000);
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(s.Vermoegen(g, 0), 100);
        EXPECT_EQ(s.Startkapital(g), 100);
    }
    // Sum row 12 exists in the tables, but the kind lists end at 11.
    EXPECT_EQ(s.Besitz.kOben(), 12);
    EXPECT_EQ(s.Preis.obergrenze(), 11);
    EXPECT_THROW(s.Preis(12), std::out_of_range);
    // Years run one past the 10 played ones, because year 11 keeps the final wealth.
    EXPECT_EQ(s.Erwerb.yOben(), 11);
}

TEST(Spielstand, NeuesSpielLeertAllesUndDimensioniertNeu) {
    Spiel s = NeuesStandardspiel();
    s.Erwerb(1, 3, 2) = 5;
    s.AnzGruppen = 2;
    s.AnzJahre = 5;
    // The new bounds follow from the counts just set: 2 groups, 11 kinds plus the sum row, 5 years
    // plus the end year.
    TabellenDimensionieren(s);
    for (const auto& e : Tabellen3) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ((s.*e.glied).gOben(), 2);
        EXPECT_EQ((s.*e.glied).kOben(), 12);
        EXPECT_EQ((s.*e.glied).yOben(), 6);
    }
    for (const auto& e : Tabellen2) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ((s.*e.glied).gOben(), 2);
        EXPECT_EQ((s.*e.glied).yOben(), 6);
    }
    EXPECT_EQ(s.Besitzname(1), "");
    // This cell held 5 and lies inside the new bounds too, so the 0 shows that it was cleared and
    // not merely cut away.
    EXPECT_EQ(s.Erwerb(1, 3, 2), 0);
    EXPECT_EQ(s.Gruppenname.obergrenze(), 2);
    EXPECT_THROW(s.Erwerb(3, 1, 1), std::out_of_range);
    EXPECT_THROW(s.Vermoegen(1, 7), std::out_of_range);
    EXPECT_THROW(s.Erwerb(-1, 1, 1), std::out_of_range);
}

TEST(Spielstand, AuswahlKommtNachNeuemSpielInDenBereich) {
    struct Fall {
        const char* name;
        int16_t gruppe, jahr;
        int16_t erwartetGruppe, erwartetJahr;
        bool geaendert;
    };
    // A group out of range becomes 0, which stands for no group chosen and is itself accepted. A
    // year out of range becomes 1 and not the nearest valid one: year 20 of 5 gives 1, and year 0
    // is corrected as well. The return value tells whether anything was changed.
    const Fall faelle[] = {
        {"beides_im_Bereich", 2, 5, 2, 5, false}, {"gruppe_zu_gross", 4, 3, 0, 3, true},
        {"jahr_zu_gross", 1, 20, 1, 1, true},     {"keine_gruppe_gewaehlt", 0, 5, 0, 5, false},
        {"jahr_null", 1, 0, 1, 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spiel s = NeuesStandardspiel();
        s.AnzGruppen = 2;
        s.AnzJahre = 5;
        TabellenDimensionieren(s);
        s.AktGruppe = f.gruppe;
        s.AktJahr = f.jahr;
        EXPECT_EQ(AuswahlBegrenzen(s), f.geaendert);
        EXPECT_EQ(s.AktGruppe, f.erwartetGruppe);
        EXPECT_EQ(s.AktJahr, f.erwartetJahr);
    }
}

// After a new game names and land use are the standard ones, for the groups the
// game has; everything a dialog enters stays cleared until it is entered.
TEST(Spielstand, NeuesSpielBehaeltNamenUndLandverbrauch) {
    const Spiel standard = NeuesStandardspiel();
    Spiel s = standard;
    // The 9 must not survive: the later comparison with the standard game shows that land use is
    // set anew and not carried over from the game before.
    s.Landverbrauch(5) = 9;
    s.AnzGruppen = 3;
    s.AnzJahre = 5;
    TabellenDimensionieren(s);
    BleibendeVorgaben(s);
    EXPECT_EQ(s.Gruppenname.obergrenze(), 3);
    for (int g = 1; g <= 3; ++g)
        EXPECT_EQ(s.Gruppenname(g), standard.Gruppenname(g));
    EXPECT_EQ(s.Landverbrauch, standard.Landverbrauch);
    EXPECT_EQ(s.Besitzname, standard.Besitzname);
    for (const Liste<int16_t>* l : {&s.Anfangsbesitz, &s.Preis, &s.Steuersatz, &s.Produktionssatz,
                                    &s.Bedarfssatz, &s.Endpreis, &s.Kauflimit, &s.Startkapital})
        for (int i = 0; i <= l->obergrenze(); ++i)
            EXPECT_EQ((*l)(i), 0);

    // The leader enters money and limits; the buildings then take their land.
    for (int g = 1; g <= 3; ++g)
        s.Vermoegen(g, 0) = s.Startkapital(g) = 500;
    // A limit of 0 bars a kind altogether, and the limits were just cleared, so without this no
    // purchase would be accepted.
    for (int k = 1; k <= s.AnzArten; ++k)
        s.Kauflimit(k) = 50;
    s.AktGruppe = 2;
    s.AktJahr = 1;
    // Recomputes before each single unit so that the unit bought before counts in the next check,
    // and once more at the end for the last one. A failed ASSERT leaves only the lambda; the test
    // itself goes on.
    auto kaufen = [&](int k, int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(AllesBerechnen(s));
            ASSERT_TRUE(KaufPruefen(s, k).angenommen()) << "Art " << k << ", Einheit " << i + 1;
            ++s.Erwerb(2, k, 1);
        }
        ASSERT_TRUE(AllesBerechnen(s));
    };
    // Land has to come first, as this game starts with none: the 10 units carry 6 for the castle
    // and 4 for the houses. Prices are still 0, so the 500 stay untouched, and with limits of 50 a
    // further house can fail only for land.
    kaufen(ArtLand, 10);
    kaufen(4, 1); // a castle: 6 land
    kaufen(5, 4); // four houses: 4 land
    EXPECT_EQ(s.LandBebaut(2, s.summenzeile(), 1), 10);
    EXPECT_EQ(FreiesLand(s, 2, 1), 0);
    const Kaufentscheid e = KaufPruefen(s, 5);
    EXPECT_EQ(e.folge, Kaufentscheid::Folge::Melden);
    EXPECT_EQ(e.text, "Dafür reicht das Land nicht !");
}

namespace {

// Upper bounds of a table or list, for comparing tables of every kind.
std::vector<int> Grenzen(const Tabelle3& t) {
    return {t.gOben(), t.kOben(), t.yOben()};
}
std::vector<int> Grenzen(const Tabelle2& t) {
    return {t.gOben(), t.yOben()};
}
template <class T> std::vector<int> Grenzen(const Liste<T>& l) {
    return {l.obergrenze()};
}

// A value at the first real index of every table and list.
template <class T> void Markieren(T& t) {
    // Only the branch that fits T is instantiated, which lets calls with one, two and three
    // indices stand in one template. The 7 differs from the 0 of a freshly sized table, so finding
    // it again proves that the value was kept.
    if constexpr (std::is_same_v<T, Tabelle3>)
        t(1, 1, 1) = 7;
    else if constexpr (std::is_same_v<T, Tabelle2>)
        t(1, 1) = 7;
    else if constexpr (std::is_same_v<T, Liste<std::string>>)
        t(1) = "sieben";
    else
        t(1) = 7;
}
// Reads back exactly what Markieren writes, so the two must be changed together.
template <class T> bool Markiert(const T& t) {
    if constexpr (std::is_same_v<T, Tabelle3>)
        return t(1, 1, 1) == 7;
    else if constexpr (std::is_same_v<T, Tabelle2>)
        return t(1, 1) == 7;
    else if constexpr (std::is_same_v<T, Liste<std::string>>)
        return t(1) == "sieben";
    else
        return t(1) == 7;
}

} // namespace

TEST(Spieltabellen, JedeTabelleGenauEinmalUnterEigenemNamen) {
    std::set<std::string> namen;
    int eintraege = 0;
    // The lambda is generic because the entries for tables and lists differ in type. insert
    // returns false in second for a repeated name. EintragVon has to yield the address of the very
    // entry visited, which works only if entries are handed over by reference.
    FuerJedeTabelle([&](const auto& e) {
        ++eintraege;
        EXPECT_TRUE(namen.insert(std::string(e.name)).second) << e.name;
        EXPECT_EQ(EintragVon(e.glied), &e) << e.name;
    });
    // 7 group x kind x year, 6 group x year, 13 lists of numbers, names and chart values.
    EXPECT_EQ(eintraege, 7 + 6 + 10 + 2 + 1);
}

TEST(Spieltabellen, VergroessernWaechstJedeTabelleUndBehaeltIhreWerte) {
    Spiel s = NeuesStandardspiel();
    s.AnzGruppen = 2;
    s.AnzArten = 11;
    s.AnzJahre = 5;
    TabellenDimensionieren(s);
    FuerJedeTabelle([&](const auto& e) { Markieren(s.*e.glied); });

    TabellenVergroessern(s, 4, 20, 30);
    // A second game, sized directly with the larger counts, supplies the expected bounds: 4, 21
    // and 31 for a table of group, kind and year.
    Spiel gross = NeuesStandardspiel();
    gross.AnzGruppen = 4;
    gross.AnzArten = 20;
    gross.AnzJahre = 30;
    TabellenDimensionieren(gross);
    // The year rows grow from 7 to 32 cells, so a value cannot simply keep its flat position. The
    // mark must be found under its old index.
    FuerJedeTabelle([&](const auto& e) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Grenzen(s.*e.glied), Grenzen(gross.*e.glied));
        EXPECT_TRUE(Markiert(s.*e.glied));
    });

    // Smaller counts never shrink a table.
    TabellenVergroessern(s, 1, 11, 5);
    FuerJedeTabelle([&](const auto& e) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Grenzen(s.*e.glied), Grenzen(gross.*e.glied));
    });
}

// Every index outside a table's bounds is refused, in each dimension and on
// both sides, also where the flat position would still lie inside the table.
TEST(Spielstand, JedeDimensionPrueftBeideGrenzen) {
    // The constructor takes inclusive upper bounds: groups 0 to 2, kinds 0 to 3, years 0 to 4.
    const Tabelle3 t3(2, 3, 4);
    struct Fall3 {
        int g, k, y;
    };
    // With 5 years to a kind and 4 kinds to a group, (0, 4, 0) would fall on flat position 20, the
    // same as (1, 0, 0), and (1, 1, -1) on 24, the same as (1, 0, 4). A check of the flat position
    // alone would let both through.
    for (const Fall3& f : {Fall3{0, 4, 0}, Fall3{1, 4, 4}, Fall3{0, -1, 0}, Fall3{1, 0, 5},
                           Fall3{1, 1, -1}, Fall3{3, 0, 0}, Fall3{-1, 3, 4}}) {
        SCOPED_TRACE(testing::Message() << f.g << "," << f.k << "," << f.y);
        EXPECT_FALSE(t3.gueltig(f.g, f.k, f.y));
        EXPECT_THROW(t3(f.g, f.k, f.y), std::out_of_range);
        // zeile takes no year, so it has to throw only where group or kind is at fault. The case
        // (1, 0, 5) is left out because row (1, 0) exists.
        if (f.y >= 0 && f.y <= 4) {
            EXPECT_THROW(t3.zeile(f.g, f.k), std::out_of_range);
        }
    }
    EXPECT_NO_THROW(t3(2, 3, 4));
    EXPECT_EQ(t3.zeile(1, 3).size(), 5u);

    const Tabelle2 t2(2, 4);
    struct Fall2 {
        int g, y;
    };
    // (0, 5) and (1, -1) would land on flat positions 5 and 4, inside the table but in the row of
    // another group.
    for (const Fall2& f : {Fall2{0, 5}, Fall2{1, -1}, Fall2{3, 0}, Fall2{-1, 4}}) {
        SCOPED_TRACE(testing::Message() << f.g << "," << f.y);
        EXPECT_FALSE(t2.gueltig(f.g, f.y));
        EXPECT_THROW(t2(f.g, f.y), std::out_of_range);
    }
    EXPECT_THROW(t2.zeile(3), std::out_of_range);
    EXPECT_NO_THROW(t2(2, 4));

    const Liste<int16_t> l(3);
    EXPECT_THROW(l(4), std::out_of_range);
    EXPECT_THROW(l(-1), std::out_of_range);
    EXPECT_NO_THROW(l(3));
}

/*
 * Pins the yearly recompute of the game tables to hand-worked figures. The tests start from the
 * recomputed default game, enter purchases in Erwerb, call AllesBerechnen again and read the
 * tables it filled. Where costs matter they also choose the shown year in AktJahr, because a
 * purchase is booked at its price when its year is shown. The last test drives the recompute into
 * overflow and expects the game back unchanged.
 */
#include "model/jahresrechnung.h"
#include "tests/support/spielvergleich.h"

#include <gtest/gtest.h>

using namespace varlo;

namespace {

constexpr int Summe = 12; // sum row of the default game
constexpr int J = 10;

// EXPECT is used here since the fatal ASSERT macros return without a value and cannot stand in a
// function that returns a Spiel.
Spiel Berechnet() {
    Spiel s = NeuesStandardspiel();
    EXPECT_TRUE(AllesBerechnen(s));
    return s;
}

// Runs the recompute once more and checks that nothing moves: the tables are
// a function of the inputs, reached in a single run.
void ErwarteStabil(const Spiel& s) {
    Spiel nochmal = s;
    ASSERT_TRUE(AllesBerechnen(nochmal));
    EXPECT_EQ(nochmal, s);
}

} // namespace

TEST(Jahresrechnung, StandardspielOhneErwerb) {
    const Spiel s = Berechnet();
    for (int g = 1; g <= 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(s.Vermoegen(g, 0), 100);
        for (int y = 1; y <= J; ++y) {
            // The tax of a year is available the year after: year 1 still has the 100 of the
            // start, year 2 has 160, year 10 has 100 + 60 * 9 = 640.
            EXPECT_EQ(s.Vermoegen(g, y), 100 + 60 * (y - 1));
            EXPECT_EQ(s.Produktion(g, Summe, y), 4);
            EXPECT_EQ(s.Bedarf(g, Summe, y), 4);
            EXPECT_EQ(s.Steuer(g, Summe, y), 60);
            EXPECT_EQ(s.KornZuviel(g, y), 0);
            EXPECT_EQ(s.Kornkauf(g, y), 0);
            EXPECT_EQ(s.ImLager(g, y), 0);
            EXPECT_EQ(s.KornKaputt(g, y), 0);
        }
        EXPECT_EQ(s.Vermoegen(g, 10), 640);
        EXPECT_EQ(s.Endwert(g), 220);
        // The year after the last one holds the final wealth, the money of year 10 plus the end
        // value of the possessions: 640 + 220 = 860. The tax of year 10 is not in it.
        EXPECT_EQ(s.Vermoegen(g, J + 1), 860);
        EXPECT_EQ(s.Besitz(g, 1, 0), 6);
        EXPECT_EQ(s.Besitz(g, 5, 7), 4);
        // Houses and farm cover all six land units.
        EXPECT_EQ(s.LandBebaut(g, Summe, 0), 6);
        EXPECT_EQ(s.Besitz(g, 1, 3) - s.LandBebaut(g, Summe, 3), 0);
    }
    ErwarteStabil(s);
}

TEST(Jahresrechnung, DreiLandImErstenJahr) {
    Spiel s = Berechnet();
    s.AktJahr = 1;
    s.Erwerb(2, 1, 1) = 3;
    ASSERT_TRUE(AllesBerechnen(s));
    // Three land at 30 cost 90 and are paid in the same year, 100 - 90 = 10. The tax of 60 arrives
    // in year 2 and makes it 70.
    EXPECT_EQ(s.Kosten(2, Summe, 1), 90);
    EXPECT_EQ(s.Vermoegen(2, 1), 10);
    EXPECT_EQ(s.Vermoegen(2, 2), 70);
    EXPECT_EQ(s.Besitz(2, 1, 1) - s.LandBebaut(2, Summe, 1), 3);
    EXPECT_EQ(s.Vermoegen(1, 1), 100); // other groups untouched
}

TEST(Jahresrechnung, EinHausMehrKauftKornZu) {
    Spiel s = Berechnet();
    s.Erwerb(1, 5, 3) = 1;
    ASSERT_TRUE(AllesBerechnen(s));
    for (int y = 1; y <= J; ++y) {
        SCOPED_TRACE(y);
        // The fifth house raises the grain need above the production of 4, so from year 3 on one
        // grain is bought a year for 5, while the tax rises by 15.
        EXPECT_EQ(s.Kornkauf(1, y), y >= 3 ? 1 : 0);
        EXPECT_EQ(s.Kornkosten(1, y), y >= 3 ? 5 : 0);
        EXPECT_EQ(s.Steuer(1, Summe, y), y >= 3 ? 75 : 60);
        EXPECT_EQ(s.KornZuviel(1, y), 0);
    }
    // Year 3 has 220; plus 75 tax and minus 5 for grain this gives 290. From then on the yearly
    // gain is 75 - 5 = 70.
    EXPECT_EQ(s.Vermoegen(1, 4), 290);
    for (int y = 5; y <= J; ++y)
        EXPECT_EQ(s.Vermoegen(1, y) - s.Vermoegen(1, y - 1), 70);
    ErwarteStabil(s);

    // Taking the house back must also clear the grain purchases of the earlier run, otherwise year
    // 4 would not return to 280.
    s.Erwerb(1, 5, 3) = 0;
    ASSERT_TRUE(AllesBerechnen(s));
    for (int y = 1; y <= J; ++y) {
        EXPECT_EQ(s.Kornkauf(1, y), 0);
        EXPECT_EQ(s.Kornkosten(1, y), 0);
    }
    EXPECT_EQ(s.Vermoegen(1, 4), 280);
}

TEST(Jahresrechnung, KornOhneLagerhalleVerdirbtSchonImErstenLauf) {
    Spiel s = Berechnet();
    s.AktJahr = 4;
    s.Erwerb(3, 2, 2) = 2; // production 6, need 4
    ASSERT_TRUE(AllesBerechnen(s));
    // Without a store the surplus of 6 - 4 = 2 spoils in the year it arises, so nothing is carried
    // into the next year.
    for (int y = 2; y <= J; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(s.KornZuviel(3, y), 2);
        EXPECT_EQ(s.ImLager(3, y), 0);
        EXPECT_EQ(s.KornKaputt(3, y), 2);
    }
    EXPECT_EQ(s.KornZuviel(3, 1), 0);
    // The shown year's grain stock loses the spoiled grain; other years do not.
    EXPECT_EQ(s.Besitz(3, 9, 4), -2);
    EXPECT_EQ(s.Besitz(3, 9, 5), 0);
    ErwarteStabil(s);
}

TEST(Jahresrechnung, LagerhalleFuelltSichUndLaeuftUeber) {
    struct Fall {
        const char* name;
        int16_t hoefe;                  // farms bought in year 1, 4 grain each
        std::vector<int> lager, kaputt; // years 1 ... 5
    };
    // Need equals production before the purchase, so the grain of the new farms is all surplus.
    // With 8 a year and room for 20, year 3 has 16 + 8 = 24: 20 stay and 4 spoil. From year 4 on
    // the whole 8 spoil.
    const Fall faelle[] = {
        {"ueberschuss_8", 2, {8, 16, 20, 20, 20}, {0, 0, 4, 8, 8}},
        {"ueberschuss_gleich_kapazitaet", 5, {20, 20, 20, 20, 20}, {0, 20, 20, 20, 20}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spiel s = Berechnet();
        s.Erwerb(1, 6, 1) = f.hoefe;
        s.Erwerb(1, 8, 1) = 1;
        ASSERT_TRUE(AllesBerechnen(s));
        for (int y = 1; y <= 5; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(s.ImLager(1, y), f.lager[y - 1]);
            EXPECT_EQ(s.KornKaputt(1, y), f.kaputt[y - 1]);
        }
        ErwarteStabil(s);
    }
}

TEST(Jahresrechnung, KostenSindEinVerlaufDerGezeigtenJahre) {
    Spiel s = Berechnet();
    s.Erwerb(1, 3, 2) = 1;
    s.Erwerb(1, 3, 4) = 1;
    s.AktJahr = 2;
    ASSERT_TRUE(AllesBerechnen(s));
    EXPECT_EQ(s.Kosten(1, 3, 2), 70);
    EXPECT_EQ(s.Kosten(1, 3, 4), 0); // year 4 has not been shown yet
    // The new price must reach only the year shown by the next run: year 2 was booked at 70 and
    // keeps it, year 4 is booked at 90.
    s.Preis(3) = 90;
    s.AktJahr = 4;
    ASSERT_TRUE(AllesBerechnen(s));
    EXPECT_EQ(s.Kosten(1, 3, 2), 70); // keeps the price of its own time
    EXPECT_EQ(s.Kosten(1, 3, 4), 90);
    EXPECT_EQ(s.Kosten(1, Summe, 4), 90);
}

TEST(Jahresrechnung, UeberlaufLaesstAlleTabellenUnveraendert) {
    struct Fall {
        const char* name;
        int k, y;
        int16_t menge, aktJahr;
        const char* tabelle;
    };
    // The table named is the one where the run leaves the 16-bit range, which ends at 32767. 400 *
    // 100 = 40000 breaks the costs, while 300 castles cost 30000, which fits, so that run gets as
    // far as the wealth. The tax and end value rows buy outside the shown year, which keeps their
    // purchase out of the costs.
    const Fall faelle[] = {
        {"kosten", 4, 1, 400, 1, "Kosten"},       // 400 castles at 100 Taler
        {"besitz", 1, 1, 32767, 1, "Besitz"},     // on top of 6 initial land
        {"steuer", 3, 2, 2000, 1, "Steuer"},      // 2000 cathedrals at 30 a year
        {"vermoegen", 4, 1, 300, 1, "Vermoegen"}, // taxes pile up beyond the range
        {"endwert", 4, J + 1, 150, 1, "Endwert"}, // 150 castles at 320 at the end
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spiel s = Berechnet();
        s.AktJahr = f.aktJahr;
        s.Erwerb(1, f.k, f.y) = f.menge;
        // Copied after the purchase is entered: a failed run has to leave the game as it was
        // handed in, purchase included, with no table half computed.
        const Spiel vorher = s;
        const Berechnung b = AllesBerechnen(s);
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(b.tabelle, f.tabelle);
        EXPECT_EQ(b.gruppe, 1);
        EXPECT_NE(b.meldung().find("Zahlenüberlauf"), std::string::npos);
        EXPECT_EQ(test::Unterschied(s, vorher), "");
    }
}

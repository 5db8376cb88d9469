/*
 * Checks the ranking of the groups: order, shared places, percentages and the money figures behind
 * them. Some games get their final wealth directly from MitEndvermoegen, others are played by
 * entering purchases and recomputing, and both end in Rangliste. The percentages are held against
 * DiagrammProzente and Balkenwert so that list and chart agree. Feld and Prozente pull one column
 * out of the list for comparison.
 */
#include "model/diagramm.h"
#include "model/jahresrechnung.h"
#include "model/rangliste.h"
#include "tests/support/endvermoegen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varlo;
using varlo::test::MitEndvermoegen;

namespace {

// The pointer to member chooses the column, so one helper serves groups, places and wealth; the
// order of the list is kept.
std::vector<int> Feld(const std::vector<Rangplatz>& l, int Rangplatz::*feld) {
    std::vector<int> v;
    for (const Rangplatz& r : l)
        v.push_back(r.*feld);
    return v;
}

std::vector<int> Prozente(const std::vector<Rangplatz>& l) {
    std::vector<int> v;
    // -1 marks an entry without a percentage and keeps it apart from a real 0, such as group 1 has
    // in vier_gruppen_mit_null.
    for (const Rangplatz& r : l)
        v.push_back(r.Prozent.value_or(-1));
    return v;
}

} // namespace

TEST(Rangliste, OrdnungPlaetzeUndProzente) {
    struct Fall {
        const char* name;
        std::vector<int16_t> endvermoegen; // group 1, 2, ...
        std::vector<int> gruppen;          // in the order of the list
        std::vector<int> plaetze;
        std::vector<int> prozente; // -1: no bar value
    };
    // Higher wealth comes first and ties go by group number. Tied groups share a place and the
    // next place is skipped: 900, 900, 700, 100 gives 1, 1, 3, 4. Percentages are measured against
    // the best, so 700 of 900 is 77.8 and becomes 78. A best of 0 leaves nothing to divide by, and
    // a share below 0 or above 100 gives no percentage, as for -100 against a best of -50.
    const Fall faelle[] = {
        {"eine_gruppe", {500}, {1}, {1}, {100}},
        {"zwei_gruppen_umgekehrt", {100, 300}, {2, 1}, {1, 2}, {100, 33}},
        {"drei_gruppen", {215, 860, 430}, {2, 3, 1}, {1, 2, 3}, {100, 50, 25}},
        {"vier_gruppen_mit_null", {0, 430, 860, 215}, {3, 2, 4, 1}, {1, 2, 3, 4}, {100, 50, 25, 0}},
        {"gleichstand_vorne", {700, 900, 900, 100}, {2, 3, 1, 4}, {1, 1, 3, 4}, {100, 100, 78, 11}},
        {"gleichstand_hinten", {900, 100, 500, 100}, {1, 3, 2, 4}, {1, 2, 3, 3}, {100, 56, 11, 11}},
        {"alle_gleich", {860, 860, 860, 860}, {1, 2, 3, 4}, {1, 1, 1, 1}, {100, 100, 100, 100}},
        {"alle_null", {0, 0, 0}, {1, 2, 3}, {1, 1, 1}, {-1, -1, -1}},
        {"alle_gleich_negativ", {-50, -50}, {1, 2}, {1, 1}, {100, 100}},
        {"alle_negativ", {-100, -50, -200}, {2, 1, 3}, {1, 2, 3}, {100, -1, -1}},
        {"negativ_neben_positiv", {100, -50, 200}, {3, 1, 2}, {1, 2, 3}, {100, 50, -1}},
        {"null_neben_negativ", {0, -10}, {1, 2}, {1, 2}, {-1, -1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Spiel s = MitEndvermoegen(f.endvermoegen);
        const std::vector<Rangplatz> l = Rangliste(s);
        EXPECT_EQ(Feld(l, &Rangplatz::Gruppe), f.gruppen);
        EXPECT_EQ(Feld(l, &Rangplatz::Platz), f.plaetze);
        // Unlike the chart, the list goes on after a group without a percentage: with {100, -50,
        // 200} group 3 still gets its 100.
        EXPECT_EQ(Prozente(l), f.prozente);
        for (const Rangplatz& r : l)
            EXPECT_EQ(r.Endvermoegen, f.endvermoegen[static_cast<std::size_t>(r.Gruppe - 1)]);
    }
}

// Where the board sets a bar, the list shows the same whole percentage.
TEST(Rangliste, ProzentWieDerBalken) {
    // The eighths give exact halves: 1 of 8 is 12.5 and becomes 12, 3 of 8 is 37.5 and becomes 38.
    // A list that rounded halves up would differ from the chart. No row mixes signs or has a best
    // of 0, since the chart must get through for a full comparison.
    for (const std::vector<int16_t>& werte :
         {std::vector<int16_t>{1, 8, 3, 7}, {3, 8}, {999, 1000, 333, 1}, {-50, -50, -50}}) {
        Spiel s = MitEndvermoegen(werte);
        const std::vector<Rangplatz> l = Rangliste(s);
        const Diagramm d = DiagrammProzente(s);
        ASSERT_TRUE(d.ok());
        for (const Rangplatz& r : l)
            EXPECT_EQ(r.Prozent, d.Prozent[static_cast<std::size_t>(r.Gruppe)]);
    }
}

TEST(Rangliste, FigurenEinesGespieltenSpiels) {
    Spiel s = NeuesStandardspiel();
    s.Erwerb(2, 5, 3) = 1; // one more house: more tax, a little grain to buy
    s.Erwerb(3, 1, 1) = 3; // three land in year 1
    ASSERT_TRUE(AllesBerechnen(s));
    const std::vector<Rangplatz> l = Rangliste(s);
    ASSERT_EQ(l.size(), 4u);
    for (const Rangplatz& r : l) {
        SCOPED_TRACE(r.Gruppe);
        // The final wealth is split into the money of the last played year and the end value of
        // the possessions, for an idle group 640 + 220 = 860.
        EXPECT_EQ(r.Geld, s.Vermoegen(r.Gruppe, s.AnzJahre));
        EXPECT_EQ(r.Endwert, s.Endwert(r.Gruppe));
        EXPECT_EQ(r.Endvermoegen, r.Geld + r.Endwert);
    }
    // The extra house brings group 2 a gain of 70 a year instead of 60 from year 4 on, so it has
    // 710 in year 10 against 640 for an idle group.
    EXPECT_EQ(l.front().Gruppe, 2);
    EXPECT_EQ(l.front().Platz, 1);
    // Groups 1 and 4 did nothing: one shared place behind the leader.
    EXPECT_EQ(Feld(l, &Rangplatz::Platz)[1], 2);
    EXPECT_EQ(Feld(l, &Rangplatz::Platz)[2], 2);
}

TEST(Rangliste, OhneGruppenLeer) {
    Spiel s;
    s.AnzGruppen = 0;
    // The tables take their size from the group count, so it is set first. With no group there is
    // no best value to measure against, and the list must simply be empty.
    TabellenDimensionieren(s);
    EXPECT_TRUE(Rangliste(s).empty());
}

// The standings of any year rank by that year's wealth; the last is the
// final standings.
TEST(Rangliste, JedesJahrNachSeinemVermoegen) {
    Spiel s = NeuesStandardspiel();
    s.Erwerb(2, 5, 3) = 1;
    s.Erwerb(3, 1, 1) = 3;
    s.Erwerb(1, 2, 6) = 2;
    ASSERT_TRUE(AllesBerechnen(s));
    for (int y = 0; y <= s.endjahr(); ++y) {
        SCOPED_TRACE(y);
        const std::vector<Rangplatz> l = Rangliste(s, y);
        // Has to be fatal, because front() on an empty list is undefined.
        ASSERT_EQ(l.size(), 4u);
        int32_t bestes = s.Vermoegen(l.front().Gruppe, y);
        for (std::size_t i = 0; i < l.size(); ++i) {
            const Rangplatz& r = l[i];
            EXPECT_EQ(r.Endvermoegen, s.Vermoegen(r.Gruppe, y));
            if (i == 0) continue;
            EXPECT_GE(l[i - 1].Endvermoegen, r.Endvermoegen);
            // The place is the position in the list unless the wealth equals that of the entry
            // before, whose place is then taken over. In year 0 the four groups have 100 each and
            // share place 1.
            EXPECT_EQ(r.Platz, l[i - 1].Endvermoegen == r.Endvermoegen ? l[i - 1].Platz
                                                                       : static_cast<int>(i) + 1);
            // Only a positive best and a wealth of at least 0 put the share between 0 and 100.
            // nearbyint rounds halves to even in the default rounding mode, which matches the
            // bars.
            if (bestes > 0 && r.Endvermoegen >= 0) {
                EXPECT_EQ(r.Prozent, static_cast<int>(std::nearbyint(
                                         static_cast<double>(Balkenwert(r.Endvermoegen, bestes)))));
            }
        }
    }
    const auto gruppen = [](const std::vector<Rangplatz>& l) {
        return Feld(l, &Rangplatz::Gruppe);
    };
    EXPECT_EQ(gruppen(Rangliste(s, s.endjahr())), gruppen(Rangliste(s)));
    EXPECT_EQ(Feld(Rangliste(s, s.endjahr()), &Rangplatz::Endvermoegen),
              Feld(Rangliste(s), &Rangplatz::Endvermoegen));
    // A year out of range counts as the nearest one.
    EXPECT_EQ(gruppen(Rangliste(s, 999)), gruppen(Rangliste(s)));
    EXPECT_EQ(Feld(Rangliste(s, -3), &Rangplatz::Endvermoegen),
              Feld(Rangliste(s, 0), &Rangplatz::Endvermoegen));
}

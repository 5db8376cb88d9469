/*
 * Checks the percentages the chart gives the groups, and the text and arithmetic of the game
 * clock. The chart cases build a game with given final wealth, run DiagrammProzente and compare
 * the bars up to the first group that cannot have one. The clock cases feed seconds straight into
 * Zeittext and Spielzeit, then chain the two.
 */
#include "model/diagramm.h"
#include "model/jahresrechnung.h"
#include "model/spieluhr.h"
#include "tests/support/endvermoegen.h"

#include <gtest/gtest.h>

using namespace varlo;
using varlo::test::MitEndvermoegen;

TEST(Diagramm, StandardspielZeigtVolleBalken) {
    Spiel s = NeuesStandardspiel();
    ASSERT_TRUE(AllesBerechnen(s));
    const Diagramm d = DiagrammProzente(s);
    EXPECT_TRUE(d.ok());
    EXPECT_EQ(s.MaxEndvermoegen, 860);
    EXPECT_EQ(d.Prozent, (std::vector<int>{0, 100, 100, 100, 100}));
}

TEST(Diagramm, ProzenteUndFehler) {
    struct Fall {
        const char* name;
        std::vector<int16_t> endvermoegen;
        std::vector<int> prozent; // bars that were set, from group 1 on
        int fehler;
    };
    const Fall faelle[] = {
        {"halbiert", {860, 430, 215, 0}, {100, 50, 25, 0}, 0},
        {"zwei_gruppen", {100, 300}, {33, 100}, 0},
        {"halb_zur_geraden_ab", {1, 8}, {12, 100}, 0},  // 12.5 -> 12
        {"halb_zur_geraden_auf", {3, 8}, {38, 100}, 0}, // 37.5 -> 38
        {"negativ_neben_positiv", {100, -50, 200}, {50}, 2},
        {"alle_null", {0, 0, 0, 0}, {}, 1},
        {"alle_gleich_negativ", {-50, -50}, {100, 100}, 0},
        {"bestes_negativ_mit_schlechterem", {-50, -100}, {100}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spiel s = MitEndvermoegen(f.endvermoegen);
        const Diagramm d = DiagrammProzente(s);
        EXPECT_EQ(d.FehlerGruppe, f.fehler);
        // A failed chart has bars only for the groups before FehlerGruppe. For {100, -50, 200}
        // group 1 gets 50, group 2 would get -25 percent and stops the run, so one bar is compared
        // although group 3 holds the best value.
        const int gesetzt = d.ok() ? s.AnzGruppen : d.FehlerGruppe - 1;
        ASSERT_EQ(static_cast<std::size_t>(gesetzt), f.prozent.size());
        for (int g = 1; g <= gesetzt; ++g)
            EXPECT_EQ(d.Prozent[static_cast<std::size_t>(g)], f.prozent[g - 1]) << "Gruppe " << g;
    }
}

TEST(Spieluhr, Zeittext) {
    struct Fall {
        double sekunden;
        const char* text;
    };
    // 3725 is 1 hour, 2 minutes and 5 seconds. Fractions are cut off, hours run past 24 without
    // turning into days, and a negative time shows as zero.
    const Fall faelle[] = {
        {0, "00:00:00"},       {3725, "01:02:05"},  {59.9, "00:00:59"},
        {360000, "100:00:00"}, {86399, "23:59:59"}, {-5, "00:00:00"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Zeittext(f.sekunden), f.text) << f.sekunden;
}

TEST(Spieluhr, SpielzeitUeberMitternacht) {
    struct Fall {
        double jetzt, beginn, spielzeit;
    };
    // A start later than the current time means midnight has passed, so a day of 86400 seconds is
    // added: 10 - 86390 + 86400 = 20. Equal times must stay 0, or a clock just started would show
    // 24 hours.
    const Fall faelle[] = {
        {1000.5, 900.0, 100.5}, // the same day
        {500.0, 500.0, 0.0},    // just started: no day added
        {0.0, 0.0, 0.0},        // started at midnight
        {10.0, 86390.0, 20.0},  // past midnight
        {0.0, 86399.0, 1.0},    // one second past midnight
        {86399.5, 0.0, 86399.5},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(Spielzeit(f.jetzt, f.beginn), f.spielzeit) << f.jetzt << " " << f.beginn;
    EXPECT_EQ(Zeittext(Spielzeit(3600.0, 3600.0)), "00:00:00");
    EXPECT_EQ(Zeittext(Spielzeit(3600.0 + 59.9, 3600.0)), "00:00:59");
}

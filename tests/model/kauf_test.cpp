/*
 * Tests the rules for buying and returning units, first as decisions on a single unit and then as
 * runs that change the game. Lage builds a fresh, recomputed default game for a case, KaufPruefen
 * or RueckgabePruefen judges one unit in it, and Pruefe compares the decision with the table row.
 * EinheitenKaufen is tested by its report and by the game it leaves behind, which must match a
 * full recompute. The expected numbers rest on the default game: 100 Taler of capital, land at 30,
 * six units of land and none of it free.
 */
#include "model/jahresrechnung.h"
#include "model/kauf.h"

#include <functional>
#include <gtest/gtest.h>

using namespace varlo;
using Folge = Kaufentscheid::Folge;

namespace {

// Both kinds need free land, so the unchanged default game refuses them.
constexpr int Kathedrale = 3, Haus = 5;

// The default game, group 1 shown in year 1, after an optional change of the
// inputs and a recompute (the board's figures always follow one).
Spiel Lage(const std::function<void(Spiel&)>& aendern = {}) {
    Spiel s = NeuesStandardspiel();
    // Group and year are set before the change runs, so that a case can choose others.
    s.AktGruppe = 1;
    s.AktJahr = 1;
    // An empty std::function throws when called, and rows with {} pass one.
    if (aendern) aendern(s);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and so does not compile in a
    // function that returns a Spiel.
    EXPECT_TRUE(AllesBerechnen(s));
    return s;
}

// One row for both the buying and the returning table. The fields bild and text count only when
// folge is Melden; in other rows they are fillers that Pruefe does not compare.
struct Fall {
    const char* name;
    std::function<void(Spiel&)> aendern;
    int art;
    Folge folge;
    int bild; // of the message dialog, when refused with one
    const char* text;
};

void Pruefe(const Fall& f, const Kaufentscheid& e) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(e.folge, f.folge);
    if (f.folge == Folge::Melden) {
        EXPECT_EQ(e.bild, f.bild);
        EXPECT_EQ(e.text, f.text);
        EXPECT_EQ(e.zahl, 1);
    }
}

} // namespace

TEST(Kaufen, PruefungenInIhrerReihenfolge) {
    const char* limit = "Höchstbesitzzahl erreicht !";
    const char* land = "Dafür reicht das Land nicht !";
    const char* geld = "Dafür reicht das Geld nicht !";
    // The order is limit, land, money, and it shows where two reasons apply at once. A Kathedrale
    // already lacks land, so a limit of 0 must win over the land message, and the land message
    // must win over a capital of 0. For the price the edge is exact: 29 Taler are refused and 30
    // are enough for land at 30.
    const Fall faelle[] = {
        {"Land ohne freies Land ist erlaubt", {}, ArtLand, Folge::Annehmen, 0, ""},
        {"Kathedrale ohne freies Land", {}, Kathedrale, Folge::Melden, 7, land},
        {"Limit vor Land", [](Spiel& s) { s.Kauflimit(Kathedrale) = 0; }, Kathedrale, Folge::Melden,
         1, limit},
        {"Land vor Geld", [](Spiel& s) { s.Vermoegen(1, 0) = 0; }, Kathedrale, Folge::Melden, 7,
         land},
        {"zu wenig Geld", [](Spiel& s) { s.Vermoegen(1, 0) = 29; }, ArtLand, Folge::Melden, 8,
         geld},
        {"genau der Preis reicht", [](Spiel& s) { s.Vermoegen(1, 0) = 30; }, ArtLand,
         Folge::Annehmen, 0, ""},
        {"Schulden erlaubt",
         [](Spiel& s) {
             // The capital is far below the price, so acceptance shows that the debt setting
             // switches the money check off.
             s.Vermoegen(1, 0) = -500;
             s.SchuldenErlaubt = 1;
         },
         ArtLand, Folge::Annehmen, 0, ""},
        {"Limit 0 sperrt die Art", [](Spiel& s) { s.Kauflimit(ArtLand) = 0; }, ArtLand,
         Folge::Melden, 1, limit},
        {"Anfangsbesitz erreicht das Limit", [](Spiel& s) { s.Kauflimit(Haus) = 4; }, Haus,
         Folge::Melden, 1, limit},
        {"Limit zählt die Käufe des Jahres",
         [](Spiel& s) {
             // Six units at the start and two bought make eight, which is the limit, so the next
             // one is refused.
             s.Kauflimit(ArtLand) = 8;
             s.Erwerb(1, ArtLand, 1) = 2;
         },
         ArtLand, Folge::Melden, 1, limit},
        {"Kornfeld im Limit: Hinweis", {}, ArtKornfeld, Folge::Hinweis, 0, ""},
        {"Kornfeld am Limit: Limitmeldung", [](Spiel& s) { s.Kauflimit(ArtKornfeld) = 0; },
         ArtKornfeld, Folge::Melden, 1, limit},
        {"andere Gruppe, anderes Jahr",
         [](Spiel& s) {
             // KaufPruefen is given no group or year and must take both from the game. If it
             // looked at group 1, this case would fail for lack of money.
             s.AktGruppe = 3;
             s.AktJahr = 4;
             s.Vermoegen(1, 0) = 0; // group 1 is poor, group 3 is not
         },
         ArtLand, Folge::Annehmen, 0, ""},
    };
    for (const Fall& f : faelle)
        Pruefe(f, KaufPruefen(Lage(f.aendern), f.art));
}

TEST(Kaufen, KornfeldHinweisHatDreiZeilen) {
    // The table above compares no text for a Hinweis, so the exact wording and its line ends are
    // pinned here.
    const Kaufentscheid e = KaufPruefen(Lage(), ArtKornfeld);
    EXPECT_EQ(e.text, "Das ist nicht möglich !\r\n\r\nDu kannst aber ein Getreidefeld anlegen."
                      "\r\n\r\nFehlendes Korn wird automatisch zugekauft !");
}

TEST(Kaufen, GekauftesLandMachtPlatzFuerEinHaus) {
    Spiel s = Lage();
    // No land is free yet, so the house is refused until the unit bought below raises the free
    // land from 0 to 1.
    EXPECT_EQ(KaufPruefen(s, Haus).folge, Folge::Melden);
    s.Erwerb(1, ArtLand, 1) = 1;
    ASSERT_TRUE(AllesBerechnen(s));
    EXPECT_EQ(FreiesLand(s, 1, 1), 1);
    EXPECT_TRUE(KaufPruefen(s, Haus).angenommen());
}

TEST(Zurueckgeben, RegelnDesUnterenPfeils) {
    const char* keinLand = "Kein freies Land übrig !";
    // Free land is 0 in the unchanged game, 1 after one purchase and -1 with a starting stock of
    // 5; the refusal comes at 0 alone. The last row shows that this check does not look at the
    // purchase counter: stopping at 0 is the work of EinheitenKaufen.
    const Fall faelle[] = {
        {"Kornfeld tut nichts", {}, ArtKornfeld, Folge::Nichts, 0, ""},
        {"Land ohne freies Land", {}, ArtLand, Folge::Melden, 7, keinLand},
        {"Land mit einem freien", [](Spiel& s) { s.Erwerb(1, ArtLand, 1) = 1; }, ArtLand,
         Folge::Annehmen, 0, ""},
        // The test is an exact equality: land short of what is built may still go.
        {"Land schon zu knapp", [](Spiel& s) { s.Anfangsbesitz(ArtLand) = 5; }, ArtLand,
         Folge::Annehmen, 0, ""},
        {"Haus ohne Prüfung", [](Spiel& s) { s.Vermoegen(1, 0) = -5; }, Haus, Folge::Annehmen, 0,
         ""},
        {"Zähler 0 geht trotzdem weiter", {}, Kathedrale, Folge::Annehmen, 0, ""},
    };
    for (const Fall& f : faelle) {
        const Kaufentscheid e = RueckgabePruefen(Lage(f.aendern), f.art);
        Pruefe(f, e);
        if (f.folge == Folge::Melden) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(e.knopf, "!!!");
        }
    }
}

// A run of units: what it did, where it stopped, and the game it left, which
// equals the game recomputed with the units it reports.
TEST(Einheitenlauf, HaeltBeiAblehnungUeberlaufUndNull) {
    // The sign of anzahl gives the direction, positive to buy and negative to return, and erledigt
    // carries the same sign.
    struct Lauf {
        const char* name;
        std::function<void(Spiel&)> aendern;
        int art, anzahl;
        bool fortsetzen;
        int erledigt;
        const char* abgelehnt; // text of the refusal that ended the run, "" for none
        bool ueberlauf;
    };
    // Three bought units asked to give back nine: the run returns three, reaches a counter of 0
    // and stops without a refusal.
    const auto dreiLand = [](Spiel& s) { s.Erwerb(1, ArtLand, 1) = 3; };
    const Lauf laeufe[] = {
        // 100 Taler buy three units of land at 30; the fourth is refused.
        {"Geld reicht für drei", {}, ArtLand, 16, false, 3, "Dafür reicht das Geld nicht !", false},
        {"Schulden erlaubt", [](Spiel& s) { s.SchuldenErlaubt = 1; }, ArtLand, 16, false, 16, "",
         false},
        {"Limit nach zwei",
         [](Spiel& s) {
             s.SchuldenErlaubt = 1;
             s.Kauflimit(ArtLand) = 8;
         },
         ArtLand, 5, false, 2, "Höchstbesitzzahl erreicht !", false},
        {"Kornfeld nie", {}, ArtKornfeld, 1, false, 0, "Das ist nicht möglich !", false},
        {"Rückgabe bis 0", dreiLand, ArtLand, -9, false, -3, "", false},
        // A single return is checked even at 0; a run carried on stops there first.
        {"Rückgabe bei 0 geprüft", {}, ArtLand, -2, false, 0, "Kein freies Land übrig !", false},
        {"fortgesetzt bei 0 still", {}, ArtLand, -2, true, 0, "", false},
        {"Haus bei 0 still", {}, Haus, -1, false, 0, "", false},
        {"Erwerb voll",
         [](Spiel& s) {
             // The counter starts at 32766, so one unit fills it to 32767 and the second
             // overflows. The other settings keep everything else from stopping the run first:
             // debts are allowed, the price is 0, and a starting stock of -2 leaves the holdings
             // at 32765 after the first unit, still below the limit of 32767.
             s.SchuldenErlaubt = 1;
             s.Kauflimit(ArtLand) = INT16_MAX;
             s.Anfangsbesitz(ArtLand) = -2; // holdings below the purchases
             s.Erwerb(1, ArtLand, 1) = INT16_MAX - 1;
             s.Preis(ArtLand) = 0;
         },
         ArtLand, 3, false, 1, "", true},
    };
    for (const Lauf& l : laeufe) {
        SCOPED_TRACE(l.name);
        Spiel s = Lage(l.aendern);
        const int vorher = s.Erwerb(1, l.art, 1);
        const Kauflauf lauf = EinheitenKaufen(s, 1, l.art, 1, l.anzahl, l.fortsetzen);
        EXPECT_EQ(lauf.erledigt, l.erledigt);
        // Adding works for returns too, as erledigt is negative there: 3 + -3 = 0.
        EXPECT_EQ(s.Erwerb(1, l.art, 1), vorher + l.erledigt);
        EXPECT_EQ(lauf.abgelehnt.has_value(), *l.abgelehnt != '\0');
        if (lauf.abgelehnt) {
            // Compares the beginning only, because the Kornfeld text goes on over further lines.
            EXPECT_EQ(lauf.abgelehnt->text.rfind(l.abgelehnt, 0), 0u);
        }
        // The result is true when nothing overflowed, hence the negation.
        EXPECT_EQ(!lauf.ueberlauf, l.ueberlauf);
        if (l.ueberlauf) {
            EXPECT_EQ(lauf.ueberlauf.tabelle, "Erwerb");
        }
        // The run must leave the game already recomputed, so computing a copy again may not change
        // its money or holdings.
        Spiel nachgerechnet = s;
        ASSERT_TRUE(AllesBerechnen(nachgerechnet));
        EXPECT_EQ(nachgerechnet.Vermoegen(1, 1), s.Vermoegen(1, 1));
        EXPECT_EQ(nachgerechnet.Besitz(1, l.art, 1), s.Besitz(1, l.art, 1));
    }
}

// An overflow of the recompute undoes the unit that caused it; the ones before stay.
TEST(Einheitenlauf, UeberlaufDerRechnungNimmtNurDieseEinheitZurueck) {
    // Debts and a high limit leave overflow as the only thing to end the run: ten units at 16000
    // would cost 160000.
    Spiel s = Lage([](Spiel& t) {
        t.SchuldenErlaubt = 1;
        t.Kauflimit(ArtLand) = INT16_MAX;
        t.Preis(ArtLand) = 16000;
    });
    const Spiel vorher = s;
    const Kauflauf lauf = EinheitenKaufen(s, 1, ArtLand, 1, 10);
    ASSERT_FALSE(lauf.ueberlauf);
    EXPECT_GT(lauf.erledigt, 0);
    // The purchase counter is far from full here, so the overflow must be reported for a different
    // table.
    EXPECT_NE(lauf.ueberlauf.tabelle, "Erwerb");
    EXPECT_EQ(s.Erwerb(1, ArtLand, 1), lauf.erledigt);
    // Repeats the reported purchases on the untouched copy in one step. Any trace of the undone
    // unit in the money or the costs would show as a difference.
    Spiel genauso = vorher;
    genauso.Erwerb(1, ArtLand, 1) = static_cast<int16_t>(lauf.erledigt);
    ASSERT_TRUE(AllesBerechnen(genauso));
    EXPECT_EQ(genauso.Vermoegen(1, 1), s.Vermoegen(1, 1));
    EXPECT_EQ(genauso.Kosten(1, ArtLand, 1), s.Kosten(1, ArtLand, 1));
}

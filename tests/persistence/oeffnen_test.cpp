// What opening does to the game after the file was read.
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "spiele.h"
#include "tests/support/spielvergleich.h"

#include <gtest/gtest.h>

namespace varlo {
namespace {

using test::Gespielt;
using test::Programmstart;

TEST(NachDemLesen, RebuildsCostsOfEveryYear) {
    const Spiel gespielt = Gespielt(4, 10);
    // The previous game of the run bought other things at other prices.
    Spiel s = Gespielt(4, 10);
    for (int y = 1; y <= 10; ++y)
        s.Kosten(1, 1, y) = 999;
    Spiel leer = Programmstart();
    for (Spiel* ziel : {&s, &leer}) {
        ASSERT_TRUE(SpielDateiLesenText(*ziel, SpielDateiText(gespielt)).vollstaendig());
        ziel->AktJahr = 3;
        ASSERT_TRUE(NachDemLesen(*ziel).ok);
        EXPECT_EQ(ziel->Kosten, gespielt.Kosten);
        EXPECT_EQ(ziel->Vermoegen, gespielt.Vermoegen);
        EXPECT_EQ(ziel->Endwert, gespielt.Endwert);
    }
}

TEST(NachDemLesen, KeepsTheChoiceInsideTheGame) {
    Spiel s = Programmstart();
    s.AktGruppe = 4;
    s.AktJahr = 9;
    ASSERT_TRUE(SpielDateiLesenText(s, SpielDateiText(Gespielt(2, 5))).vollstaendig());
    ASSERT_TRUE(NachDemLesen(s).ok);
    EXPECT_EQ(s.AktGruppe, 0);
    EXPECT_EQ(s.AktJahr, 1);
}

TEST(NachDemLesen, OverflowIsReportedAndChangesNothing) {
    Spiel s = Programmstart();
    s.Erwerb(2, 4, 3) = 400; // 400 castles at 100 Taler do not fit 16 bits
    const Spiel vorher = s;
    const Berechnung b = NachDemLesen(s);
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.tabelle, "Kosten");
    EXPECT_EQ(b.wert, 40000);
    EXPECT_EQ(b.Meldung(),
              "Zahlenüberlauf: Kosten (Gruppe 2, Art 4, Jahr 3) ergäbe 40000, erlaubt ist "
              "-32768 ... 32767.");
    EXPECT_EQ(test::Unterschied(s, vorher), "");

    // Values that fit the costs but not the money: reported by the recompute.
    s.Erwerb(2, 4, 3) = 300;
    s.Erwerb(2, 4, 4) = 300;
    const Berechnung geld = NachDemLesen(s);
    EXPECT_FALSE(geld.ok);
    EXPECT_FALSE(geld.Meldung().empty());
}

} // namespace
} // namespace varlo

// What opening does to the game after the file was read.
#include "model/spieltabellen.h"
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

// A shorter game read over a longer one (or over the built-in game) keeps
// nothing of it: every cell equals the saved game's, or is 0 beyond its years.
TEST(NachDemLesen, NothingOfTheGameBeforeStays) {
    const Spiel fuenf = Gespielt(4, 5);
    const std::string datei = SpielDateiText(fuenf);
    for (const Spiel& vorher : {Gespielt(4, 10), Programmstart(), Gespielt(2, 20)}) {
        Spiel s = vorher;
        ASSERT_TRUE(SpielDateiLesenText(s, datei).vollstaendig());
        ASSERT_TRUE(NachDemLesen(s).ok);
        std::string fehler;
        auto pruefen = [&](std::string_view name, int ist, int soll, int g, int k, int y) {
            if (fehler.empty() && ist != soll)
                fehler = std::string(name) + "(" + std::to_string(g) + "," + std::to_string(k) +
                         "," + std::to_string(y) + ") ist " + std::to_string(ist) + ", soll " +
                         std::to_string(soll);
        };
        for (const auto& e : Tabellen3) {
            const Tabelle3 &t = s.*e.glied, &soll = fuenf.*e.glied;
            for (int g = 0; g <= t.gOben(); ++g)
                for (int k = 0; k <= t.kOben(); ++k)
                    for (int y = 0; y <= t.yOben(); ++y)
                        pruefen(e.name, t(g, k, y), soll.gueltig(g, k, y) ? soll(g, k, y) : 0, g, k,
                                y);
        }
        for (const auto& e : Tabellen2) {
            const Tabelle2 &t = s.*e.glied, &soll = fuenf.*e.glied;
            for (int g = 0; g <= t.gOben(); ++g)
                for (int y = 0; y <= t.yOben(); ++y)
                    pruefen(e.name, t(g, y), soll.gueltig(g, y) ? soll(g, y) : 0, g, 0, y);
        }
        EXPECT_EQ(fehler, "") << "vorher " << vorher.AnzGruppen << " Gruppen, " << vorher.AnzJahre
                              << " Jahre";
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
    EXPECT_EQ(b.meldung(),
              "Zahlenüberlauf: Kosten (Gruppe 2, Art 4, Jahr 3) ergäbe 40000, erlaubt ist "
              "-32768 ... 32767.");
    EXPECT_EQ(test::Unterschied(s, vorher), "");

    // Values that fit the costs but not the money: reported by the recompute.
    s.Erwerb(2, 4, 3) = 300;
    s.Erwerb(2, 4, 4) = 300;
    const Berechnung geld = NachDemLesen(s);
    EXPECT_FALSE(geld.ok);
    EXPECT_FALSE(geld.meldung().empty());
}

} // namespace
} // namespace varlo

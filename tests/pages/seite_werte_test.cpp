// Every figure of a group's page is the board's figure for that group and
// year, taken from the game's tables; and the game of these tests makes every
// figure differ between groups somewhere, so a page that shows another
// group's figure cannot pass.
#include "model/jahresrechnung.h"
#include "model/kauf.h"
#include "model/rangliste.h"
#include "pages/seite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

using namespace varlo;
using namespace varlo::seiten;

namespace {

using Werte = std::map<std::string, std::string>;

// Four groups that play differently: each buys its own mix every year, the
// first and third more grain fields than their warehouses hold (spoilage),
// the second and fourth fewer fields than their people eat (grain bought).
Spiel Gespielt() {
    Spiel s = NeuesStandardspiel();
    s.AnzGruppen = 4;
    s.AnzJahre = 6;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    BleibendeVorgaben(s);
    s.SchuldenErlaubt = 1;
    // Every kind with a price and a tax of its own: no column is zero for all.
    for (int k = 1; k <= s.AnzArten; ++k) {
        s.Preis(k) = static_cast<int16_t>(2 + k);
        s.Steuersatz(k) = static_cast<int16_t>(1 + k % 4);
    }
    for (int y = 1; y <= s.AnzJahre; ++y)
        for (int g = 1; g <= s.AnzGruppen; ++g)
            for (int k = 1; k <= s.AnzArten; ++k) {
                int n = (g * 7 + k * 3 + y * 5) % 4 == 0 ? g : 0;
                if (k == ArtKornfeld) n = g % 2 == 1 ? 2 * g + y % 2 : (y + g) % 2;
                if (k == ArtLagerhalle) n = g == 3 && y == 2 ? 1 : 0;
                if (k == ArtLand) n += g;
                s.Erwerb(g, k, y) = static_cast<int16_t>(n);
            }
    AllesBerechnen(s);
    return s;
}

// What the board shows for group g in the shown year (frmSpiel's panels),
// read from the tables, and the page's head.
Werte Tafel(const Spiel& s, int g) {
    const int y = s.AktJahr, S = s.summenzeile();
    auto zahl = [](long long z) { return std::to_string(z); };
    // Sums as the pages write them: "15.677".
    auto betrag = [](long long z) { return Tausender(z); };
    Werte w;
    w["titel"] = s.Gruppenname(g);
    w["jahr"] = "Jahr " + zahl(Kalenderjahr(y));
    for (const Rangplatz& r : Rangliste(s))
        if (r.Gruppe == g) w["platz"] = betrag(r.Platz) + ". Platz";
    w["djahr"] = betrag(s.Vermoegen(g, y - 1) + s.Steuer(g, S, y - 1));
    w["ausgaben"] = betrag(s.Kosten(g, S, y));
    w["haben"] = betrag(s.Vermoegen(g, y));
    w["steuern"] = betrag(s.Steuer(g, S, y));
    w["fkorn"] = betrag(s.Kornkosten(g, y));
    w["njahr"] = betrag(s.Vermoegen(g, y + 1));
    w["bebaut"] = betrag(s.LandBebaut(g, S, y));
    w["frei"] = betrag(FreiesLand(s, g, y));
    w["zuviel"] = betrag(s.KornZuviel(g, y));
    w["lager"] = betrag(s.ImLager(g, y));
    w["kaputt"] = betrag(s.KornKaputt(g, y));
    w["kornkauf"] = betrag(s.Kornkauf(g, y));
    w["kornkosten"] = betrag(s.Kornkauf(g, y) * s.Preis(ArtKornfeld));
    for (int k = 1; k <= std::min<int>(11, s.AnzArten); ++k) {
        const std::string id = "k" + zahl(k);
        w[id + "-vorher"] = betrag(s.Besitz(g, k, y - 1));
        w[id + "-jetzt"] = betrag(s.Besitz(g, k, y));
        w[id + "-kosten"] = betrag(s.Kosten(g, k, y));
        w[id + "-steuern"] = betrag(s.Steuer(g, k, y));
        // The shown year's price, land need and limit of the kind.
        w[id + "-preis"] = betrag(s.Preis(k));
        w[id + "-land"] = betrag(s.Landverbrauch(k));
        w[id + "-limit"] = betrag(s.Kauflimit(k));
    }
    for (int j = 1; j <= s.AnzJahre; ++j)
        w["v" + zahl(j)] = betrag(s.Vermoegen(g, j));
    w["vende"] = betrag(s.Vermoegen(g, s.endjahr()));
    return w;
}

// Every id of the page with its text; an id twice is a fault of its own.
Werte Seitenwerte(const Seite& seite, std::vector<std::string>& doppelt) {
    Werte w;
    auto nehmen = [&](const Wert& x) {
        if (!w.emplace(x.id, x.text).second) doppelt.push_back(x.id);
    };
    for (const Wert& x : seite.kopf)
        nehmen(x);
    for (const Abschnitt& a : seite.abschnitte)
        for (const Zeile& z : a.zeilen)
            for (const Wert& x : z.werte)
                nehmen(x);
    return w;
}

TEST(SeiteWerte, JedeZahlIstDieDesSpielplansIhrerGruppe) {
    Spiel s = Gespielt();
    Angaben a;
    a.platzZeigen = true;
    // Per id: the figures seen for each group and year, to tell afterwards
    // that the groups' figures differ somewhere.
    std::map<std::string, std::set<std::pair<int, std::string>>> gesehen;
    for (int y = 1; y <= s.AnzJahre; ++y) {
        s.AktJahr = static_cast<int16_t>(y);
        AllesBerechnen(s);
        for (int g = 1; g <= s.AnzGruppen; ++g) {
            SCOPED_TRACE("Jahr " + std::to_string(y) + ", Gruppe " + std::to_string(g));
            std::vector<std::string> doppelt;
            const Werte seite = Seitenwerte(Gruppenseite(s, g, a), doppelt);
            const Werte tafel = Tafel(s, g);
            EXPECT_TRUE(doppelt.empty()) << doppelt.front();
            for (const auto& [id, text] : seite) {
                const auto t = tafel.find(id);
                if (t == tafel.end()) {
                    ADD_FAILURE() << "unbekannte Zahl " << id << " = " << text;
                    continue;
                }
                EXPECT_EQ(text, t->second) << id;
            }
            for (const auto& [id, text] : tafel)
                EXPECT_TRUE(seite.count(id)) << "es fehlt " << id;
            for (const auto& [id, text] : tafel)
                gesehen[id].insert({y * 10 + g, text});
        }
    }
    // The game makes every figure but the year and the kinds' prices, land
    // needs and limits (the same for every group) differ between two groups
    // in some year; the place differs only where the standings do.
    const auto fuerAlle = [](const std::string& id) {
        for (const char* ende : {"-preis", "-land", "-limit"})
            if (id.size() > std::strlen(ende) && id.ends_with(ende)) return true;
        return id == "jahr";
    };
    for (const auto& [id, werte] : gesehen) {
        if (fuerAlle(id)) continue;
        bool verschieden = false;
        for (const auto& [yg, text] : werte)
            for (const auto& [yg2, text2] : werte)
                verschieden = verschieden || (yg / 10 == yg2 / 10 && yg != yg2 && text != text2);
        EXPECT_TRUE(verschieden) << id << ": in keinem Jahr verschieden zwischen den Gruppen";
    }
}

} // namespace

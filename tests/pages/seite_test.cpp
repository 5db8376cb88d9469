// The group pages' content, without network: the figures of the board for
// the group and year, escaped names, and nothing of another group.
#include "model/jahresrechnung.h"
#include "model/rangliste.h"
#include "pages/saalbild.h"
#include "pages/seite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace varlo;
using namespace varlo::seiten;

namespace {

// One case of the parameterised tests: Gespielt turns it into a computed game, and each TEST_P
// builds pages from that game and checks them against the game's own tables. The two counts size
// the game. schulden swaps the spread-out purchases for one large purchase per group in year 1, so
// that wealth falls below zero.
struct Fall {
    const char* name;
    int gruppen, jahre;
    bool schulden;
    const char* gruppenname; // for group 1; empty: the standard name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Fall. Without it a failing case would be printed as raw bytes.
void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.name;
}

// Builds the game in a fixed order: the counts first, then the tables sized for them, then the
// defaults, and only then the case's own name and purchases, which the defaults could otherwise
// overwrite. The final calculation fills the derived figures that the tests read.
Spiel Gespielt(const Fall& f) {
    Spiel s = NeuesStandardspiel();
    s.AnzGruppen = static_cast<int16_t>(f.gruppen);
    s.AnzJahre = static_cast<int16_t>(f.jahre);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    BleibendeVorgaben(s);
    s.SchuldenErlaubt = f.schulden ? 1 : 0;
    if (*f.gruppenname) s.Gruppenname(1) = f.gruppenname;
    // Without debts the kind is 1 + (g + y) % 7, thus 1 to 7, and the amount 0 or 1: group 1 buys
    // one of kind 4 in year 2 (sum 3) and nothing in year 1 (sum 2). With debts group g buys 6 * g
    // of kind 3 + g in year 1 only, so group 4 takes 24 of kind 7.
    for (int y = 1; y <= f.jahre; ++y)
        for (int g = 1; g <= f.gruppen; ++g)
            if (!f.schulden)
                s.Erwerb(g, 1 + (g + y) % 7, y) = static_cast<int16_t>((y + g) % 2);
            else if (y == 1)
                s.Erwerb(g, 3 + g, y) = static_cast<int16_t>(6 * g);
    AllesBerechnen(s);
    return s;
}

// Flattens the head and all rows of all sections into one map from id to text, so a test can ask
// for a figure wherever it stands on the page. If an id occurred twice, the later text would win.
// A missing id makes at() throw, which GoogleTest reports as a failure.
std::map<std::string, std::string> Werte(const Seite& seite) {
    std::map<std::string, std::string> w;
    for (const Wert& x : seite.kopf)
        w[x.id] = x.text;
    for (const Abschnitt& a : seite.abschnitte)
        for (const Zeile& z : a.zeilen)
            for (const Wert& x : z.werte)
                w[x.id] = x.text;
    return w;
}

class SeiteTest : public ::testing::TestWithParam<Fall> {};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. The last case puts markup, both kinds of quotes and an ampersand into group 1's
// name, which gives NamenEscaped something to find.
const Fall Faelle[] = {
    {"vier_gruppen_zehn_jahre", 4, 10, false, ""},
    {"eine_gruppe", 1, 5, false, ""},
    {"zwanzig_jahre", 3, 20, false, ""},
    {"schulden", 4, 8, true, ""},
    {"name_mit_html_und_anfuehrung", 2, 6, false, "<b>\"Kühn\" & 'Co'</script>"},
};

} // namespace

// What each panel of the board shows for group g in the shown year
// (frmSpiel::SpielplanAnzeigen), by the page's ids.
TEST_P(SeiteTest, FigurenDesPlans) {
    Spiel s = Gespielt(GetParam());
    // Index of the totals row in the tables by kind; Kosten, Steuer and LandBebaut are read there
    // for the sum over the kinds.
    const int S = s.summenzeile();
    for (int y = 1; y <= s.AnzJahre; ++y) {
        // The page shows the year in AktJahr, so it is set and the game recalculated before any
        // page of that year is built.
        s.AktJahr = static_cast<int16_t>(y);
        ASSERT_TRUE(AllesBerechnen(s));
        for (int g = 1; g <= s.AnzGruppen; ++g) {
            SCOPED_TRACE("Gruppe " + std::to_string(g) + ", Jahr " + std::to_string(y));
            const Seite seite = Gruppenseite(s, g, {});
            const auto w = Werte(seite);
            // Figures with the thousands' points of the public page.
            auto z = [](long long v) { return Tausender(v); };
            EXPECT_EQ(w.at("haben"), z(s.Vermoegen(g, y)));
            // The neighbouring years are read at the edges too: with y = 1 this is year 0, and
            // below, with y = AnzJahre, the year after the last one played. The tables have to
            // hold both.
            EXPECT_EQ(w.at("djahr"), z(s.Vermoegen(g, y - 1) + s.Steuer(g, S, y - 1)));
            EXPECT_EQ(w.at("njahr"), z(s.Vermoegen(g, y + 1)));
            EXPECT_EQ(w.at("ausgaben"), z(s.Kosten(g, S, y)));
            EXPECT_EQ(w.at("steuern"), z(s.Steuer(g, S, y)));
            EXPECT_EQ(w.at("fkorn"), z(s.Kornkosten(g, y)));
            EXPECT_EQ(w.at("bebaut"), z(s.LandBebaut(g, S, y)));
            EXPECT_EQ(w.at("lager"), z(s.ImLager(g, y)));
            EXPECT_EQ(w.at("jahr"), "Jahr " + std::to_string(1500 + y));
            for (int k = 1; k <= s.AnzArten; ++k) {
                const std::string id = "k" + std::to_string(k);
                EXPECT_EQ(w.at(id + "-vorher"), z(s.Besitz(g, k, y - 1)));
                EXPECT_EQ(w.at(id + "-jetzt"), z(s.Besitz(g, k, y)));
                // What a purchase of the kind would cost and need.
                EXPECT_EQ(w.at(id + "-preis"), z(s.Preis(k)));
                EXPECT_EQ(w.at(id + "-land"), z(s.Landverbrauch(k)));
                EXPECT_EQ(w.at(id + "-limit"), z(s.Kauflimit(k)));
            }
            for (int j = 1; j <= s.AnzJahre; ++j)
                EXPECT_EQ(w.at("v" + std::to_string(j)), z(s.Vermoegen(g, j)));
            // The shown year's row of the wealth, marked in the page and its figures.
            const std::string markiert = "<tr class=\"gezeigt\"><th scope=\"row\">" +
                                         std::to_string(1500 + y) + "</th><td id=\"v" +
                                         std::to_string(y) + "\">";
            const std::string html = SeiteHtml(seite);
            EXPECT_NE(html.find(markiert), std::string::npos);
            // First and last occurrence coincide, so exactly one row is marked; the line before
            // has shown that there is one.
            EXPECT_EQ(html.find("class=\"gezeigt\""), html.rfind("class=\"gezeigt\""));
            EXPECT_NE(SeiteJson(seite).find("\"gezeigt\":\"v" + std::to_string(y) + "\""),
                      std::string::npos);
            EXPECT_EQ(w.at("vende"), z(s.Vermoegen(g, s.endjahr())));
            // Default Angaben do not allow the place, so its id must be absent altogether, not
            // just empty.
            EXPECT_EQ(w.count("platz"), 0u);
        }
    }
    // Guards the case itself: if changed defaults kept every group above zero, the comparisons
    // would still pass but no longer cover negative figures.
    if (GetParam().schulden) {
        bool negativ = false;
        for (int g = 1; g <= s.AnzGruppen; ++g)
            for (int y = 1; y <= s.AnzJahre; ++y)
                negativ = negativ || s.Vermoegen(g, y) < 0;
        EXPECT_TRUE(negativ) << "the case shows debts";
    }
}

// A group's page is built from that group alone: another group's purchases
// and name leave it as it was, byte for byte.
TEST_P(SeiteTest, NichtsVonAnderenGruppen) {
    const Spiel s = Gespielt(GetParam());
    for (int g = 1; g <= s.AnzGruppen; ++g)
        for (int b = 1; b <= s.AnzGruppen; ++b) {
            // A game with a single group has no other group to change, so that case runs through
            // without comparing anything.
            if (b == g) continue;
            // A fresh copy for each pair keeps the changes from adding up, so a difference points
            // to exactly one other group b.
            Spiel t = s;
            t.Gruppenname(b) = "Fremde Gruppe " + std::to_string(b);
            t.Erwerb(b, 5, 1) = static_cast<int16_t>(t.Erwerb(b, 5, 1) + 3);
            ASSERT_TRUE(AllesBerechnen(t));
            const Seite vorher = Gruppenseite(s, g, {}), nachher = Gruppenseite(t, g, {});
            EXPECT_EQ(SeiteHtml(vorher), SeiteHtml(nachher)) << g << " / " << b;
            EXPECT_EQ(SeiteJson(vorher), SeiteJson(nachher)) << g << " / " << b;
            EXPECT_EQ(SeiteHtml(nachher).find("Fremde Gruppe"), std::string::npos);
        }
}

// Names reach the page only escaped, in HTML and in JSON.
TEST_P(SeiteTest, NamenEscaped) {
    const Spiel s = Gespielt(GetParam());
    Angaben a;
    a.platzZeigen = true;
    for (const Seite& seite : {Gruppenseite(s, 1, a), OeffentlicheSeite(s, a)}) {
        const std::string html = SeiteHtml(seite), json = SeiteJson(seite);
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        // The page has a closing script tag of its own; only one followed by a quote, as the raw
        // name would leave inside a quoted value, is looked for.
        EXPECT_EQ(html.find("</script>\""), std::string::npos);
        EXPECT_EQ(json.find('<'), std::string::npos);
        EXPECT_EQ(json.find('>'), std::string::npos);
        EXPECT_EQ(html.find("<script"), html.rfind("<script")) << "one script, from its path";
        EXPECT_NE(html.find(HtmlText(s.Gruppenname(1))), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Spiele, SeiteTest, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Fall>& f) {
                             return std::string(f.param.name);
                         });

TEST(Seite, Escapen) {
    // The two escapings differ on purpose: HTML replaces the apostrophe but leaves line feed,
    // backslash and U+2028 alone, while JSON does the reverse and also adds the surrounding
    // quotes. Umlauts pass through both as UTF-8.
    const struct {
        const char* text;
        const char* html;
        const char* json;
    } faelle[] = {
        {"Ritter", "Ritter", "\"Ritter\""},
        {"<a href=\"x\">&'", "&lt;a href=&quot;x&quot;&gt;&amp;&#39;",
         "\"\\u003ca href=\\\"x\\\"\\u003e\\u0026'\""},
        {"Zeile\nzwei\\", "Zeile\nzwei\\", "\"Zeile\\u000azwei\\\\\""},
        {"a\xE2\x80\xA8z", "a\xE2\x80\xA8z", "\"a\\u2028z\""},
        {"Bürger", "Bürger", "\"Bürger\""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(HtmlText(f.text), f.html);
        EXPECT_EQ(JsonText(f.text), f.json);
    }
}

TEST(Seite, Tausender) {
    // The edges of the grouping: no point up to 999, the first at 1000, two in a seven-digit
    // number, and a minus sign that does not count as a digit.
    const std::pair<long long, const char*> faelle[] = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {-1234567, "-1.234.567"}, {32767, "32.767"}};
    for (const auto& [zahl, text] : faelle)
        EXPECT_EQ(Tausender(zahl), text);
}

// The public page: the audience window's standings, the place only where allowed.
TEST(Seite, OeffentlichUndPlatz) {
    const Spiel s = Gespielt({"", 4, 10, false, ""});
    Angaben a;
    a.uhr = "00:12:34";
    a.ereignis = true;
    const auto w = Werte(OeffentlicheSeite(s, a));
    EXPECT_EQ(w.at("uhr"), "00:12:34");
    // One row per group: with 4 groups the ids end at r4.
    EXPECT_EQ(w.count("r4"), 1u);
    EXPECT_EQ(w.count("r5"), 0u);
    EXPECT_NE(SeiteJson(OeffentlicheSeite(s, a)).find("Ereignis"), std::string::npos);
    a.platzZeigen = true;
    EXPECT_EQ(Werte(Gruppenseite(s, 2, a)).count("platz"), 1u);
}

// A figure changes the JSON's figures only; a new row changes its structure.
TEST(Seite, Aufbau) {
    Spiel s = Gespielt({"", 2, 6, false, ""});
    const std::string vorher = SeiteJson(Gruppenseite(s, 1, {}));
    s.Erwerb(1, 5, s.AktJahr) += 1;
    ASSERT_TRUE(AllesBerechnen(s));
    const std::string nachher = SeiteJson(Gruppenseite(s, 1, {}));
    EXPECT_NE(vorher, nachher);
    // The start of the JSON carries what tells one structure from another. It must stay equal
    // while only figures change and differ once a row is added, so these 30 characters have to
    // cover that part.
    EXPECT_EQ(vorher.substr(0, 30), nachher.substr(0, 30));
    // Another year shown: another row marked, the same structure.
    s.AktJahr = 3;
    ASSERT_TRUE(AllesBerechnen(s));
    EXPECT_EQ(SeiteJson(Gruppenseite(s, 1, {})).substr(0, 30), vorher.substr(0, 30));
    // The tables grow to 7 years while AnzJahre still says 6; the count follows only when there is
    // room, and the calculation then runs over the new year. The extra year adds a row to the
    // page.
    TabellenVergroessern(s, 2, s.AnzArten, 7);
    s.AnzJahre = 7;
    ASSERT_TRUE(AllesBerechnen(s));
    EXPECT_NE(SeiteJson(Gruppenseite(s, 1, {})).substr(0, 30), vorher.substr(0, 30));
}

// What the room may see, mode by mode: hidden figures are not in the
// snapshot at all, nor who stands in a row the prize-giving has not reached.
TEST(Saalbild, JederModus) {
    const Spiel s = Gespielt({"", 4, 6, false, ""});
    const std::vector<Rangplatz> rang = Rangliste(s);
    const auto leer = [](const Saalzeile& z) {
        return z.platz == 0 && !z.prozent && z.vermoegen == 0;
    };

    Saalbild b = SaalbildMachen(s, {});
    ASSERT_EQ(b.zeilen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b.zeilen[i].gruppe, rang[i].Gruppe);
        EXPECT_EQ(b.zeilen[i].vermoegen, rang[i].Endvermoegen);
    }
    EXPECT_EQ(b.kalenderjahr, Kalenderjahr(s.AktJahr));

    // Hidden mode lists the groups by number, not by rank, since the order alone would give the
    // standings away.
    b = SaalbildMachen(s, {Saalmodus::Verdeckt, 1, 0, false, {}});
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b.zeilen[i].gruppe, static_cast<int>(i) + 1);
        EXPECT_EQ(b.zeilen[i].sicht, Saalsicht::Name);
        EXPECT_TRUE(leer(b.zeilen[i]));
    }

    // Rows are uncovered from the last place upwards: with k = 1 only index 3 is open, with k = 4
    // all are. k = 5 asks for more than there are and must still show just the four.
    for (int k = 0; k <= 5; ++k) {
        b = SaalbildMachen(s, {Saalmodus::Siegerehrung, 1, k, false, {}});
        for (std::size_t i = 0; i < 4; ++i) {
            const bool offen = static_cast<int>(i) >= 4 - k;
            EXPECT_EQ(b.zeilen[i].sicht, offen ? Saalsicht::Alles : Saalsicht::Nichts) << k;
            EXPECT_EQ(b.zeilen[i].gruppe, offen ? rang[i].Gruppe : 0) << k;
            if (!offen) {
                EXPECT_TRUE(leer(b.zeilen[i])) << k;
            }
        }
    }

    // Starts one below and ends one above the valid years: 0 must show year 1, and endjahr() + 1
    // the final year, which alone sets ende.
    for (int j = 0; j <= s.endjahr() + 1; ++j) {
        b = SaalbildMachen(s, {Saalmodus::Rueckblick, j, 0, false, {}});
        const int jahr = std::clamp(j, 1, s.endjahr());
        EXPECT_EQ(b.kalenderjahr, Kalenderjahr(jahr));
        EXPECT_EQ(b.ende, jahr == s.endjahr());
        EXPECT_EQ(b.zeilen[0].vermoegen, Rangliste(s, jahr)[0].Endvermoegen);
    }
}

// The public page under the prize-giving: rows not reached are empty, and
// the place numbers only where the leader allows them.
TEST(Seite, OeffentlichInDerSiegerehrung) {
    const Spiel s = Gespielt({"", 4, 6, false, ""});
    Angaben a;
    a.saal = {Saalmodus::Siegerehrung, 1, 1, false, {}};
    const std::string json = SeiteJson(OeffentlicheSeite(s, a));
    const Rangplatz letzter = Rangliste(s).back();
    EXPECT_NE(json.find("\"" + Tausender(letzter.Endvermoegen) + " Taler\""), std::string::npos);
    EXPECT_EQ(json.find(Tausender(Rangliste(s).front().Endvermoegen) + " Taler"),
              std::string::npos);
    EXPECT_EQ(Werte(OeffentlicheSeite(s, a)).at("jahr"), "Siegerehrung");
    // A place number would appear as a number, a point and a space before the name. The name
    // itself may be shown, so the search includes that prefix.
    EXPECT_EQ(json.find(". " + s.Gruppenname(letzter.Gruppe)), std::string::npos);
    a.platzZeigen = true;
    EXPECT_NE(SeiteJson(OeffentlicheSeite(s, a)).find(". " + s.Gruppenname(letzter.Gruppe)),
              std::string::npos);
}

// The tournament's ranking for the room: its best rows only, the hidden
// figures and the prize-giving as for a game (nothing hidden in the
// snapshot), no story of years; the public page shows what the window shows.
TEST(Saalbild, Turnierstand) {
    const Spiel s = Gespielt({"", 4, 6, false, ""});
    Saalangaben a;
    a.turnier = true;
    // 14 groups of 4 tables, best first: table 4 - n / 4, group n % 4 + 1.
    for (int n = 0; n < 14; ++n)
        a.turnierstand.push_back({4 - n / 4, n % 4 + 1,
                                  "G" + std::to_string(n) + " (T" + std::to_string(4 - n / 4) + ")",
                                  20000 - 1000 * n, n + 1, 100 - 5 * n});
    // The rows come from turnierstand, not from the four groups of s. For example n = 5 is table
    // 3, group 2, named "G5 (T3)", with 15000 and place 6.
    Saalbild b = SaalbildMachen(s, a);
    EXPECT_TRUE(b.turnier);
    ASSERT_EQ(b.zeilen.size(), MaxTurnierzeilen);
    for (std::size_t i = 0; i < b.zeilen.size(); ++i) {
        EXPECT_EQ(b.zeilen[i].name, a.turnierstand[i].name);
        EXPECT_EQ(b.zeilen[i].vermoegen, a.turnierstand[i].vermoegen);
        EXPECT_EQ(b.zeilen[i].platz, static_cast<int>(i) + 1);
        EXPECT_EQ(b.zeilen[i].gruppe, a.turnierstand[i].gruppe);
    }
    Seite seite = OeffentlicheSeite(s, {true, "00:10:00", false, {}, a});
    EXPECT_EQ(Werte(seite).at("jahr"), "Turnierstand");
    EXPECT_EQ(Werte(seite).at("r1"), "1. G0 (T4)");
    EXPECT_EQ(Werte(seite).at("r1-taler"), "20.000 Taler");
    EXPECT_EQ(seite.abschnitte.back().zeilen.size(), MaxTurnierzeilen);

    a.modus = Saalmodus::Verdeckt;
    b = SaalbildMachen(s, a);
    // The ranking was filled from table 4 downwards, so ascending table and group show that the
    // rows were reordered and no longer hint at the rank.
    for (std::size_t i = 1; i < b.zeilen.size(); ++i)
        EXPECT_LE(std::pair(b.zeilen[i - 1].tisch, b.zeilen[i - 1].gruppe),
                  std::pair(b.zeilen[i].tisch, b.zeilen[i].gruppe));
    for (const Saalzeile& z : b.zeilen) {
        EXPECT_EQ(z.sicht, Saalsicht::Name);
        EXPECT_EQ(z.vermoegen, 0);
        EXPECT_FALSE(z.name.empty());
    }

    a.modus = Saalmodus::Siegerehrung;
    a.aufgedeckt = 2;
    b = SaalbildMachen(s, a);
    seite = OeffentlicheSeite(s, {true, "", false, {}, a});
    const std::string json = SeiteJson(seite);
    for (std::size_t i = 0; i < b.zeilen.size(); ++i) {
        // Counted from the end of the rows shown, not of all 14 groups: two uncovered means the
        // last two of MaxTurnierzeilen.
        const bool offen = i >= MaxTurnierzeilen - 2;
        EXPECT_EQ(b.zeilen[i].name.empty(), !offen) << i;
        // The table suffix keeps the search exact: a bare "G1" would also be found in "G10".
        EXPECT_EQ(json.find(a.turnierstand[i].name) != std::string::npos, offen) << i;
    }
    EXPECT_EQ(Werte(seite).at("jahr"), "Siegerehrung");

    // No story in a tournament: the ranking as it stands.
    a.modus = Saalmodus::Rueckblick;
    // A year is set although the tournament has no look back; it must have no effect, so the
    // calendar year stays that of AktJahr and ende stays false.
    a.jahr = 1;
    b = SaalbildMachen(s, a);
    EXPECT_FALSE(b.ende);
    EXPECT_EQ(b.kalenderjahr, Kalenderjahr(s.AktJahr));
    EXPECT_EQ(b.zeilen.front().name, a.turnierstand.front().name);
    EXPECT_NE(Werte(OeffentlicheSeite(s, {false, "", false, {}, a})).at("uhr"), "Rückblick");
}

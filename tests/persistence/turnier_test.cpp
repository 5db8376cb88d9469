// A tournament ranked from the tables' games: the same ranking as "Spiele
// vergleichen" of the same files, whether the host has a table's file or the
// bytes it answered, with every figure recomputed by the host.
#include "persistence/spieldatei.h"
#include "persistence/spielvergleich.h"
#include "persistence/turnier.h"
#include "spiele.h"

#include <gtest/gtest.h>

namespace varlo {
namespace {

// What a table delivers. The first four kinds can be ranked. Ueberlauf is a complete file whose
// game cannot be computed, and the last three are a cut file, a foreign text and no file.
enum class Art {
    Gut,
    WieVorher,
    Programmstart,
    Gefaelscht,
    Ueberlauf,
    Abgeschnitten,
    KeinSpiel,
    Fehlt
};

// The sizes matter only where Tischspiel builds a game with Gespielt; WieVorher and Programmstart
// ignore them. The defaults serve entries such as KeinSpiel, for which a game is built although
// its text is never written.
struct Tisch {
    Art art;
    int gruppen = 4, jahre = 5;
};

struct Turnierfall {
    const char* name;
    std::vector<Tisch> tische;
};

void PrintTo(const Turnierfall& f, std::ostream* os) {
    *os << f.name;
}

// Gefaelscht belongs here because the purchases in such a file are valid and only its wealth
// figures are wrong; the host replaces those and ranks the table.
bool Lesbar(Art a) {
    return a == Art::Gut || a == Art::WieVorher || a == Art::Programmstart || a == Art::Gefaelscht;
}

// A played game whose figures differ from table to table.
Spiel Tischspiel(const Tisch& t, int nummer) {
    Spiel s =
        t.art == Art::Programmstart ? test::Programmstart() : test::Gespielt(t.gruppen, t.jahre);
    // Returned before the changes below, so that all program-start tables hold identical games and
    // tie with each other.
    if (t.art == Art::Programmstart) return s;
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        // The table number shifts the purchases: group 1 buys (0 * 3 + 1) % 4 = 1 at table 0, but
        // (1 * 3 + 1) % 4 = 0 at table 1.
        s.Erwerb(g, 6, 1) = static_cast<int16_t>((nummer * 3 + g) % 4);
        s.Erwerb(g, 5, 2) = static_cast<int16_t>((nummer + 2 * g) % 3);
    }
    s.Gruppenname(1) = "Tisch " + std::to_string(nummer);
    // Recomputed after the purchases, because the test later takes the expected final wealth from
    // this game.
    EXPECT_TRUE(AllesBerechnen(s));
    // Set after the calculation, so the check above still passes and the overflow is left for the
    // host to meet. 40000 is beyond the 32767 that an int16_t can hold.
    if (t.art == Art::Ueberlauf) s.Erwerb(1, 4, 3) = 400; // 40000 Taler of castles
    return s;
}

// WieVorher copies the table before it, so it must not open a tournament. The cases run from a
// single group to twelve tables of mixed sizes, and end with one in which no table can be ranked.
const Turnierfall Turniere[] = {
    {"EinTischEineGruppe", {{Art::Gut, 1, 5}}},
    {"ZweiTischeGleichauf", {{Art::Gut, 4, 5}, {Art::WieVorher}}},
    {"DreiProgrammstarts", {{Art::Programmstart}, {Art::Programmstart}, {Art::Programmstart}}},
    {"ZwoelfTische",
     {{Art::Gut, 1, 5},
      {Art::Gut, 2, 6},
      {Art::Gut, 3, 7},
      {Art::Gut, 4, 8},
      {Art::WieVorher},
      {Art::Gut, 4, 20},
      {Art::Gut, 2, 5},
      {Art::Programmstart},
      {Art::Gut, 3, 10},
      {Art::Gut, 1, 9},
      {Art::WieVorher},
      {Art::Gut, 4, 12}}},
    {"GefaelschteZahlen", {{Art::Gefaelscht, 3, 5}, {Art::Gut, 2, 5}}},
    {"UeberlaufUndUnlesbar",
     {{Art::Gut, 2, 5},
      {Art::Ueberlauf, 3, 5},
      {Art::Abgeschnitten, 4, 6},
      {Art::KeinSpiel},
      {Art::Fehlt},
      {Art::Gut, 4, 7}}},
    {"NurUnlesbare", {{Art::Ueberlauf, 1, 5}, {Art::KeinSpiel}}},
};

class Turnier : public ::testing::TestWithParam<Turnierfall> {};

// Writes one file per table, ranks the files with SpieleVergleichen as the reference, then values
// every table twice, from its file and from its bytes. Both rankings must agree with the reference
// entry by entry.
TEST_P(Turnier, RanglisteWieSpieleVergleichen) {
    test::Ordner o;
    std::vector<std::string> dateien;
    std::vector<std::optional<Spiel>> spiele; // as the table has it, for the readable ones
    std::optional<Spiel> vorher;
    for (std::size_t i = 0; i < GetParam().tische.size(); ++i) {
        const Tisch& t = GetParam().tische[i];
        const std::string pfad = o / ("T" + std::to_string(i) + ".GVN");
        dateien.push_back(pfad);
        // Dereferences the game of the preceding table, which exists from the second table on.
        Spiel s = t.art == Art::WieVorher ? *vorher : Tischspiel(t, static_cast<int>(i));
        vorher = s;
        // An empty entry marks a table that must be refused; the entries stay aligned with
        // dateien, so a table index fits both.
        spiele.push_back(Lesbar(t.art) ? std::optional(s) : std::nullopt);
        // The falsified figures go into this copy only. The unchanged s keeps the figures the host
        // must arrive at, so a host that took over the file's 30001 for group 1 would fail the
        // wealth check below.
        Spiel geschrieben = s;
        // A table that sends figures of its own: the host computes them anew.
        if (t.art == Art::Gefaelscht)
            for (int g = 1; g <= s.AnzGruppen; ++g)
                geschrieben.Vermoegen(g, s.endjahr()) = static_cast<int16_t>(30000 + g);
        const std::string text = SpielDateiText(geschrieben);
        // The remaining kinds write the full text, except Fehlt, which leaves the path without a
        // file.
        if (t.art == Art::Abgeschnitten)
            test::DateiAnlegen(pfad, text.substr(0, text.size() / 2));
        else if (t.art == Art::KeinSpiel)
            test::DateiAnlegen(pfad, "Einkaufsliste\r\nBrot\r\n");
        else if (t.art != Art::Fehlt)
            test::DateiAnlegen(pfad, text);
    }

    const Spielvergleich soll = SpieleVergleichen(dateien);
    std::vector<Tischwertung> ausDateien, ausBytes;
    for (const std::string& d : dateien) {
        ausDateien.push_back(TischdateiWerten(d));
        // A missing file has no bytes to value, so the caller supplies the reason itself, worded
        // as SpieleVergleichen words it, because the messages are compared below.
        ausBytes.push_back(std::filesystem::exists(d) ? TischspielWerten(test::DateiInhalt(d))
                                                      : TischFehlt("Die Datei gibt es nicht !"));
    }

    for (const auto* tische : {&ausDateien, &ausBytes}) {
        SCOPED_TRACE(tische == &ausDateien ? "Dateien" : "Bytes");
        // The unreadable tables, each with the message "Spiele vergleichen" gives.
        std::vector<UnlesbareDatei> unlesbar;
        for (std::size_t t = 0; t < tische->size(); ++t) {
            const Tischwertung& w = (*tische)[t];
            EXPECT_EQ(w.gelesen(), spiele[t].has_value()) << t;
            // Groups are present exactly when the table was read; a refused table must not leave a
            // partial list behind.
            EXPECT_EQ(w.gelesen(), !w.Gruppen.empty()) << t;
            if (!w.gelesen()) unlesbar.push_back({dateien[t], w.Fehler});
        }
        // Collected in table order, which is also the order expected of the reference. The sizes
        // must match before the entries are compared by index.
        ASSERT_EQ(unlesbar.size(), soll.Unlesbar.size());
        for (std::size_t i = 0; i < unlesbar.size(); ++i) {
            EXPECT_EQ(unlesbar[i].Datei, soll.Unlesbar[i].Datei);
            EXPECT_EQ(unlesbar[i].Fehler, soll.Unlesbar[i].Fehler);
        }

        const std::vector<Turnierplatz> r = TurnierRangliste(*tische);
        ASSERT_EQ(r.size(), soll.Rangliste.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE(i);
            const Vergleichsplatz& v = soll.Rangliste[i];
            // Tisch is an index into the list of tables, so its range is checked before it is used
            // on dateien and spiele.
            ASSERT_LT(r[i].Tisch, dateien.size());
            EXPECT_EQ(dateien[r[i].Tisch], v.Datei);
            EXPECT_EQ(r[i].Gruppe, v.Gruppe);
            EXPECT_EQ(r[i].Gruppenname, v.Gruppenname);
            EXPECT_EQ(r[i].Endvermoegen, v.Endvermoegen);
            EXPECT_EQ(r[i].Platz, v.Platz);
            EXPECT_EQ(r[i].Anteil, v.Anteil);
            // The host's own figure: the table's game recomputed.
            const Spiel& s = *spiele[r[i].Tisch];
            // Independent of SpieleVergleichen: even if both rankings shared an error, the figure
            // must still equal the one computed before the file was written.
            EXPECT_EQ(r[i].Endvermoegen, s.Vermoegen(r[i].Gruppe, s.endjahr()));
            if (i > 0) {
                EXPECT_GE(r[i - 1].Endvermoegen, r[i].Endvermoegen);
            }
        }
        std::vector<std::string> namen;
        for (const std::string& d : dateien)
            namen.push_back(std::filesystem::path(d).filename().string());
        const std::string csv = TurnierCsv(r, namen);
        EXPECT_EQ(csv.substr(0, TurnierKopf.size()), TurnierKopf);
        // One line per ranked group plus the heading; when no table could be read, the heading
        // stands alone.
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(r.size()) + 1);
        if (!r.empty()) {
            EXPECT_NE(csv.find("\n" + namen[r[0].Tisch] + ";" + std::to_string(r[0].Gruppe) + ";"),
                      std::string::npos)
                << csv;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tische, Turnier, ::testing::ValuesIn(Turniere),
                         [](const auto& i) { return std::string(i.param.name); });

// Ties across tables share the place; a table that answered nothing is no game.
TEST(Turnier, GleichstandUndLeereAntwort) {
    const std::string text = SpielDateiText(test::Programmstart());
    const std::vector<Tischwertung> tische = {TischspielWerten(text), TischspielWerten(""),
                                              TischspielWerten(text)};
    // An empty answer is still an answer: the table counts as reached and only its content is
    // refused, whereas TischFehlt describes a table that was not reached.
    EXPECT_EQ(tische[1].Fehler, "Keine VARLO-Auswertung !");
    EXPECT_TRUE(tische[1].erreicht);
    EXPECT_FALSE(TischFehlt("Der Tisch antwortet nicht.").erreicht);
    const std::vector<Turnierplatz> r = TurnierRangliste(tische);
    // Four groups from each of the two readable tables.
    ASSERT_EQ(r.size(), 8u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r[i].Platz, 1);
        EXPECT_EQ(r[i].Endvermoegen, 860);
        EXPECT_EQ(r[i].Anteil, 100);
        // The refused table in the middle keeps its number, so the second group of four belongs to
        // table 2, not 1.
        EXPECT_EQ(r[i].Tisch, i < 4 ? 0u : 2u);
    }
    const std::string csv = TurnierCsv(r, {"A", "B", "=C"});
    // 26 is the length of the first row including its line end.
    EXPECT_EQ(csv.substr(0, TurnierKopf.size() + 26),
              std::string(TurnierKopf) + "A;1;Deutscher Orden;860;1\n");
    // Table names are protected in the same way as group names, and the name is looked up by table
    // index: the third name belongs to table 2, while "B" gets no row.
    EXPECT_NE(csv.find("\"'=C\";4;Templer;860;1\n"), std::string::npos) << csv;
}

} // namespace
} // namespace varlo

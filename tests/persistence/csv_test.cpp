// The CSV rows of the special save and the command-line export.
#include "model/spieltabellen.h"
#include "persistence/beschriftung.h"
#include "persistence/csv.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace varlo {
namespace {

// Checks the rows that CsvText and CsvTextBeschriftet write for played games of known size, and
// the helpers that quote fields and name groups, kinds and years. Zeilen cuts an export into rows
// without their line ends, so row 0 is the header and data starts at row 1. Counts, positions and
// set membership pin the plain export; the labelled one is then compared with rows rebuilt from
// it, which Spalten takes apart.
std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::istringstream ein(text);
    for (std::string zeile; std::getline(ein, zeile);)
        z.push_back(zeile);
    return z;
}

TEST(Csv, EndergebnisseSindEndvermoegenUndEndwertJeGruppe) {
    const Spiel s = test::Gespielt(3, 5);
    const auto z = Zeilen(CsvText(s, CsvAuswahl::Endergebnisse));
    // Two tables of three groups plus the header make 7 rows. The loop relies on this size:
    // Vermoegen fills z[1] to z[3], Endwert z[4] to z[6].
    ASSERT_EQ(z.size(), 1u + 2 * 3);
    EXPECT_EQ(z[0], "tabelle;gruppe;art;jahr;wert");
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(z[static_cast<std::size_t>(g)],
                  "Vermoegen;" + std::to_string(g) + ";;6;" + std::to_string(s.Vermoegen(g, 6)));
        EXPECT_EQ(z[static_cast<std::size_t>(3 + g)],
                  "Endwert;" + std::to_string(g) + ";;;" + std::to_string(s.Endwert(g)));
    }
    EXPECT_NE(s.Endwert(1), 0); // the fixture values its holdings
}

// The smaller selections are parts of the whole, with the same header.
TEST(Csv, JahreswertungUndEndergebnisseSindTeileDerGesamtwertung) {
    const Spiel s = test::Gespielt(2, 5);
    const auto gesamt = Zeilen(CsvText(s));
    // The products are 1176 rows with a kind, 84 yearly rows without one and 2 final values; with
    // the header 1263. The factor 7 at the end is years 0 to 6.
    ASSERT_EQ(gesamt.size(), 1u + 7 * 2 * 12 * 7 + 6 * 2 * 7 + 2);
    // A set forgets order and duplicates, so the loop below proves only that each row of a
    // selection occurs in the whole.
    const std::set<std::string> alle(gesamt.begin(), gesamt.end());
    for (CsvAuswahl a : {CsvAuswahl::Endergebnisse, CsvAuswahl::Jahreswertung}) {
        const auto teil = Zeilen(CsvText(s, a));
        EXPECT_EQ(teil[0], gesamt[0]);
        for (const std::string& z : teil)
            EXPECT_TRUE(alle.count(z)) << z;
    }
    const auto jahre = Zeilen(CsvText(s, CsvAuswahl::Jahreswertung));
    EXPECT_EQ(jahre.size(), 1u + 6 * 2 * 7);
    EXPECT_EQ(jahre[1], "Vermoegen;1;;0;" + std::to_string(s.Vermoegen(1, 0)));
    EXPECT_EQ(jahre.back(), "Kornkosten;2;;6;" + std::to_string(s.Kornkosten(2, 6)));
}

// Splits at every semicolon and knows no quoting, so it suits the plain rows but not labelled
// ones, where a quoted name may hold a semicolon.
std::vector<std::string> Spalten(const std::string& zeile) {
    std::vector<std::string> s;
    std::istringstream ein(zeile);
    for (std::string feld; std::getline(ein, feld, ';');)
        s.push_back(feld);
    // getline yields nothing after a final semicolon: "a;" would give one field, and this adds the
    // empty second one.
    if (!zeile.empty() && zeile.back() == ';') s.emplace_back();
    return s;
}

struct Feldfall {
    const char* text;
    const char* feld;
};

// Names a spreadsheet would split or run as a formula are quoted; the rest
// stays as it is.
TEST(Csv, FeldBleibtText) {
    // A leading =, +, -, @, tab or carriage return gets an apostrophe and quotes. A semicolon,
    // quote or line feed gets quotes alone, inner quotes doubled. An = further in changes nothing.
    const Feldfall faelle[] = {
        {"Templer", "Templer"},
        {"", ""},
        {"Schwertbrüder", "Schwertbrüder"},
        {"<b>Orden</b>", "<b>Orden</b>"},
        {"=1+1", "\"'=1+1\""},
        {"+49 Gilde", "\"'+49 Gilde\""},
        {"-5", "\"'-5\""},
        {"@SUMME(A1)", "\"'@SUMME(A1)\""},
        {"\tTab", "\"'\tTab\""},
        {"\rZeile", "\"'\rZeile\""},
        {"Gilde=Orden", "Gilde=Orden"},
        {"Haus; Hof", "\"Haus; Hof\""},
        {"Die \"Roten\"", "\"Die \"\"Roten\"\"\""},
        {"=\"x\";1", "\"'=\"\"x\"\";1\""},
        {"zwei\nZeilen", "\"zwei\nZeilen\""},
    };
    for (const Feldfall& f : faelle)
        EXPECT_EQ(CsvFeld(f.text), f.feld) << f.text;
}

TEST(Csv, JahreSindKalenderjahreBisZumEnde) {
    const Spiel s = test::Gespielt(2, 5);
    // Year 0 is 1500, so year 5 is 1505; year 6, one past the 5 the game is made with, reads Ende.
    const std::pair<int, const char*> faelle[] = {
        {0, "1500"}, {1, "1501"}, {5, "1505"}, {6, "Ende"}};
    for (const auto& [y, text] : faelle)
        EXPECT_EQ(Jahrestext(s, y), text) << y;
    EXPECT_EQ(Arttext(s, s.summenzeile()), "Summe");
    EXPECT_EQ(Arttext(s, ArtKornfeld), s.Besitzname(ArtKornfeld));
    EXPECT_EQ(Gruppentext(s, 2), s.Gruppenname(2));
}

// The tables said to have a sum row have it: the kinds' sum in every year.
TEST(Csv, SummenzeilenSindDieSummenDerArten) {
    const Spiel s = test::Gespielt(2, 6);
    int mit = 0;
    for (const auto& e : Tabellen3) {
        if (!MitSummenzeile(e.name)) continue;
        ++mit;
        for (int g = 1; g <= s.AnzGruppen; ++g)
            for (int y = 1; y <= s.AnzJahre; ++y) {
                int summe = 0;
                for (int k = 1; k <= s.AnzArten; ++k)
                    summe += (s.*e.glied)(g, k, y);
                EXPECT_EQ((s.*e.glied)(g, s.summenzeile(), y), summe) << e.name << g << y;
            }
    }
    // Without this count the test would pass with nothing compared if MitSummenzeile refused every
    // name.
    EXPECT_EQ(mit, 5);
}

// The labelled rows are the script's rows one by one, with titles, names and
// calendar years in place of member names, numbers and game years.
TEST(Csv, BeschriftetSindDieselbenZeilenMitNamen) {
    Spiel s = test::Gespielt(2, 5);
    s.Gruppenname(1) = "=HYPERLINK(\"x\")";
    s.Gruppenname(2) = "Die \"Roten\"; Ä";
    for (CsvAuswahl a :
         {CsvAuswahl::Endergebnisse, CsvAuswahl::Jahreswertung, CsvAuswahl::Gesamtwertung}) {
        const auto roh = Zeilen(CsvText(s, a));
        const auto beschriftet = Zeilen(CsvTextBeschriftet(s, a));
        ASSERT_EQ(beschriftet.size(), roh.size());
        EXPECT_EQ(beschriftet[0] + "\n", CsvKopfBeschriftet);
        for (std::size_t i = 1; i < roh.size(); ++i) {
            const auto f = Spalten(roh[i]);
            ASSERT_EQ(f.size(), 5u) << roh[i];
            const int g = std::stoi(f[1]);
            // Kind and year stay empty where the plain row has none, as in Endwert; the value is
            // carried over unchanged.
            const std::string erwartet =
                CsvFeld(Tabellentitel(f[0])) + ";" + CsvFeld(Gruppentext(s, g)) + ";" +
                (f[2].empty() ? "" : CsvFeld(Arttext(s, std::stoi(f[2])))) + ";" +
                (f[3].empty() ? "" : Jahrestext(s, std::stoi(f[3]))) + ";" + f[4];
            ASSERT_EQ(beschriftet[i], erwartet) << roh[i];
        }
    }
    const std::string alles = CsvTextBeschriftet(s);
    // The loop builds its expectation with CsvFeld and the naming helpers, so it cannot show an
    // error the export shares with them. These literals fix the finished text itself.
    EXPECT_NE(alles.find("Vermögen;\"'=HYPERLINK(\"\"x\"\")\";;Ende;"), std::string::npos);
    EXPECT_NE(alles.find("Land bebaut;\"Die \"\"Roten\"\"; Ä\";Summe;1500;"), std::string::npos);
}

} // namespace
} // namespace varlo

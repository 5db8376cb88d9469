// Several game files ranked together; the files that cannot be read are
// named with their error, and no file changes.
#include "persistence/spieldatei.h"
#include "persistence/spielvergleich.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace varlo {
namespace {

namespace fs = std::filesystem;

// Equality covers the bytes and the last write time, so rewriting a file with the same content
// still counts as a change.
struct Stand {
    std::string inhalt;
    fs::file_time_type zeit;
    bool operator==(const Stand&) const = default;
};

// Keyed by file name, so comparing two of these maps also reveals a file that was added or
// removed, not just one that was altered.
std::map<std::string, Stand> Ordnerstand(const fs::path& ordner) {
    std::map<std::string, Stand> m;
    for (const auto& e : fs::directory_iterator(ordner))
        m[e.path().filename().string()] = {test::DateiInhalt(e.path().string()),
                                           fs::last_write_time(e.path())};
    return m;
}

// One way to spoil the third file. The function gets the bytes of the good A.GVN and returns those
// of C.GVN; a null function means that C.GVN is never created.
struct Kaputt {
    const char* name;
    std::string (*inhalt)(const std::string& ganz);
    const char* fehler; // a part of the message
};

const Kaputt KaputteDateien[] = {
    {"abgeschnitten", [](const std::string& g) { return g.substr(0, g.size() / 2); },
     "gelesen bis Zeile"},
    {"keinSpiel", [](const std::string&) { return std::string("Einkaufsliste\r\nBrot\r\n"); },
     "Keine VARLO-Auswertung !"},
    {"fehlt", nullptr, "Die Datei gibt es nicht !"},
    // Read, it would be the program-start game: four groups nobody played.
    {"leer", [](const std::string&) { return std::string(); }, "Die Datei ist leer !"},
};

// GoogleTest finds this by the argument's namespace and then prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const Kaputt& k, std::ostream* os) {
    *os << k.name;
}

class Spielvergleich3 : public ::testing::TestWithParam<Kaputt> {};

// Two good files and a damaged one: the ranking of the two, the third named.
TEST_P(Spielvergleich3, RanglisteDerGutenUndDerFehlerDerDritten) {
    test::Ordner o;
    Spiel a = test::Gespielt(2, 5), b = test::Gespielt(3, 6);
    // This name and the next one are chosen for the CSV checks below: a leading equals sign and
    // embedded quotes each need their own treatment there.
    a.Gruppenname(1) = "=Adler";
    b.Gruppenname(3) = "Die \"Dritten\"";
    ASSERT_EQ(SpielDateiSchreiben(a, o / "A.GVN"), 0);
    ASSERT_EQ(SpielDateiSchreiben(b, o / "B.GVN"), 0);
    const Kaputt& k = GetParam();
    if (k.inhalt) test::DateiAnlegen(o / "C.GVN", k.inhalt(test::DateiInhalt(o / "A.GVN")));
    // Taken after the last write, so any difference found later comes from the comparison itself.
    const auto vorher = Ordnerstand(o.pfad);

    // The damaged file stands between the good ones, so the reading has to carry on after an error
    // to reach B.GVN.
    const Spielvergleich v = SpieleVergleichen({o / "A.GVN", o / "C.GVN", o / "B.GVN"});

    EXPECT_EQ(Ordnerstand(o.pfad), vorher);
    ASSERT_EQ(v.Unlesbar.size(), 1u);
    EXPECT_EQ(v.Unlesbar[0].Datei, o / "C.GVN");
    EXPECT_NE(v.Unlesbar[0].Fehler.find(k.fehler), std::string::npos) << v.Unlesbar[0].Fehler;
    // The message has to fit on one line, whatever the damaged file contained.
    EXPECT_EQ(v.Unlesbar[0].Fehler.find_first_of("\r\n"), std::string::npos);
    // The string_view makes this a comparison of characters; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(v.Unlesbar[0].Leer, std::string_view(k.name) == "leer");

    // Every group of both games once, by final wealth.
    std::vector<Vergleichsplatz> erwartet;
    // The expected wealth comes from the games in memory, read one column past the last year:
    // column 6 for the five years of A, column 7 for the six of B.
    for (const auto& [pfad, s] : {std::pair{o / "A.GVN", &a}, {o / "B.GVN", &b}})
        for (int g = 1; g <= s->AnzGruppen; ++g)
            erwartet.push_back(
                {pfad, g, s->Gruppenname(g), s->Vermoegen(g, s->AnzJahre + 1), 0, {}});
    // Stable, so groups with equal wealth stay in file order and then group order, which the
    // index-by-index comparison below relies on.
    std::stable_sort(erwartet.begin(), erwartet.end(),
                     [](const auto& x, const auto& y) { return x.Endvermoegen > y.Endvermoegen; });
    ASSERT_EQ(v.Rangliste.size(), 5u);
    const int bestes = erwartet[0].Endvermoegen;
    // The shares below are divided by this figure.
    ASSERT_GT(bestes, 0);
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        const Vergleichsplatz& p = v.Rangliste[i];
        EXPECT_EQ(p.Datei, erwartet[i].Datei);
        EXPECT_EQ(p.Gruppe, erwartet[i].Gruppe);
        EXPECT_EQ(p.Gruppenname, erwartet[i].Gruppenname);
        EXPECT_EQ(p.Endvermoegen, erwartet[i].Endvermoegen);
        const bool gleichVorher = i > 0 && erwartet[i].Endvermoegen == erwartet[i - 1].Endvermoegen;
        // A tie takes over the place before it, otherwise the place is the index plus one: wealths
        // of 900, 900 and 700 would give 1, 1, 3.
        EXPECT_EQ(p.Platz, gleichVorher ? v.Rangliste[i - 1].Platz : static_cast<int>(i) + 1);
        ASSERT_TRUE(p.Anteil);
        // The tolerance admits a share rounded to the nearest whole percent: 66.7 may appear as
        // 67, but not cut down to 66.
        EXPECT_NEAR(*p.Anteil, 100.0 * p.Endvermoegen / bestes, 0.5);
    }
    EXPECT_EQ(v.Rangliste[0].Anteil, 100);

    const std::string csv = VergleichCsv(v);
    EXPECT_EQ(csv.substr(0, VergleichKopf.size()), VergleichKopf);
    // The heading and five group rows; the unreadable file gets no row.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6);
    const Vergleichsplatz& adler =
        *std::find_if(v.Rangliste.begin(), v.Rangliste.end(),
                      [](const auto& p) { return p.Gruppe == 1 && p.Datei.ends_with("A.GVN"); });
    // A name starting with an equals sign gets an apostrophe in front and quotes around it, so
    // that a spreadsheet shows it as text instead of evaluating a formula.
    EXPECT_NE(csv.find(o / "A.GVN" + ";\"'=Adler\";" + std::to_string(adler.Endvermoegen) + ";" +
                       std::to_string(adler.Platz) + ";" + std::to_string(*adler.Anteil) + "\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find(";\"Die \"\"Dritten\"\"\";"), std::string::npos) << csv;
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Dateien, Spielvergleich3, ::testing::ValuesIn(KaputteDateien),
                         [](const auto& i) { return std::string(i.param.name); });

// The same game twice: every wealth twice, places shared (1, 1, 3, 3).
TEST(Spielvergleich, GleichesEndvermoegenTeiltDenPlatz) {
    test::Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "A.GVN"), 0);
    // The same path given twice is ranked twice, not merged: two groups from each reading make
    // four entries.
    const Spielvergleich v = SpieleVergleichen({o / "A.GVN", o / "A.GVN"});
    ASSERT_EQ(v.Rangliste.size(), 4u);
    EXPECT_TRUE(v.Unlesbar.empty());
    std::vector<int> plaetze;
    for (const auto& p : v.Rangliste)
        plaetze.push_back(p.Platz);
    EXPECT_EQ(plaetze, (std::vector<int>{1, 1, 3, 3}));
    // The two entries sharing first place are the same group, once from each reading.
    EXPECT_EQ(v.Rangliste[0].Gruppe, v.Rangliste[1].Gruppe);
    EXPECT_TRUE(SpieleVergleichen({}).Rangliste.empty());
}

} // namespace
} // namespace varlo

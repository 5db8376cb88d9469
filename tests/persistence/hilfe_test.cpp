// Help lookup over an index list and a help text file.
#include "persistence/hilfe.h"
#include "spiele.h"

#include <gtest/gtest.h>

namespace varlo {
namespace {

using test::DateiAnlegen;
using test::Ordner;

// Entry 1110 at position 1, entry 1200 at the second block, entry 7 whose
// position line is missing.
const std::string Texte = "Kopf 1\r\nKopf 2\r\nKopf 3\r\nErste Zeile\r\nZweite \xFC"
                          "ber\r\n$\r\n"
                          "K\r\nK\r\nK\r\n$\r\nNie gelesen\r\n";

// One lookup through real files: the index asked for, the content of the list file, and the three
// result fields expected. An absent `text` differs from an empty one: absent means nothing could
// be read, empty means the entry was found and has no lines.
struct Fall {
    const char* name;
    std::string index;
    std::string liste;
    std::optional<std::string> text;
    int32_t position;
    std::optional<Meldung> meldung;
    friend void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
};

// Expected only where the index is nowhere in the list. An entry that is found but can't be read
// to its end gives no message. It must stay above `Faelle`, which copies it: the globals of this
// file are initialised from top to bottom.
const Meldung NichtGefunden{1, "Ich kann die Hilfe nicht finden !", 1, "Schade !"};

class HilfeFall : public testing::TestWithParam<Fall> {};

TEST_P(HilfeFall, Sucht) {
    const Fall& f = GetParam();
    Ordner o;
    DateiAnlegen(o / "HILFE.IDX", f.liste);
    DateiAnlegen(o / "HILFE.TXT", Texte);
    const HilfeErgebnis r = HilfeSuchen(f.index, o / "HILFE.IDX", o / "HILFE.TXT");
    EXPECT_EQ(r.text, f.text);
    EXPECT_EQ(r.position, f.position);
    EXPECT_EQ(r.meldung, f.meldung);
}

// Positions count bytes from 1, hence the + 1 on the result of `find`. The first "K\r\n" lies at
// offset 53, so entry 1200 points to 54: three lines are skipped there and "$" follows at once,
// which makes its text empty.
const std::string Liste = "1110\r\nEinleitung\r\n1\r\n1200\r\nLeer\r\n" +
                          std::to_string(Texte.find("K\r\n") + 1) + "\r\n";

const Fall Faelle[] = {
    {"ErsterEintrag", "1110", Liste, "Erste Zeile\r\nZweite über\r\n", 1, {}},
    {"LeererText", "1200", Liste, "", static_cast<int32_t>(Texte.find("K\r\n") + 1), {}},
    {"UnbekannterIndex", "4711", Liste, std::nullopt, 0, NichtGefunden},
    {"ZahlenwertDerZeile",
     "1110",
     "  1110.0 Einleitung\nx\n 1 Anfang\n",
     "Erste Zeile\r\nZweite über\r\n",
     1,
     {}},
    // The skipped line of entry 5 carries the index asked for.
    {"JedeZeileZaehlt", "1110", "5\r\n1110\r\nx\r\n1\r\n", "Erste Zeile\r\nZweite über\r\n", 1, {}},
    {"ListeEndetImEintrag", "1110", "1110\r\nEinleitung\r\n", std::nullopt, 0, {}},
    {"PositionHinterDemEnde", "1110", "1110\r\n-\r\n99999\r\n", std::nullopt, 99999, {}},
    {"OhneDollar",
     "1110",
     "1110\r\n-\r\n" + std::to_string(Texte.find("Nie") + 1) + "\r\n",
     std::nullopt,
     static_cast<int32_t>(Texte.find("Nie") + 1),
     {}},
};

// The case name becomes part of the test's name, so each must be unique and made of ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Hilfe, HilfeFall, testing::ValuesIn(Faelle),
                         [](const auto& p) { return std::string(p.param.name); });

// The files appear one after the other, so the order of the steps matters: first neither exists,
// then the list alone, then both. Either gap gives the same message, and the successful lookup at
// the end shows that an earlier failure isn't remembered.
TEST(HilfeSuchen, MissingFilesAndRepeatedLookups) {
    Ordner o;
    const Meldung fehlt{1, "Ich kann den Hilfetext nicht finden", 1, "Wird überprüft !"};
    EXPECT_EQ(HilfeSuchen("1110", o / "FEHLT.IDX", o / "HILFE.TXT").meldung, fehlt);
    DateiAnlegen(o / "HILFE.IDX", Liste);
    EXPECT_EQ(HilfeSuchen("1110", o / "HILFE.IDX", o / "FEHLT.TXT").meldung, fehlt);
    DateiAnlegen(o / "HILFE.TXT", Texte);
    EXPECT_TRUE(HilfeSuchen("1110", o / "HILFE.IDX", o / "HILFE.TXT").text);
    EXPECT_EQ(HilfeSuchen("1111", o / "HILFE.IDX", o / "HILFE.TXT").meldung, NichtGefunden);
}

TEST(HilfeEintraege, TitlesInListOrderUpToTheFirstBrokenEntry) {
    EXPECT_EQ(HilfeEintraege(Liste),
              (std::vector<Hilfeeintrag>{{1110, "Einleitung"}, {1200, "Leer"}}));
    // Latin-1 titles come out as UTF-8; a group without a position ends the list.
    EXPECT_EQ(HilfeEintraege("7\r\n\xDC"
                             "bersicht\r\n12\r\n8\r\nKaputt\r\nx\r\n9\r\nA\r\n1\r\n"),
              (std::vector<Hilfeeintrag>{{7, "Übersicht"}}));
    EXPECT_TRUE(HilfeEintraege("").empty());
    // An entry takes three lines: index, title, position. Two lines make none.
    EXPECT_TRUE(HilfeEintraege("1110\r\nnur zwei Zeilen\r\n").empty());
}

// The search's texts of all entries at once are the lookup's, entry by
// entry, also where a position line carries another entry's index.
TEST(HilfetexteLesen, SameAsOneLookupPerEntry) {
    const std::string liste = "100\r\nInhalt\r\n1\r\n"
                              "200\r\nZweiter\r\n300\r\n"
                              "300\r\nDritter\r\n1\r\n"
                              "400\r\nKaputt\r\n99999\r\n"
                              "100\r\nNoch einmal\r\n1\r\n";
    // The first block takes 25 bytes. Padding to 299 puts the "x" at position 300 counted from 1,
    // where entry 200 points.
    std::string text = "a\r\nb\r\nc\r\nErster Text\r\n$\r\n";
    text.resize(299, '-');
    text += "x\r\ny\r\nz\r\nZweiter Text\r\n$\r\n";
    const std::vector<Hilfeeintrag> eintraege = HilfeEintraege(liste);
    // The repeated index 100 and the position 99999 stay in the list, since the entries are built
    // without looking at the text.
    ASSERT_EQ(eintraege.size(), 5u);
    const std::vector<std::optional<std::string>> texte = HilfetexteLesen(liste, text, eintraege);
    ASSERT_EQ(texte.size(), eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        SCOPED_TRACE(eintraege[i].titel);
        EXPECT_EQ(texte[i], HilfeSuchenText(std::to_string(eintraege[i].index), liste, text).text);
    }
    // Index 300 is first found as the position line of entry 200; two lines
    // on stands the title "Dritter", which names no position.
    EXPECT_EQ(texte[2], std::nullopt);
    EXPECT_EQ(texte[4], std::optional<std::string>("Erster Text\r\n"));
    EXPECT_EQ(texte[1], std::optional<std::string>("Zweiter Text\r\n"));
    // Position 99999 lies past the end of the text.
    EXPECT_EQ(texte[3], std::nullopt);
}

TEST(HilfedateienFinden, InstalledBeforeBuildTree) {
    Ordner o;
    const std::string programm = o / "prefix/bin";
    std::filesystem::create_directories(programm);
    EXPECT_FALSE(HilfedateienFinden(programm));
    // The build tree: ui/main/../../share/varlo.
    std::filesystem::create_directories(o / "share/varlo");
    DateiAnlegen(o / "share/varlo/hilfeindex.txt", Liste);
    const auto baum = HilfedateienFinden(programm);
    ASSERT_TRUE(baum);
    using P = std::filesystem::path; // either separator on Windows
    EXPECT_EQ(P(baum->indexliste), P(o / "share/varlo/hilfeindex.txt"));
    EXPECT_EQ(P(baum->hilfetext), P(o / "share/varlo/hilfetext.txt"));
    // Installed: bin/../share/varlo wins.
    std::filesystem::create_directories(o / "prefix/share/varlo");
    DateiAnlegen(o / "prefix/share/varlo/hilfeindex.txt", Liste);
    EXPECT_EQ(P(HilfedateienFinden(programm)->indexliste),
              P(o / "prefix/share/varlo/hilfeindex.txt"));
    // Beside the program (the unzipped Windows folder) wins over both.
    DateiAnlegen(o / "prefix/bin/hilfeindex.txt", Liste);
    EXPECT_EQ(P(HilfedateienFinden(programm)->indexliste), P(o / "prefix/bin/hilfeindex.txt"));
}

// Leading blanks are skipped and reading stops at the first character that doesn't belong to the
// number. Without a number at the start the value is 0, so the 7 in "abc 7" doesn't count and a
// missing number looks like a written 0.
TEST(Zeilenwert, NumberAtTheStart) {
    EXPECT_EQ(Zeilenwert("  42abc"), 42);
    EXPECT_EQ(Zeilenwert("-3.5"), -3.5);
    EXPECT_EQ(Zeilenwert("abc 7"), 0);
    EXPECT_EQ(Zeilenwert(""), 0);
}

} // namespace
} // namespace varlo

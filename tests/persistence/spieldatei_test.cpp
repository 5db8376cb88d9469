// Writer layout, round trips and the atomic save of the game file.
#include "persistence/dateifehler.h"
#include "persistence/dateisystem.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "spiele.h"
#include "tests/support/spielvergleich.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <vector>

namespace varlo {
namespace {

using test::DateiAnlegen;
using test::DateiInhalt;
using test::Gespielt;
using test::Ordner;
using test::Programmstart;

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> z;
    std::size_t a = 0;
    for (std::size_t e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2)
        z.push_back(text.substr(a, e - a));
    EXPECT_EQ(a, text.size()) << "text after the last CR LF";
    return z;
}

TEST(SpielDateiText, DefaultGameLayout) {
    const std::string text = SpielDateiText(Programmstart());
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    const std::vector<std::string> z = Zeilen(text);
    // 1918 lines of the 13 sections of old, then four kind lists and two single values.
    ASSERT_EQ(z.size(), 1918u + 4 * (1 + 2 * 11) + 4);
    ASSERT_EQ(z.size(), 2014u);
    EXPECT_EQ(z[0], "Gavrin");
    EXPECT_EQ(z[1], "[VOREINSTELLUNGEN]");
    const std::vector<std::string> kopf = {"Gruppen :",
                                           " 4 ",
                                           "Besitzarten :",
                                           " 11 ",
                                           "Spieljahre :",
                                           " 10 ",
                                           "[SPIELGRUPPEN]",
                                           "Deutscher Orden",
                                           "Schwertbr\xFC"
                                           "der"};
    for (std::size_t i = 0; i < kopf.size(); ++i)
        EXPECT_EQ(z[2 + i], kopf[i]) << "line " << i + 3;
    // Names are Latin-1 in the file, and every line ends in CR LF.
    EXPECT_NE(text.find("Schlo\xDF\r\n"), std::string::npos);
    EXPECT_NE(text.find("M\xFChle\r\n"), std::string::npos);
    // [ERWERBTABELLE] starts after 1 + 7 + 5 + 12 + 9 + 4 * 23 lines.
    const std::size_t erwerb = 1 + 7 + 5 + 12 + 9 + 4 * 23;
    EXPECT_EQ(z[erwerb], "[ERWERBTABELLE]");
    EXPECT_EQ(z[erwerb + 1], "Deutscher Orden");
    EXPECT_EQ(z[erwerb + 2], "Land");
    EXPECT_EQ(z[erwerb + 3], " 0 ");
    // The label of the sum row (after 11 rows of 1 + 11 lines) is an empty line.
    EXPECT_EQ(z[erwerb + 2 + 11 * 12], "");
    // The money table ends with the last group's eleven years.
    const std::size_t neu = 1918;
    EXPECT_EQ(z[neu - 12], "Templer");
    EXPECT_EQ(z[neu - 11], " 100 ");
    // Then the parameters no earlier section holds, in the layout of [STEUERLISTE].
    const char* listen[] = {"[LANDVERBRAUCHLISTE]", "[PREISLISTE]", "[KAUFLIMITLISTE]",
                            "[ENDPREISLISTE]"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(z[neu + 23 * i], listen[i]);
        EXPECT_EQ(z[neu + 23 * i + 1], "Land");
        EXPECT_EQ(z[neu + 23 * i + 21], "Brot");
    }
    const std::vector<std::string> werte = {z[neu + 2],       z[neu + 4],       z[neu + 23 + 2],
                                            z[neu + 46 + 18], z[neu + 69 + 10], z[neu + 92],
                                            z[neu + 93],      z[neu + 94],      z[neu + 95]};
    const std::vector<std::string> soll = {
        " 0 ", " 1 ", " 30 ", " 1000 ", " 40 ", "[LAGERKAPAZITAET]", " 20 ", "[SCHULDEN]", " 0 "};
    EXPECT_EQ(werte, soll);
}

TEST(SpielDateiText, NumbersAndGroupBlocks) {
    Spiel s = Gespielt(2, 5);
    s.Vermoegen(1, 0) = -7;
    s.Startkapital(2) = 32767;
    const std::vector<std::string> z = Zeilen(SpielDateiText(s));
    // [SPIELGRUPPEN] and [STARTKAPITAL] hold the two groups only.
    const std::vector<std::string> anfang = {"Gavrin",
                                             "[VOREINSTELLUNGEN]",
                                             "Gruppen :",
                                             " 2 ",
                                             "Besitzarten :",
                                             " 11 ",
                                             "Spieljahre :",
                                             " 5 ",
                                             "[SPIELGRUPPEN]",
                                             "Deutscher Orden",
                                             "Schwertbr\xFC"
                                             "der",
                                             "[BESITZNAMEN]"};
    for (std::size_t i = 0; i < anfang.size(); ++i)
        EXPECT_EQ(z[i], anfang[i]);
    const std::size_t start = anfang.size() + 11;
    EXPECT_EQ(z[start], "[STARTKAPITAL]");
    EXPECT_EQ(z[start + 1], "-7 ");
    EXPECT_EQ(z[start + 4], " 32767 ");
    EXPECT_EQ(z[start + 5], "[IMMOBILIENLISTE]");
    // Each table section still holds four group blocks; groups 3 and 4 are empty.
    const std::size_t block = 1 + 12 * (1 + 6);
    std::size_t erwerb = 0;
    while (z[erwerb] != "[ERWERBTABELLE]")
        ++erwerb;
    EXPECT_EQ(z[erwerb + 1 + 2 * block], "");
    EXPECT_EQ(z[erwerb + 1 + 3 * block], "");
    EXPECT_EQ(z[erwerb + 1 + 3 * block + 1], "Land");
    EXPECT_EQ(z[erwerb + 1 + 3 * block + 2], " 0 ");
    EXPECT_EQ(z[erwerb + 1 + 4 * block], "[BESITZTABELLE]");
    EXPECT_EQ(z.size(), 1 + 7 + 3 + 12 + 5 + 4 * 23 + 3 * (1 + 4 * block) + 1 + 4 * 7 + 4 * 23 + 4);
}

TEST(SpielDateiText, ProgressSteps) {
    Spiel s = Programmstart();
    int schreiben = 0, lesen = 0;
    const std::string text = SpielDateiText(s, [&](int n) { schreiben += n; });
    const LeseErgebnis r = SpielDateiLesenText(s, text, [&](int n) { lesen += n; });
    EXPECT_TRUE(r.vollstaendig());
    EXPECT_EQ(schreiben, 9);
    EXPECT_EQ(lesen, 8);
}

struct Rundreise {
    const char* name;
    int gruppen, jahre;
    bool frisch; // reopened in a fresh program rather than in the run that saved it
    friend void PrintTo(const Rundreise& r, std::ostream* os) { *os << r.name; }
};

class SpielDateiRundreise : public testing::TestWithParam<Rundreise> {};

TEST_P(SpielDateiRundreise, ByteForByte) {
    const Rundreise& f = GetParam();
    const Spiel gespeichert = f.gruppen == 0 ? Programmstart() : Gespielt(f.gruppen, f.jahre);
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    ASSERT_EQ(SpielDateiSchreiben(gespeichert, pfad), 0);
    const std::string bytes = DateiInhalt(pfad);

    // In the same run the game was changed after saving; in a fresh run the
    // program starts with its defaults (10 years, 4 groups).
    Spiel s = f.frisch ? Programmstart() : Gespielt(f.gruppen == 0 ? 4 : f.gruppen, 7);
    const LeseErgebnis r = SpielDateiLesen(s, pfad);
    ASSERT_TRUE(r.vollstaendig()) << r.code;
    ASSERT_TRUE(NachDemLesen(s).ok);
    for (int g = 1; g <= s.AnzGruppen; ++g)
        for (int y = 0; y <= s.endjahr(); ++y)
            EXPECT_EQ(s.Vermoegen(g, y), gespeichert.Vermoegen(g, y)) << g << "/" << y;
    ASSERT_EQ(SpielDateiSchreiben(s, pfad), 0);
    EXPECT_TRUE(DateiInhalt(pfad) == bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Spiele, SpielDateiRundreise,
    testing::Values(Rundreise{"Standard", 0, 10, true},
                    Rundreise{"Standard_gleicherLauf", 0, 10, false},
                    Rundreise{"ZweiGruppenFuenfJahre", 2, 5, true},
                    Rundreise{"ZweiGruppenFuenfJahre_gleicherLauf", 2, 5, false},
                    Rundreise{"VierGruppenZwanzigJahre", 4, 20, true},
                    Rundreise{"VierGruppenZwanzigJahre_gleicherLauf", 4, 20, false},
                    Rundreise{"EineGruppeZwanzigJahre", 1, 20, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SpielDateiRundreise, BiggerGameIntoSmallerTablesGrowsThem) {
    // A 4-group 20-year game opened after a new 2-group 5-year game.
    const Spiel gross = Gespielt(4, 20);
    Spiel s = Gespielt(2, 5);
    s.Erwerb(2, 3, 4) = 9; // a value the file overwrites
    const std::string text = SpielDateiText(gross);
    ASSERT_TRUE(SpielDateiLesenText(s, text).vollstaendig());
    EXPECT_EQ(s.AnzGruppen, 4);
    EXPECT_EQ(s.AnzJahre, 20);
    EXPECT_TRUE(s.Erwerb == gross.Erwerb);
    ASSERT_TRUE(NachDemLesen(s).ok);
    EXPECT_TRUE(s.Besitz == gross.Besitz);
    EXPECT_TRUE(s.Vermoegen == gross.Vermoegen);
    EXPECT_TRUE(SpielDateiText(s) == text);
}

TEST(SpielDateiRundreise, NamesReadBackAsWritten) {
    struct Fall {
        const char* name;
        const char* zeile; // the line written, or null where only the round trip counts
        const char* gelesen;
    };
    const Fall faelle[] = {
        {"Müller, Söhne", "\"M\xFCller, S\xF6hne\"", "Müller, Söhne"},
        {" Dom ", "\" Dom \"", " Dom "},
        {"\tDom", "\"\tDom\"", "\tDom"},
        {"Dom\t", "\"Dom\t\"", "Dom\t"},
        {"  ", "\"  \"", "  "},
        {"Dom", "Dom", "Dom"},
        {"Zeile\r\nzwei", "Zeile  zwei", "Zeile  zwei"},
        {"", nullptr, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spiel s = Programmstart();
        s.Gruppenname(2) = f.name;
        s.Besitzname(3) = f.name;
        const std::string text = SpielDateiText(s);
        if (f.zeile) {
            EXPECT_NE(text.find(std::string("\r\n") + f.zeile + "\r\n"), std::string::npos);
        }
        Spiel t = Programmstart();
        ASSERT_TRUE(SpielDateiLesenText(t, text).vollstaendig());
        EXPECT_EQ(t.Gruppenname(2), f.gelesen);
        EXPECT_EQ(t.Besitzname(3), f.gelesen);
        EXPECT_EQ(t.Steuer, s.Steuer);
    }
}

// The note is the last section, one item, and only there when it is not empty.
TEST(SpielDateiRundreise, NoteIsTheLastSectionWhenThereIsOne) {
    Spiel s = Programmstart();
    EXPECT_EQ(SpielDateiText(s).find("[BEMERKUNG]"), std::string::npos);
    for (const std::string note : {"Ärger um Korn", " Runde 2, Streit", "a,b,c"}) {
        SCOPED_TRACE(note);
        s.Bemerkung = note;
        const std::vector<std::string> z = Zeilen(SpielDateiText(s));
        ASSERT_EQ(z.size(), 2016u);
        EXPECT_EQ(z[2014], "[BEMERKUNG]");
        Spiel t = Programmstart();
        ASSERT_TRUE(SpielDateiLesenText(t, SpielDateiText(s)).vollstaendig());
        EXPECT_EQ(t.Bemerkung, note);
        EXPECT_TRUE(t.Vermoegen == s.Vermoegen);
    }
    s.Bemerkung = "Ärger";
    EXPECT_NE(SpielDateiText(s).find("[BEMERKUNG]\r\n\xC4rger\r\n"), std::string::npos);
}

// A game whose every parameter differs from the program's start values.
Spiel AlleVorgabenGeaendert() {
    // As large as the program-start game grows when it reads it.
    Spiel s = Gespielt(4, 20);
    for (int k = 1; k <= s.AnzArten; ++k) {
        s.Landverbrauch(k) = static_cast<int16_t>(k % 3);
        s.Preis(k) = static_cast<int16_t>(5 * k + 1);
        s.Kauflimit(k) = static_cast<int16_t>(40 + k);
        s.Endpreis(k) = static_cast<int16_t>(7 * k);
        s.Anfangsbesitz(k) = static_cast<int16_t>(k == ArtLand ? 30 : k % 2);
        s.Steuersatz(k) = static_cast<int16_t>(k + 2);
        s.Produktionssatz(k) = static_cast<int16_t>(k % 4);
        s.Bedarfssatz(k) = static_cast<int16_t>(k % 2);
        s.Besitzname(k) = "Art " + std::to_string(k);
    }
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        s.Gruppenname(g) = "Gruppe " + std::to_string(g);
        s.Startkapital(g) = s.Vermoegen(g, 0) = static_cast<int16_t>(300 + g);
    }
    s.Lagerkapazitaet = 35;
    s.SchuldenErlaubt = 1;
    s.AktJahr = 4;
    EXPECT_TRUE(NachDemLesen(s).ok);
    return s;
}

// Everything a leader enters comes back in a fresh program, and with it every
// figure of the recompute.
TEST(SpielDateiRundreise, EveryParameterInAFreshProgram) {
    const Spiel gespeichert = AlleVorgabenGeaendert();
    Spiel s = Programmstart();
    ASSERT_TRUE(SpielDateiLesenText(s, SpielDateiText(gespeichert)).vollstaendig());
    s.AktJahr = gespeichert.AktJahr;
    ASSERT_TRUE(NachDemLesen(s).ok);
    s.MaxEndvermoegen = gespeichert.MaxEndvermoegen;
    s.Diagrammwert = gespeichert.Diagrammwert;
    EXPECT_EQ(test::Unterschied(s, gespeichert), "");
}

// The text of a file as written before the last six sections existed.
std::string AlteForm(const std::string& text) {
    return text.substr(0, text.find("[LANDVERBRAUCHLISTE]"));
}

TEST(SpielDateiRundreise, OldFilesReadAsBefore) {
    const Spiel gespielt = AlleVorgabenGeaendert();
    const std::string alt = AlteForm(SpielDateiText(gespielt));
    ASSERT_EQ(Zeilen(alt).size(),
              1 + 7 + 5 + 12 + 9 + 4 * 23 + 3 * (1 + 4 * (1 + 12 * 22)) + 1 + 4 * 22);
    // The values the file does not hold keep what the program had.
    Spiel s = Programmstart();
    int schritte = 0;
    ASSERT_TRUE(SpielDateiLesenText(s, alt, [&](int n) { schritte += n; }).vollstaendig());
    EXPECT_EQ(schritte, 8);
    const Spiel start = Programmstart();
    EXPECT_EQ(s.Erwerb, gespielt.Erwerb);
    EXPECT_EQ(s.Steuersatz, gespielt.Steuersatz);
    EXPECT_EQ(s.Landverbrauch, start.Landverbrauch);
    EXPECT_EQ(s.Preis, start.Preis);
    EXPECT_EQ(s.Kauflimit, start.Kauflimit);
    EXPECT_EQ(s.Endpreis, start.Endpreis);
    EXPECT_EQ(s.Lagerkapazitaet, start.Lagerkapazitaet);
    EXPECT_EQ(s.SchuldenErlaubt, start.SchuldenErlaubt);
}

// A reader that knows only the sections of old skips the new ones item by
// item: with their headers unknown, the file reads like the old one.
TEST(SpielDateiRundreise, OldReadersSkipTheNewSections) {
    const std::string text = SpielDateiText(AlleVorgabenGeaendert());
    std::string unbekannt = text;
    for (const char* kopf : {"[LANDVERBRAUCHLISTE]", "[PREISLISTE]", "[KAUFLIMITLISTE]",
                             "[ENDPREISLISTE]", "[LAGERKAPAZITAET]", "[SCHULDEN]"})
        unbekannt.at(unbekannt.find(kopf)) = '(';
    Spiel alt = Programmstart(), neu = Programmstart();
    ASSERT_TRUE(SpielDateiLesenText(alt, AlteForm(text)).vollstaendig());
    ASSERT_TRUE(SpielDateiLesenText(neu, unbekannt).vollstaendig());
    EXPECT_EQ(test::Unterschied(neu, alt), "");
    // No line of the new sections but their headers reads as a header.
    for (const std::string& z : Zeilen(text.substr(AlteForm(text).size())))
        if (z.find('[') != std::string::npos) {
            EXPECT_TRUE(z == "[LANDVERBRAUCHLISTE]" || z == "[PREISLISTE]" ||
                        z == "[KAUFLIMITLISTE]" || z == "[ENDPREISLISTE]" ||
                        z == "[LAGERKAPAZITAET]" || z == "[SCHULDEN]")
                << z;
        }
}

// The new headers in any letter case and order, debts as any number.
TEST(SpielDateiRundreise, NewSectionsInAnyCaseAndOrder) {
    const Spiel start = Programmstart();
    const std::string text =
        AlteForm(SpielDateiText(start)) +
        " [schulden] \r\n 7 \r\n[Lagerkapazitaet]\r\n 55 \r\n[endpreisliste]\r\n" + [] {
            std::string t;
            for (int k = 1; k <= 11; ++k)
                t += "Art\r\n " + std::to_string(100 + k) + " \r\n";
            return t;
        }();
    Spiel s = start;
    ASSERT_TRUE(SpielDateiLesenText(s, text).vollstaendig());
    EXPECT_EQ(s.SchuldenErlaubt, 1);
    EXPECT_EQ(s.Lagerkapazitaet, 55);
    EXPECT_EQ(s.Endpreis(11), 111);
    EXPECT_EQ(s.Besitzname(3), "Art");
    EXPECT_EQ(s.Preis, start.Preis);
}

// A file read to its end still says what it lost: a section of its form
// missing, or a section with items left over (later values shifted).
TEST(SpielDateiLesen, SaysWhichSectionIsMissingOrOverfull) {
    const std::string ganz = SpielDateiText(Gespielt(2, 5));
    const auto ohne = [&](const std::string& kopf) {
        // The section from its header to the next header.
        const std::size_t a = ganz.find(kopf + "\r\n");
        const std::size_t e = ganz.find("\r\n[", a + 1);
        return ganz.substr(0, a) + ganz.substr(e + 2);
    };
    const auto mitKomma = [&] {
        std::string t = ganz;
        const std::string latin1 = "\r\nSchwertbr\xFC"
                                   "der\r\n";
        t.replace(t.find(latin1), latin1.size(),
                  "\r\nSchwert,br\xFC"
                  "der\r\n");
        return t;
    };
    struct Fall {
        const char* name;
        std::string text;
        std::vector<std::string> luecken;
    };
    const Fall faelle[] = {
        {"whole", ganz, {}},
        {"old form", AlteForm(ganz), {}},
        {"marker alone", "Gavrin\r\n", {}},
        {"empty lines at the end", ganz + "\r\n \r\n\r\n", {}},
        {"unknown section at the end", ganz + "[ANHANG-TEXTE]\r\nwas auch immer\r\n", {}},
        {"purchases missing",
         ohne("[ERWERBTABELLE]"),
         {"Abschnitt [ERWERBTABELLE] fehlt – die Datei ist unvollständig"}},
        {"start capital missing",
         ohne("[STARTKAPITAL]"),
         {"Abschnitt [STARTKAPITAL] fehlt – die Datei ist unvollständig"}},
        {"land use missing from the new form",
         ohne("[LANDVERBRAUCHLISTE]"),
         {"Abschnitt [LANDVERBRAUCHLISTE] fehlt – die Datei ist unvollständig"}},
        {"a name with a comma",
         mitKomma(),
         {"Abschnitt [SPIELGRUPPEN] hat Einträge zu viel – Werte darin sind verschoben"}},
        {"items after the last section",
         ganz + " 5 \r\n",
         {"Abschnitt [SCHULDEN] hat Einträge zu viel – Werte darin sind verschoben"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Spiel s = Programmstart();
        const LeseErgebnis r = SpielDateiLesenText(s, f.text);
        EXPECT_TRUE(r.vollstaendig()) << r.code;
        EXPECT_EQ(r.luecken, f.luecken);
        if (f.luecken.empty()) {
            EXPECT_FALSE(r.meldung);
        } else {
            ASSERT_TRUE(r.meldung);
            EXPECT_EQ(r.meldung->text, f.luecken.front());
        }
    }
}

// ---------------------------------------------------------------- saving

TEST(SpielDateiSchreiben, MissingFolderLeavesNothing) {
    Ordner o;
    EXPECT_EQ(SpielDateiSchreiben(Programmstart(), o / "fehlt/SPIEL.GVN"), Fehlercode::PfadFehlt);
    EXPECT_FALSE(std::filesystem::exists(o / "fehlt"));
}

TEST(SpielDateiSchreiben, DeviceIsRefusedAndKept) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(SpielDateiSchreiben(Programmstart(), "/dev/full"), Fehlercode::Zugriffsfehler);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(SpielDateiSchreiben, FailedWriteKeepsTheOldFile) {
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alter Inhalt");
    // A file size limit lets the write fail half-way, as a full disk does.
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    // What the programs do at their start: the limit is an error, not a signal.
    DateigrenzeAlsFehler();
    rlimit klein = alt;
    klein.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
    const int code = SpielDateiSchreiben(Programmstart(), pfad);
    setrlimit(RLIMIT_FSIZE, &alt);
    EXPECT_EQ(code, Fehlercode::PlatteVoll);
    EXPECT_EQ(DateiInhalt(pfad), "alter Inhalt");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(o.pfad),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SpielDateiSchreiben, ReplacesFileAndKeepsItsRights) {
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alt");
    std::filesystem::permissions(pfad, std::filesystem::perms(0640));
    ASSERT_EQ(SpielDateiSchreiben(Programmstart(), pfad), 0);
    EXPECT_EQ(DateiInhalt(pfad), SpielDateiText(Programmstart()));
    EXPECT_EQ(std::filesystem::status(pfad).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(SpielDateiSchreiben(Programmstart(), o.pfad.string()), Fehlercode::Zugriffsfehler);
}

} // namespace
} // namespace varlo

// varlo-cli as a user runs it: arguments, standard output, errors, exit status.
#include "model/kauf.h"
#include "persistence/arbeitsmappe.h"
#include "persistence/dateisystem.h"
#include "persistence/oeffnen.h"
#include "persistence/protokollcsv.h"
#include "persistence/spieldatei.h"
#include "persistence/spiele.h"
#include "persistence/spielvergleich.h"
#include "tests/support/niemand.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <functional>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varlo {
namespace {

using test::DateiAnlegen;
using test::DateiInhalt;
using test::Ordner;
namespace fs = std::filesystem;

struct Lauf {
    int status = -1;
    std::string aus, fehler;
};

std::string Alles(int fd) {
    std::string s;
    char puffer[65536];
    for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) > 0;)
        s.append(puffer, static_cast<std::size_t>(n));
    ::close(fd);
    return s;
}

// Starts the binary with an argument list (no shell) and collects its output.
// `vorher` runs in the child before the binary starts (limits, another user);
// a run as another user needs a copy of the binary that user can reach
// (test::Programmkopie).
// A run that ends by a signal has status 1000 + the signal; one that hangs is
// ended after 20 s.
Lauf Starten(std::vector<std::string> args, const std::function<void()>& vorher = {},
             const std::string& programm = VARLO_CLI) {
    args.insert(args.begin(), programm);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int aus[2], fehler[2];
    if (::pipe(aus) != 0 || ::pipe(fehler) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(aus[1], 1);
        ::dup2(fehler[1], 2);
        ::close(aus[0]);
        ::close(fehler[0]);
        // Whatever the test process does with signals, the program starts
        // with the system's defaults.
        ::signal(SIGXFSZ, SIG_DFL);
        ::alarm(20);
        if (vorher) vorher();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(aus[1]);
    ::close(fehler[1]);
    Lauf l;
    // stderr stays small; read stdout first, then stderr.
    l.aus = Alles(aus[0]);
    l.fehler = Alles(fehler[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    l.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 1000 + WTERMSIG(st) : -1;
    return l;
}

std::vector<std::string> Zeilen(const std::string& t) {
    std::vector<std::string> z;
    std::istringstream in(t);
    for (std::string zeile; std::getline(in, zeile);)
        z.push_back(zeile);
    return z;
}

TEST(VarloCli, NeuWritesTheProgramStartGame) {
    Ordner o;
    const Lauf l = Starten({"neu", o / "NEU.GVN"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_TRUE(DateiInhalt(o / "NEU.GVN") == SpielDateiText(Programmstartspiel()));
}

TEST(VarloCli, ExportRowsInOrder) {
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "ZWEI.GVN"), 0);
    const Lauf l = Starten({"export", o / "ZWEI.GVN"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    const std::vector<std::string> z = Zeilen(l.aus);
    // 7 tables of 2 groups x 12 rows x 7 years, 6 of 2 x 7, 2 end values.
    ASSERT_EQ(z.size(), 1u + 7 * 2 * 12 * 7 + 6 * 2 * 7 + 2);
    EXPECT_EQ(z[0], "tabelle;gruppe;art;jahr;wert");
    EXPECT_EQ(z[1], "Erwerb;1;1;0;0");
    EXPECT_EQ(z[2], "Erwerb;1;1;1;2");
    EXPECT_EQ(z[1 + 12 * 7], "Erwerb;2;1;0;0");
    EXPECT_EQ(z[1 + 2 * 12 * 7], "Besitz;1;1;0;6");
    const Spiel g = test::Gespielt(2, 5);
    const std::size_t verm = 1 + 7 * 2 * 12 * 7;
    EXPECT_EQ(z[verm], "Vermoegen;1;;0;100");
    EXPECT_EQ(z[verm + 7 + 3], "Vermoegen;2;;3;" + std::to_string(g.Vermoegen(2, 3)));
    EXPECT_EQ(z[verm + 14], "KornZuviel;1;;0;0");
    EXPECT_EQ(z[z.size() - 1], "Endwert;2;;;" + std::to_string(g.Endwert(2)));
}

TEST(VarloCli, ExportOfTheDefaultGameAndTheShownYear) {
    Ordner o;
    ASSERT_EQ(Starten({"neu", o / "NEU.GVN"}).status, 0);
    const Lauf l = Starten({"export", o / "NEU.GVN", "--jahr", "3"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(l.aus.find("\nVermoegen;1;;10;640\n"), std::string::npos);
    EXPECT_NE(l.aus.find("\nBesitz;2;5;3;4\n"), std::string::npos);
    EXPECT_EQ(Zeilen(l.aus).size(), 1u + 7 * 4 * 12 * 12 + 6 * 4 * 12 + 4);

    for (const char* jahr : {"11", "0", "x", "3a"}) {
        const Lauf f = Starten({"export", o / "NEU.GVN", "--jahr", jahr});
        EXPECT_EQ(f.status, 3) << jahr;
        EXPECT_EQ(f.aus, "");
        EXPECT_NE(f.fehler.find("Spieljahr"), std::string::npos) << f.fehler;
    }
}

// The workbook of the file as the library writes it, and nothing on the
// standard output; the CSV of the same file is left as it was.
// The members of a zip file as its central directory lists them: name,
// uncompressed size and CRC-32. Empty when it is no zip file.
std::map<std::string, std::pair<uint32_t, uint32_t>> ZipInhalt(const std::string& z) {
    const auto zahl = [&z](std::size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(z[at + static_cast<std::size_t>(i)]);
        return v;
    };
    std::map<std::string, std::pair<uint32_t, uint32_t>> m;
    const std::size_t ende = z.rfind(std::string("PK\x05\x06", 4));
    if (ende == std::string::npos || ende + 22 > z.size()) return m;
    std::size_t at = zahl(ende + 16, 4);
    for (uint32_t n = zahl(ende + 10, 2); n > 0; --n) {
        if (at + 46 > z.size() || zahl(at, 4) != 0x02014b50) return {};
        const std::size_t name = zahl(at + 28, 2);
        m[z.substr(at + 46, name)] = {zahl(at + 24, 4), zahl(at + 16, 4)};
        at += 46 + name + zahl(at + 30, 2) + zahl(at + 32, 2);
    }
    return m;
}

TEST(VarloCli, ExportIntoAWorkbook) {
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "ZWEI.GVN"), 0);
    const Lauf l = Starten({"export", "--xlsx", o / "ZWEI.GVN", o / "ZWEI.xlsx", "--jahr", "2"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus, "");
    Spiel s = Programmstartspiel();
    s.AktJahr = 2;
    ASSERT_EQ(SpielDateiLesen(s, o / "ZWEI.GVN").code, 0);
    ASSERT_TRUE(NachDemLesen(s));
    ASSERT_EQ(ArbeitsmappeSchreiben(s, o / "EBENSO.xlsx"), 0);
    const std::string mappe = DateiInhalt(o / "ZWEI.xlsx");
    EXPECT_EQ(mappe.substr(0, 2), "PK");
    // The same members with the same bytes; only the time of writing in the
    // document's properties may differ (the same size).
    auto eins = ZipInhalt(mappe), zwei = ZipInhalt(DateiInhalt(o / "EBENSO.xlsx"));
    ASSERT_GT(eins.size(), 5u);
    ASSERT_TRUE(eins.count("docProps/core.xml") && zwei.count("docProps/core.xml"));
    eins["docProps/core.xml"].second = zwei["docProps/core.xml"].second = 0;
    EXPECT_EQ(eins, zwei);

    for (const std::vector<std::string>& falsch :
         {std::vector<std::string>{"export", "--xlsx", o / "ZWEI.GVN"},
          {"export", "--xlsx", o / "ZWEI.GVN", o / "a.xlsx", o / "b.xlsx"}}) {
        const Lauf f = Starten(falsch);
        EXPECT_EQ(f.status, 3);
        EXPECT_NE(f.fehler.find("Arbeitsmappe"), std::string::npos) << f.fehler;
    }
    const Lauf fehlt = Starten({"export", "--xlsx", o / "ZWEI.GVN", o / "fehlt/ZWEI.xlsx"});
    EXPECT_EQ(fehlt.status, 4);
    EXPECT_NE(fehlt.fehler.find("(Fehler 76)"), std::string::npos) << fehlt.fehler;
}

// The ranking of several files; an unreadable one is named on the error
// output and makes the status 2, the others are ranked all the same.
TEST(VarloCli, RanglisteOfSeveralGames) {
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "A.GVN"), 0);
    ASSERT_EQ(Starten({"neu", o / "B.GVN"}).status, 0);
    const std::string ganz = DateiInhalt(o / "A.GVN");
    DateiAnlegen(o / "C.GVN", ganz.substr(0, ganz.size() / 2));
    const Lauf gut = Starten({"rangliste", o / "A.GVN", o / "B.GVN"});
    EXPECT_EQ(gut.status, 0) << gut.fehler;
    EXPECT_EQ(gut.fehler, "");
    EXPECT_EQ(gut.aus, VergleichCsv(SpieleVergleichen({o / "A.GVN", o / "B.GVN"})));
    EXPECT_EQ(Zeilen(gut.aus).size(), 1u + 2 + 4);
    EXPECT_EQ(Zeilen(gut.aus)[0], "datei;gruppe;endvermoegen;platz;anteil");

    const Lauf l = Starten({"rangliste", o / "A.GVN", o / "C.GVN", o / "B.GVN"});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, gut.aus);
    EXPECT_EQ(l.fehler.rfind(o / "C.GVN" + ": ", 0), 0u) << l.fehler;
    EXPECT_NE(l.fehler.find("gelesen bis Zeile"), std::string::npos) << l.fehler;
    EXPECT_EQ(DateiInhalt(o / "C.GVN"), ganz.substr(0, ganz.size() / 2));

    const Lauf leer = Starten({"rangliste"});
    EXPECT_EQ(leer.status, 3);
    EXPECT_NE(leer.fehler.find("rangliste braucht"), std::string::npos);
}

TEST(VarloCli, ConvertIsByteExact) {
    Ordner o;
    const std::string text = SpielDateiText(test::Gespielt(4, 20));
    DateiAnlegen(o / "GROSS.GVN", text);
    const Lauf l = Starten({"convert", o / "GROSS.GVN", o / "KOPIE.GVN"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_TRUE(DateiInhalt(o / "KOPIE.GVN") == text);
    EXPECT_FALSE(std::filesystem::exists(o / "GROSS.BAK"));

    // Every parameter goes through, also those the program starts with otherwise.
    Spiel vorgaben = test::Gespielt(4, 20);
    for (int k = 1; k <= vorgaben.AnzArten; ++k) {
        vorgaben.Landverbrauch(k) = static_cast<int16_t>(k % 3);
        vorgaben.Preis(k) = static_cast<int16_t>(k + 1);
        vorgaben.Kauflimit(k) = static_cast<int16_t>(50 + k);
        vorgaben.Endpreis(k) = static_cast<int16_t>(9 * k);
    }
    vorgaben.Lagerkapazitaet = 33;
    vorgaben.SchuldenErlaubt = 1;
    ASSERT_TRUE(NachDemLesen(vorgaben).ok);
    const std::string mitVorgaben = SpielDateiText(vorgaben);
    DateiAnlegen(o / "VORGABEN.GVN", mitVorgaben);
    ASSERT_EQ(Starten({"convert", o / "VORGABEN.GVN", o / "KOPIE.GVN"}).status, 0);
    EXPECT_TRUE(DateiInhalt(o / "KOPIE.GVN") == mitVorgaben);

    const Lauf f = Starten({"convert", o / "GROSS.GVN", o / "fehlt/KOPIE.GVN"});
    EXPECT_EQ(f.status, 4);
    EXPECT_NE(f.fehler.find("Diesen Pfad kenne ich nicht !"), std::string::npos) << f.fehler;
}

// The record goes through convert byte for byte and out as CSV, oldest first.
TEST(VarloCli, ProtokollAndConvertCarryTheRecord) {
    Ordner o;
    Spiel s = test::Gespielt(4, 10);
    s.Gruppenname(2) = "Schwert; Brüder";
    Spielprotokoll p;
    p.Anfuegen({"25.12.2026 13:12:43", "00:05:00", 2, 3, "2 Haus gekauft", ""});
    p.Anfuegen({"25.12.2026 13:14:00", "", 0, 0, "Vorgaben: Kaufpreis Land 30 -> 50", ""});
    p.Anfuegen(
        {"25.12.2026 13:15:00", "00:07:10", 2, 3, "Rückgängig: Kauf", "verzählt, sagt Anna"});
    const std::string text = SpielDateiText(s, p);
    DateiAnlegen(o / "MIT.GVN", text);
    ASSERT_EQ(Starten({"convert", o / "MIT.GVN", o / "KOPIE.GVN"}).status, 0);
    EXPECT_TRUE(DateiInhalt(o / "KOPIE.GVN") == text);

    const Lauf l = Starten({"protokoll", o / "KOPIE.GVN"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus,
              std::string(ProtokollCsvKopf) +
                  "1;25.12.2026 13:12:43;00:05:00;2;\"Schwert; Brüder\";1503;2 Haus "
                  "gekauft;;Text;0;;;;;\n"
                  "2;25.12.2026 13:14:00;;;;;Vorgaben: Kaufpreis Land 30 -> 50;;Text;0;;;;;\n"
                  "3;25.12.2026 13:15:00;00:07:10;2;\"Schwert; Brüder\";1503;Rückgängig: "
                  "Kauf;verzählt, sagt Anna;Text;0;;;;;\n");

    // An old file has an empty record; a damaged one is told and not passed on.
    DateiAnlegen(o / "ALT.GVN", SpielDateiText(s));
    const Lauf alt = Starten({"protokoll", o / "ALT.GVN"});
    EXPECT_EQ(alt.status, 0);
    EXPECT_EQ(alt.aus, std::string(ProtokollCsvKopf));
    std::string kaputt = text;
    kaputt.replace(kaputt.find(" 3 \r\n\xC4ltere"), 3, " 7 ");
    DateiAnlegen(o / "KAPUTT.GVN", kaputt);
    const Lauf k = Starten({"protokoll", o / "KAPUTT.GVN"});
    EXPECT_EQ(k.status, 5);
    EXPECT_NE(k.fehler.find("[PROTOKOLL]"), std::string::npos) << k.fehler;
    EXPECT_EQ(Zeilen(k.aus).size(), 4u);
    EXPECT_EQ(Starten({"convert", o / "KAPUTT.GVN", o / "AUS.GVN"}).status, 5);
    EXPECT_FALSE(fs::exists(o / "AUS.GVN"));
}

// A game played unit by unit, each unit an entry with its values, as the
// running program records it: `n` units, bought and given back in turn over
// groups, kinds and years.
struct Gespieltes {
    Spiel spiel = Programmstartspiel();
    Spielprotokoll protokoll;
};
Gespieltes Einzeln(std::size_t n) {
    Gespieltes g;
    constexpr int Arten[] = {1, 5, 6, 8};
    for (std::size_t i = 0; g.protokoll.anzahl() + g.protokoll.weggelassen() < n; ++i) {
        const Spiel vorher = g.spiel;
        const int gruppe = static_cast<int>(i % 4) + 1, art = Arten[(i / 4) % 4],
                  jahr = static_cast<int>((i / 16) % 10) + 1;
        g.spiel.AktJahr = static_cast<int16_t>(jahr);
        const bool zurueck = (i / 160) % 2 == 1;
        const Kauflauf l = EinheitenKaufen(g.spiel, gruppe, art, jahr, zurueck ? -1 : 1);
        if (l.erledigt == 0) {
            g.spiel = vorher;
            continue;
        }
        Protokolleintrag e{"25.12.2026 13:12:43",
                           "",
                           static_cast<int16_t>(gruppe),
                           static_cast<int16_t>(jahr),
                           zurueck ? "1 zurück" : "1 gekauft",
                           ""};
        e.Art = zurueck ? Eintragsart::Rueckgabe : Eintragsart::Kauf;
        e.Werte = WerteVergleichen(vorher, g.spiel, false);
        g.protokoll.Anfuegen(std::move(e), &vorher);
    }
    return g;
}

TEST(VarloCli, PruefenReplaysTheRecord) {
    Ordner o;
    const Gespieltes g = Einzeln(300);
    const std::string text = SpielDateiText(g.spiel, g.protokoll);
    DateiAnlegen(o / "SPIEL.GVN", text);
    const Lauf gut = Starten({"pruefen", o / "SPIEL.GVN"});
    EXPECT_EQ(gut.status, 0) << gut.fehler;
    EXPECT_EQ(gut.aus, "stimmt\n");

    // A value of a table changed by hand: the entry and the cell are named.
    struct Fall {
        const char* name;
        std::string kopf;
        int zeile; // the year whose number line is changed
        const char* ort;
    } faelle[] = {
        {"holdings", "[BESITZTABELLE]", 3, "Besitz (Gruppe 1, Art 1, 1503)"},
        {"wealth", "[VERMOEGENSTABELLE]", 4, "Vermoegen (Gruppe 1, 1504)"},
        {"purchases", "[ERWERBTABELLE]", 2, "Erwerb (Gruppe 1, Art 1, 1502)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string t = text;
        std::size_t p = t.find(f.kopf + "\r\n");
        ASSERT_NE(p, std::string::npos);
        // Past the header, the group's name and the kind's name.
        p = t.find("\r\n", p) + 2;
        p = t.find("\r\n", p) + 2;
        if (f.kopf != "[VERMOEGENSTABELLE]") p = t.find("\r\n", p) + 2;
        for (int i = 1; i < f.zeile; ++i)
            p = t.find("\r\n", p) + 2;
        const std::size_t e = t.find("\r\n", p);
        const int alt = std::stoi(t.substr(p, e - p));
        t.replace(p, e - p, " " + std::to_string(alt + 7) + " ");
        DateiAnlegen(o / "HAND.GVN", t);
        const Lauf l = Starten({"pruefen", o / "HAND.GVN"});
        EXPECT_EQ(l.status, 5) << l.fehler;
        EXPECT_NE(l.aus.find("stimmt nicht ab Eintrag "), std::string::npos) << l.aus;
        EXPECT_NE(l.aus.find(std::string(f.ort) + ": Datei " + std::to_string(alt + 7) +
                             ", Protokoll " + std::to_string(alt)),
                  std::string::npos)
            << l.aus;
    }

    // Cut just before its record: a cut file, not a game without a record.
    const std::size_t vor = text.find("[PROTOKOLL]\r\n");
    DateiAnlegen(o / "CUT.GVN", text.substr(0, vor));
    const Lauf cut = Starten({"pruefen", o / "CUT.GVN"});
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.fehler.find("Dateilänge nicht korrekt"), std::string::npos) << cut.fehler;
    // An older file's record carries no values: nothing to replay.
    Spielprotokoll alt;
    alt.Anfuegen({"25.12.2026 13:12:43", "", 1, 1, "2 Haus gekauft", ""});
    DateiAnlegen(o / "ALT.GVN", SpielDateiText(g.spiel, alt));
    const Lauf a = Starten({"pruefen", o / "ALT.GVN"});
    EXPECT_EQ(a.status, 2);
    EXPECT_NE(a.fehler.find("keinen Anfangsstand"), std::string::npos) << a.fehler;
    EXPECT_EQ(Starten({"pruefen", o / "FEHLT.GVN"}).status, 2);
}

// A game the recompute cannot hold: its record still prints whole, with a
// warning and status 0; export still says the game does not compute.
TEST(VarloCli, ProtokollOfAGameThatOverflows) {
    Ordner o;
    Spiel s = test::Gespielt(4, 10);
    s.Preis(5) = 30000;
    s.Erwerb(1, 5, 2) = 20;
    Spielprotokoll p;
    p.Anfuegen({"25.12.2026 13:12:43", "", 1, 2, "20 Haus gekauft", ""});
    DateiAnlegen(o / "UEBER.GVN", SpielDateiText(s, p));
    const Lauf l = Starten({"protokoll", o / "UEBER.GVN"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_NE(l.fehler.find("Warnung"), std::string::npos) << l.fehler;
    EXPECT_EQ(Zeilen(l.aus).size(), 2u);
    EXPECT_EQ(Starten({"export", o / "UEBER.GVN"}).status, 4);
}

// Past its bound the record keeps the newest entries and moves its starting
// point forward: it still replays to the file's tables.
TEST(VarloCli, PruefenAfterTheOldestEntriesWereDropped) {
    Ordner o;
    const Gespieltes g = Einzeln(Spielprotokoll::Grenze + 700);
    ASSERT_EQ(g.protokoll.weggelassen(), 700u);
    ASSERT_FALSE(*g.protokoll.anfang() == Programmstartspiel());
    DateiAnlegen(o / "LANG.GVN", SpielDateiText(g.spiel, g.protokoll));
    const Lauf l = Starten({"pruefen", o / "LANG.GVN"});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus, "stimmt\n");
}

// A file with LF alone that the reader takes grows by a CR a line: a copy
// too large to be opened again is not written.
TEST(VarloCli, ConvertWritesNothingTheReaderRefuses) {
    Ordner o;
    Spiel s = test::Gespielt(1, 5);
    const auto nurLf = [](std::string t) {
        std::string aus;
        for (const char c : t)
            if (c != '\r') aus += c;
        return aus;
    };
    // However often the name stands in the file, it is given the room left.
    s.Gruppenname(1) = "";
    const std::size_t ohne = nurLf(SpielDateiText(s)).size();
    s.Gruppenname(1) = "R";
    const std::size_t mal = nurLf(SpielDateiText(s)).size() - ohne;
    s.Gruppenname(1) = std::string((MaxDateigroesse - ohne) / mal - 16, 'R');
    const std::string text = nurLf(SpielDateiText(s));
    ASSERT_LE(text.size(), MaxDateigroesse);
    ASSERT_GT(SpielDateiText(s).size(), MaxDateigroesse);
    DateiAnlegen(o / "LF.GVN", text);
    const Lauf l = Starten({"convert", o / "LF.GVN", o / "KOPIE.GVN"});
    EXPECT_EQ(l.status, 4) << l.fehler;
    EXPECT_NE(l.fehler.find("zu groß"), std::string::npos) << l.fehler;
    EXPECT_FALSE(fs::exists(o / "KOPIE.GVN"));
}

TEST(VarloCli, FilesThatAreNoGameOrCutShort) {
    Ordner o;
    DateiAnlegen(o / "TEXT.GVN", "gavrin\r\n");
    const Lauf keine = Starten({"export", o / "TEXT.GVN"});
    EXPECT_EQ(keine.status, 1);
    EXPECT_EQ(keine.fehler, "Keine VARLO-Auswertung !\n");
    EXPECT_EQ(keine.aus, "");

    const std::string text = SpielDateiText(test::Gespielt(2, 5));
    DateiAnlegen(o / "HALB.GVN", text.substr(0, text.find("[BESITZTABELLE]") + 100));
    const Lauf halb = Starten({"export", o / "HALB.GVN"});
    EXPECT_EQ(halb.status, 2);
    EXPECT_NE(halb.fehler.find("Fehler Nummer 62 occurred at line 0\n"), std::string::npos);
    EXPECT_NE(halb.fehler.find("Dateilänge nicht korrekt oder so !\n"), std::string::npos);
    // The part read is exported as the board would show it: two groups, five years.
    EXPECT_EQ(Zeilen(halb.aus).size(), 1u + 7 * 2 * 12 * 7 + 6 * 2 * 7 + 2);

    // A NUL byte in the file shows in the message as a symbol, not as its end.
    DateiAnlegen(o / "NUL.GVN",
                 text.substr(0, text.find("[STARTKAPITAL]") + 16) + std::string("1\0 2\r\n", 6));
    const Lauf nul = Starten({"export", o / "NUL.GVN"});
    EXPECT_EQ(nul.status, 2);
    EXPECT_NE(nul.fehler.find("steht \"1␀ 2\",\nwo eine Zahl stehen muss !\n"), std::string::npos)
        << nul.fehler;

    const Lauf umwandeln = Starten({"convert", o / "HALB.GVN", o / "AUS.GVN"});
    EXPECT_EQ(umwandeln.status, 2);
    EXPECT_FALSE(std::filesystem::exists(o / "AUS.GVN"));
}

// Read to its end but incomplete: said on standard error with a status of its own.
TEST(VarloCli, IncompleteFilesSaySo) {
    Ordner o;
    const std::string text = SpielDateiText(test::Gespielt(2, 5));
    const std::size_t a = text.find("[ERWERBTABELLE]"), e = text.find("[BESITZTABELLE]");
    DateiAnlegen(o / "OHNE.GVN", text.substr(0, a) + text.substr(e));
    const Lauf aus = Starten({"export", o / "OHNE.GVN"});
    EXPECT_EQ(aus.status, 5);
    EXPECT_NE(aus.fehler.find(o / "OHNE.GVN" +
                              ": Abschnitt [ERWERBTABELLE] fehlt – die Datei ist unvollständig\n"),
              std::string::npos)
        << aus.fehler;
    EXPECT_FALSE(aus.aus.empty());
    const Lauf umwandeln = Starten({"convert", o / "OHNE.GVN", o / "AUS.GVN"});
    EXPECT_EQ(umwandeln.status, 5);
    EXPECT_FALSE(fs::exists(o / "AUS.GVN"));
}

TEST(VarloCli, ConvertOntoHostileTargets) {
    const test::Programmkopie cli(VARLO_CLI);
    ASSERT_EQ(test::AlsNiemand([&] { return ::access(cli.pfad().c_str(), X_OK) == 0 ? 0 : 1; }), 0)
        << "user 65534 cannot run " << cli.pfad();
    Ordner o;
    const std::string quelle = o / "QUELLE.GVN";
    DateiAnlegen(quelle, SpielDateiText(test::Gespielt(4, 20)));
    ::chmod(o.pfad.c_str(), 0777);
    ::chmod(quelle.c_str(), 0644);
    fs::create_directory(o.pfad / "fest");
    ::chmod((o.pfad / "fest").c_str(), 0755);

    struct Fall {
        const char* name;
        std::string ziel;
        std::function<void()> vorher;
        int status;
        const char* meldung; // part of the message, empty for none
        std::string bleibt;  // what the target still holds afterwards; "-" none
    };
    const std::string schutz = o / "SCHUTZ.GVN", rohr = o / "ROHR.GVN", klein = o / "KLEIN.GVN",
                      frei = o / "fest/FREI.GVN";
    DateiAnlegen(schutz, "geschützt");
    ::chown(schutz.c_str(), 65534, 65534);
    ::chmod(schutz.c_str(), 0444);
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0666), 0);
    DateiAnlegen(klein, "klein");
    DateiAnlegen(frei, "frei");
    ::chown(frei.c_str(), 65534, 65534);
    const std::vector<Fall> faelle = {
        {"write-protected file", schutz, test::NiemandWerden, 4, "(Fehler 75)", "geschützt"},
        {"named pipe", rohr, test::NiemandWerden, 4, "(Fehler 75)", "-"},
        {"file-size limit", klein,
         [] {
             rlimit r{8192, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &r);
         },
         4, "Festplatte voll !", "klein"},
        {"writable file, protected folder", frei, test::NiemandWerden, 0, "", ""},
        {"new file, protected folder", o / "fest/NEU.GVN", test::NiemandWerden, 4,
         "schreibgeschützt", "-"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf l = Starten({"convert", quelle, f.ziel}, f.vorher, cli.pfad());
        EXPECT_EQ(l.status, f.status) << l.fehler;
        if (*f.meldung) {
            EXPECT_NE(l.fehler.find(f.meldung), std::string::npos) << l.fehler;
        }
        if (f.bleibt == "-") {
            EXPECT_FALSE(fs::is_regular_file(f.ziel));
        } else {
            // (Not EXPECT_EQ: a failure would print the whole game.)
            EXPECT_TRUE(DateiInhalt(f.ziel) == (f.bleibt.empty() ? DateiInhalt(quelle) : f.bleibt));
        }
    }
    EXPECT_TRUE(fs::is_fifo(rohr));
    // Reading a pipe does not wait for a writer either.
    const Lauf lesen = Starten({"export", rohr}, test::NiemandWerden, cli.pfad());
    EXPECT_EQ(lesen.status, 2) << lesen.fehler;
    // Nothing of the failed saves is left behind.
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(o.pfad))
        ++n;
    EXPECT_EQ(n, 5u);
}

// Standard output onto a full disk: every command that writes there says so
// with the German file error and exit status 4, never 0.
void VollePlatte() {
    const int voll = ::open("/dev/full", O_WRONLY);
    if (voll < 0 || ::dup2(voll, 1) < 0) ::_exit(126);
    ::close(voll);
}

TEST(VarloCli, AFullDiskOnStandardOutputIsAFailedWrite) {
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "A.GVN"), 0);
    const std::vector<std::vector<std::string>> befehle = {
        {"export", o / "A.GVN"},
        {"export", o / "A.GVN", "--bom"},
        {"protokoll", o / "A.GVN"},
        {"rangliste", o / "A.GVN"},
        {"--help"},
        {"--version"},
    };
    for (const auto& args : befehle) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Lauf l = Starten(args, VollePlatte);
        EXPECT_EQ(l.status, 4) << l.fehler;
        EXPECT_NE(l.fehler.find("Ich konnte die Standardausgabe nicht schreiben (Fehler 61)"),
                  std::string::npos)
            << l.fehler;
        EXPECT_NE(l.fehler.find("Festplatte voll !"), std::string::npos) << l.fehler;
        // The same command onto a working output succeeds.
        EXPECT_EQ(Starten(args).status, 0);
    }
    // A read that failed as well: the failed write decides, it lost the output.
    DateiAnlegen(o / "HALB.GVN", DateiInhalt(o / "A.GVN").substr(0, 3000));
    EXPECT_EQ(Starten({"export", o / "HALB.GVN"}, VollePlatte).status, 4);
}

// A workbook or game file that cannot be written whole is not written at all:
// nothing half written stays behind, in the target's folder or elsewhere.
TEST(VarloCli, AFailedSaveLeavesNoPartialFile) {
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(4, 20), o / "A.GVN"), 0);
    const auto grenze = [] {
        rlimit r{4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &r);
    };
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export", "--xlsx", o / "A.GVN", o / "A.xlsx"},
             {"convert", o / "A.GVN", o / "B.GVN"},
         }) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Lauf l = Starten(args, grenze);
        EXPECT_EQ(l.status, 4) << l.fehler;
        // (The workbook library's own failure is the device's, 57.)
        EXPECT_NE(l.fehler.find(" voll !"), std::string::npos) << l.fehler;
        EXPECT_FALSE(fs::exists(args.back()));
    }
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(o.pfad))
        ++n;
    EXPECT_EQ(n, 1u);
}

// CSV for a spreadsheet: the byte-order mark only when asked for.
TEST(VarloCli, BomOnlyWhenAsked) {
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "A.GVN"), 0);
    const std::string bom = "\xEF\xBB\xBF";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export", o / "A.GVN"}, {"protokoll", o / "A.GVN"}, {"rangliste", o / "A.GVN"}}) {
        SCOPED_TRACE(args[0]);
        const Lauf schlicht = Starten(args);
        ASSERT_EQ(schlicht.status, 0) << schlicht.fehler;
        EXPECT_NE(schlicht.aus.rfind(bom, 0), 0u);
        std::vector<std::string> mit = args;
        mit.insert(mit.begin() + 1, "--bom");
        const Lauf l = Starten(mit);
        EXPECT_EQ(l.status, 0) << l.fehler;
        EXPECT_EQ(l.aus, bom + schlicht.aus);
    }
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export", "--xlsx", "--bom", o / "A.GVN", o / "A.xlsx"},
             {"convert", "--bom", o / "A.GVN", o / "B.GVN"},
             {"neu", o / "C.GVN", "--bom"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Lauf l = Starten(args);
        EXPECT_EQ(l.status, 3);
        EXPECT_NE(l.fehler.find("--bom gilt nur für CSV"), std::string::npos) << l.fehler;
        EXPECT_FALSE(fs::exists(args.back()));
    }
    EXPECT_NE(Starten({"--help"}).aus.find("--bom"), std::string::npos);
}

// What cannot be read says why, by its name; an empty file in a ranking is
// named and left out (status 5), the others ranked all the same.
TEST(VarloCli, UnreadableFilesSayWhy) {
    const test::Programmkopie cli(VARLO_CLI);
    Ordner o;
    ASSERT_EQ(SpielDateiSchreiben(test::Gespielt(2, 5), o / "A.GVN"), 0);
    ::chmod((o / "A.GVN").c_str(), 0644);
    fs::create_directory(o.pfad / "ORDNER.GVN");
    ASSERT_EQ(::mkfifo((o / "ROHR.GVN").c_str(), 0644), 0);
    DateiAnlegen(o / "ZU.GVN", DateiInhalt(o / "A.GVN"));
    ::chmod((o / "ZU.GVN").c_str(), 0200);
    const struct {
        std::string datei, grund;
    } faelle[] = {
        {o / "ORDNER.GVN", "ORDNER.GVN ist ein Ordner !"},
        {o / "ROHR.GVN", "ROHR.GVN ist keine gewöhnliche Datei !"},
        {"/dev/zero", "zero ist keine gewöhnliche Datei !"},
        {o / "ZU.GVN", "ZU.GVN darf nicht gelesen werden !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        const Lauf l = Starten({"export", f.datei}, test::NiemandWerden, cli.pfad());
        EXPECT_EQ(l.status, 2) << l.fehler;
        EXPECT_NE(l.fehler.find(f.grund), std::string::npos) << l.fehler;
        const Lauf r =
            Starten({"rangliste", o / "A.GVN", f.datei}, test::NiemandWerden, cli.pfad());
        EXPECT_EQ(r.status, 2) << r.fehler;
        EXPECT_NE(r.fehler.find(f.datei + ": "), std::string::npos) << r.fehler;
        EXPECT_NE(r.fehler.find(f.grund), std::string::npos) << r.fehler;
    }

    DateiAnlegen(o / "LEER.GVN", "");
    const Lauf allein = Starten({"rangliste", o / "A.GVN"});
    const Lauf l = Starten({"rangliste", o / "LEER.GVN", o / "A.GVN"});
    EXPECT_EQ(l.status, 5);
    EXPECT_EQ(l.fehler, o / "LEER.GVN" + ": Die Datei ist leer !\n");
    EXPECT_EQ(l.aus, allein.aus);
    EXPECT_EQ(Zeilen(l.aus).size(), 1u + 2);
    // Beside a file that cannot be read, the failure decides.
    EXPECT_EQ(Starten({"rangliste", o / "LEER.GVN", o / "FEHLT.GVN", o / "A.GVN"}).status, 2);
}

TEST(VarloCli, UsageErrors) {
    Ordner o;
    const std::vector<std::vector<std::string>> falsch = {
        {},
        {"zeigen"},
        {"export"},
        {"export", "a.GVN", "b.GVN"},
        {"export", "a.GVN", "--jahr"},
        {"convert", "a.GVN"},
        {"neu"},
        {"protokoll"},
        {"protokoll", o / "FEHLT.GVN"},
        {"export", o / "FEHLT.GVN"},
    };
    for (const auto& args : falsch) {
        const Lauf l = Starten(args);
        EXPECT_EQ(l.status, 3) << testing::PrintToString(args);
        EXPECT_FALSE(l.fehler.empty());
    }
    EXPECT_EQ(Starten({"export", o / "FEHLT.GVN"}).fehler,
              "Die Datei " + (o / "FEHLT.GVN") + " gibt es nicht !\n");
    const Lauf hilfe = Starten({"--help"});
    EXPECT_EQ(hilfe.status, 0);
    for (const char* befehl : {"varlo-cli export SPIEL.GVN [--jahr N]",
                               "varlo-cli export --xlsx SPIEL.GVN AUS.xlsx [--jahr N]",
                               "varlo-cli rangliste A.GVN B.GVN ..."})
        EXPECT_NE(hilfe.aus.find(befehl), std::string::npos) << befehl;
}

} // namespace
} // namespace varlo

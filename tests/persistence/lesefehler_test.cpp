// The reader's item rules and failure paths, on short game-file snippets.
#include "persistence/dateifehler.h"
#include "persistence/spieldatei.h"
#include "spiele.h"
#ifndef _WIN32
#include "tests/support/niemand.h"
#endif
#include "tests/support/spielvergleich.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varlo {
namespace {

using test::Ordner;
using test::Programmstart;
namespace fs = std::filesystem;

const std::string Kopf = "Gavrin\r\n[VOREINSTELLUNGEN]\r\nGruppen :\r\n 2 \r\nBesitzarten :\r\n"
                         " 11 \r\nSpieljahre :\r\n 5 \r\n";

// The written file of a played game, cut at the first occurrence of `bei`
// plus `danach` bytes.
std::string Abgeschnitten(const std::string& bei, std::size_t danach) {
    const std::string text = SpielDateiText(test::Gespielt(2, 5));
    // `bei` must occur in the text, since find's npos would wrap in the sum. `danach` counts from
    // the first byte of `bei`, not from its end: "[ERWERBTABELLE]" with 8 leaves a file that ends
    // in "[ERWERBT".
    return text.substr(0, text.find(bei) + danach);
}

// After the counts of `Kopf`, nothing else taken over.
void Unveraendert(const Spiel& s, const LeseErgebnis&) {
    // The 11 kinds of property in `Kopf` need no line here because the start state already has 11.
    // The year count does: it starts at 10.
    Spiel erwartet = Programmstart();
    erwartet.AnzGruppen = 2;
    erwartet.AnzJahre = 5;
    EXPECT_EQ(test::Unterschied(s, erwartet), "");
}

// One file text and what reading it must give. `ergebnis` is 1 for a text without the right first
// line, which is no numbered error, so `code` stays 0 there. `name` becomes part of the test's
// name, so it must be unique and hold only letters and digits.
struct Fall {
    const char* name;
    std::string datei;
    int ergebnis, code;
    // Left empty, it demands that the whole game is as before the read.
    std::function<void(const Spiel&, const LeseErgebnis&)> pruefen;
    // googletest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const Fall& f, std::ostream* os) { *os << f.name; }
};

class Lesefall : public testing::TestWithParam<Fall> {};

TEST_P(Lesefall, Reads) {
    const Fall& f = GetParam();
    Spiel s = Programmstart();
    const Spiel vorher = s;
    const LeseErgebnis r = SpielDateiLesenText(s, f.datei);
    EXPECT_EQ(r.ergebnis, f.ergebnis);
    EXPECT_EQ(r.code, f.code);
    if (f.code != 0) {
        ASSERT_TRUE(r.fehlerNummer);
        // The line in this text is a fixed 0. The real place of the error is in `zeile`, as
        // NameMitKommaVerschiebt checks.
        EXPECT_EQ(r.fehlerNummer->text,
                  "Fehler Nummer " + std::to_string(f.code) + " occurred at line 0");
    } else {
        EXPECT_FALSE(r.fehlerNummer);
    }
    // An empty std::function tests as false. A case that loads something but has nothing to check
    // must therefore pass a function with an empty body, as LetzteZahlAbgeschnitten does; with {}
    // it would fail on the values loaded before the cut.
    if (f.pruefen)
        f.pruefen(s, r);
    else
        EXPECT_EQ(test::Unterschied(s, vorher), "");
}

// Filled before main runs, in order of definition within this file, so `Kopf` must stay above the
// table.
const Fall Faelle[] = {
    {"Leer", "", 0, 0, {}},
    {"NurMarke", "Gavrin\r\n", 0, 0, {}},
    {"MarkeKlein", "gavrin\r\n[VOREINSTELLUNGEN]\r\nGruppen :\r\n 2 \r\n", 1, 0,
     [](const Spiel& s, const LeseErgebnis& r) {
         // The first line is compared with regard to case, unlike the section headers. The valid
         // group count after it must not be taken over.
         EXPECT_EQ(test::Unterschied(s, Programmstart()), "");
         EXPECT_EQ(r.meldung, (Meldung{0, "Keine VARLO-Auswertung !", 3, "Grrr"}));
     }},
    {"KopfKleinUndMitBlanks",
     Kopf + "  [spielgruppen]  \r\nErste\r\nZweite\r\n\t[Bemerkung] \r\nNotiz  \r\n", 0, 0,
     [](const Spiel& s, const LeseErgebnis&) {
         // Headers match in any case and with blanks or tabs around them. With two groups only two
         // names are read, so the third keeps the start state's name.
         EXPECT_EQ(s.AnzGruppen, 2);
         EXPECT_EQ(s.AnzJahre, 5);
         EXPECT_EQ(s.Gruppenname(1), "Erste");
         EXPECT_EQ(s.Gruppenname(2), "Zweite");
         EXPECT_EQ(s.Gruppenname(3), "Malteser");
         EXPECT_EQ(s.Bemerkung, "Notiz");
     }},
    {"AndereReihenfolgeUndNurLF",
     "Gavrin\n[STARTKAPITAL]\n 5 \n 6 \n 7 \n 8 \n 9 \n 10 \n 11 \n 12 \n"
     "[SPIELGRUPPEN]\nA\nB\nC\nD\n",
     0, 0,
     [](const Spiel& s, const LeseErgebnis&) {
         // Without the settings section the start state's four groups apply. The values come in
         // pairs per group, fortune of year 0 and then starting capital: 5 and 6 for group 1, up
         // to 11 and 12 for group 4.
         EXPECT_EQ(s.Vermoegen(1, 0), 5);
         EXPECT_EQ(s.Startkapital(4), 12);
         EXPECT_EQ(s.Gruppenname(4), "D");
     }},
    {"ItemRegeln",
     Kopf + "[SPIELGRUPPEN]\r\n\"  Ein, Name \" Rest, Zwei  \r\n[BESITZNAMEN]\r\n"
            "a,b,,\"c\r\nd\"\r\n\r\n\xC4pfel\r\n7\r\n8\r\n9\r\n10\r\n11\r\n",
     0, 0,
     [](const Spiel& s, const LeseErgebnis&) {
         // Quotes keep commas and outer blanks, and what follows the closing quote up to the next
         // comma is dropped. Unquoted items lose the blanks around them.
         EXPECT_EQ(s.Gruppenname(1), "  Ein, Name ");
         EXPECT_EQ(s.Gruppenname(2), "Zwei");
         const char* namen[] = {"a", "b", "", "c\r\nd", "", "Äpfel", "7", "8", "9", "10", "11"};
         // The items run on across lines: "a,b,," gives three, the third empty, the quoted one
         // spans a line end, and the blank line after it is an empty item. The Latin-1 byte C4
         // arrives as UTF-8.
         for (int k = 1; k <= 11; ++k)
             EXPECT_EQ(s.Besitzname(k), namen[k - 1]) << k;
     }},
    {"NameMitKommaVerschiebt",
     Kopf + "[STARTKAPITAL]\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n"
            "[IMMOBILIENLISTE]\r\nLand, gut\r\n 6 \r\nKorn\r\n 0 \r\n",
     0, Fehlercode::KeineZahl,
     [](const Spiel& s, const LeseErgebnis& r) {
         // The section before the bad line stays loaded. The unquoted comma splits "Land, gut"
         // into two items, so "gut" is taken where the number belongs and the 6 on the next line
         // is never reached.
         EXPECT_EQ(s.Startkapital(2), 4);
         EXPECT_EQ(s.Besitzname(1), "Land");
         EXPECT_EQ(r.zeile, 15);
         ASSERT_TRUE(r.nachricht);
         EXPECT_EQ(r.nachricht->text, "In Zeile 15 steht \"gut\",\r\nwo eine Zahl stehen muss !");
         EXPECT_EQ(r.nachricht->titel, "Fehler beim Laden !");
     }},
    {"ZahlZuGross", Kopf + "[STARTKAPITAL]\r\n 32768 \r\n", 0, Fehlercode::Ueberlauf,
     [](const Spiel& s, const LeseErgebnis& r) {
         // The number is refused before it is stored, so the start state's 100 remains.
         EXPECT_EQ(s.Vermoegen(1, 0), 100);
         ASSERT_TRUE(r.nachricht);
         EXPECT_EQ(r.nachricht->text, "In Zeile 10 steht die Zahl 32768.\r\n"
                                      "Erlaubt sind nur Zahlen von -32768 bis 32767 !");
     }},
    {"ZahlenGrenzen", Kopf + "[STARTKAPITAL]\r\n-32768\r\n+32767\r\n\" 5\"\r\n 00 \r\n", 0, 0,
     [](const Spiel& s, const LeseErgebnis&) {
         // Both ends of the 16-bit range are allowed, as are a plus sign, leading zeros and a
         // quoted number with a blank in it.
         EXPECT_EQ(s.Vermoegen(1, 0), -32768);
         EXPECT_EQ(s.Startkapital(1), 32767);
         EXPECT_EQ(s.Vermoegen(2, 0), 5);
         EXPECT_EQ(s.Startkapital(2), 0);
     }},
    {"LeereZahl", Kopf + "[STARTKAPITAL]\r\n\r\n", 0, Fehlercode::KeineZahl, Unveraendert},
    {"HalbeZahl", Kopf + "[STARTKAPITAL]\r\n1.5\r\n", 0, Fehlercode::KeineZahl, Unveraendert},
    {"ZuVieleGruppen", "Gavrin\r\n[VOREINSTELLUNGEN]\r\nGruppen :\r\n 5 \r\n", 0,
     Fehlercode::Unmoeglich,
     [](const Spiel& s, const LeseErgebnis& r) {
         EXPECT_EQ(test::Unterschied(s, Programmstart()), "");
         ASSERT_TRUE(r.nachricht);
         EXPECT_EQ(r.nachricht->text,
                   "Die Datei verlangt 5 Spielgruppen.\r\nMöglich sind 1 bis 4 !");
     }},
    {"ZuWenigeArten",
     "Gavrin\r\n[VOREINSTELLUNGEN]\r\nGruppen :\r\n 3 \r\nBesitzarten :\r\n 10 \r\n", 0,
     Fehlercode::Unmoeglich,
     [](const Spiel& s, const LeseErgebnis&) {
         // The counts are taken over one by one: the 3 groups stay although the next count is
         // refused.
         EXPECT_EQ(s.AnzGruppen, 3);
         EXPECT_EQ(s.AnzArten, 11);
     }},
    {"HundertJahre", Kopf.substr(0, Kopf.size() - 5) + " 100 \r\n", 0, Fehlercode::Unmoeglich,
     [](const Spiel& s, const LeseErgebnis&) {
         // A refused year count must leave the tables' size alone too: the upper bound stays 11,
         // one more than the 10 years.
         EXPECT_EQ(s.AnzJahre, 10);
         EXPECT_EQ(s.Erwerb.yOben(), 11);
     }},
    {"AbgeschnittenInBesitztabelle", Abgeschnitten("[BESITZTABELLE]", 200), 0,
     Fehlercode::HinterDemEnde,
     [](const Spiel& s, const LeseErgebnis& r) {
         const Spiel g = test::Gespielt(2, 5);
         EXPECT_EQ(s.AnzGruppen, 2);
         // The purchases stand before the property table in the file, so they are complete up to
         // their last column, year 5 + 1.
         EXPECT_EQ(s.Erwerb(2, 9, 5), g.Erwerb(2, 9, 5));
         EXPECT_EQ(s.Erwerb(2, 12, 6), g.Erwerb(2, 12, 6));
         EXPECT_EQ(s.Anfangsbesitz(1), 6);
         EXPECT_EQ(s.Besitz(1, 1, 1), g.Besitz(1, 1, 1));
         // Guards the next check: if the played value equalled the start value, that check could
         // not tell whether the entry had been read.
         EXPECT_NE(g.Besitz(2, 9, 1), Programmstart().Besitz(2, 9, 1));
         EXPECT_EQ(s.Besitz(2, 9, 1), Programmstart().Besitz(2, 9, 1)) << "after the cut";
         EXPECT_EQ(r.meldung, (Meldung{0, "Dateilänge nicht korrekt oder so !", 1, "Aha"}));
         EXPECT_FALSE(r.nachricht);
         EXPECT_FALSE(r.wiederholbar || r.oeffnenNeu);
     }},
    {"AbgeschnittenOhneZeilenende", Kopf + "[STARTKAPITAL]\r\n 1 \r\n 2", 0,
     Fehlercode::HinterDemEnde,
     [](const Spiel& s, const LeseErgebnis&) { EXPECT_EQ(s.Startkapital(1), 2); }},
    {"AbgeschnittenNachBlanks", Kopf + "[STARTKAPITAL]\r\n 1 \r\n  ", 0, Fehlercode::HinterDemEnde,
     [](const Spiel& s, const LeseErgebnis&) { EXPECT_EQ(s.Vermoegen(1, 0), 1); }},
    {"BlanksAmEnde", "Gavrin\r\n[BEMERKUNG]\r\nNotiz\r\n \t ", 0, 0,
     [](const Spiel& s, const LeseErgebnis&) { EXPECT_EQ(s.Bemerkung, "Notiz"); }},
    // A header the file ends inside: the sections before it are loaded, the
    // purchases are lost, and that is said.
    {"AbgeschnittenImKopf", Abgeschnitten("[ERWERBTABELLE]", 8), 0, Fehlercode::HinterDemEnde,
     [](const Spiel& s, const LeseErgebnis& r) {
         // The file ends in "[ERWERBT".
         EXPECT_EQ(s.AnzGruppen, 2);
         EXPECT_EQ(s.Bedarfssatz(5), test::Gespielt(2, 5).Bedarfssatz(5));
         EXPECT_EQ(s.Erwerb(1, 1, 1), Programmstart().Erwerb(1, 1, 1));
         EXPECT_EQ(r.meldung, (Meldung{0, "Dateilänge nicht korrekt oder so !", 1, "Aha"}));
     }},
    {"AbgeschnittenNachKlammer", Kopf + "[", 0, Fehlercode::HinterDemEnde, Unveraendert},
    {"KopfMitNul",
     [] {
         std::string t = SpielDateiText(test::Gespielt(2, 5));
         // The length 16 is needed because a string built from the bare literal would end at the
         // NUL. The header is then not recognised, and the purchases keep their start values.
         return t.replace(t.find("[ERWERBTABELLE]"), 15, std::string("[ERWERB\0TABELLE]", 16));
     }(),
     0, Fehlercode::HinterDemEnde,
     [](const Spiel& s, const LeseErgebnis&) {
         EXPECT_EQ(s.Bedarfssatz(5), test::Gespielt(2, 5).Bedarfssatz(5));
         EXPECT_EQ(s.Erwerb(1, 1, 1), Programmstart().Erwerb(1, 1, 1));
     }},
    // The last value of the file cut: no line end after it.
    {"LetzteZahlAbgeschnitten",
     [] {
         const std::string t = SpielDateiText(test::Gespielt(2, 5));
         return t.substr(0, t.size() - 5);
     }(),
     0, Fehlercode::HinterDemEnde, [](const Spiel&, const LeseErgebnis&) {}},
    {"UnbekannteKoepfeUebersprungen",
     Kopf + "[NEU]\r\n[, ,[x\r\n\"[ANDERS]\"\r\n[BEMERKUNG]\r\nNotiz\r\n[ENDE]\r\n\r\n", 0, 0,
     [](const Spiel& s, const LeseErgebnis&) { EXPECT_EQ(s.Bemerkung, "Notiz"); }},
    {"NulInZahl", Kopf + std::string("[STARTKAPITAL]\r\n1\0 2\x01\r\n", 21), 0,
     Fehlercode::KeineZahl,
     [](const Spiel&, const LeseErgebnis& r) {
         // The 21 bytes end at the 01 byte, before the literal's line end, and still the bad
         // number is reported rather than the cut. NUL and 01 appear as visible symbols, so the
         // message is not broken off at the NUL.
         ASSERT_TRUE(r.nachricht);
         EXPECT_EQ(r.nachricht->text, "In Zeile 10 steht \"1␀ 2␁\",\r\nwo eine Zahl stehen muss !");
     }},
};

INSTANTIATE_TEST_SUITE_P(Dateien, Lesefall, testing::ValuesIn(Faelle),
                         [](const auto& p) { return std::string(p.param.name); });

// Every cut of a written file (4 groups, 5 years: every kind of section)
// either says that the file was cut, or falls exactly between two sections.
TEST(SpielDateiLesen, EveryCutIsReportedUnlessBetweenSections) {
    const std::string text = SpielDateiText(test::Gespielt(4, 5));
    const Spiel start = Programmstart();
    int gemeldet = 0, zwischen = 0;
    // Starts at 1 because the empty file is the case Leer, and stops before the full length, which
    // is no cut.
    for (std::size_t n = 1; n < text.size(); ++n) {
        // A fresh copy for each cut, because a failed read keeps what it loaded before the
        // failure.
        Spiel s = start;
        const LeseErgebnis r = SpielDateiLesenText(s, std::string_view(text).substr(0, n));
        // After the line end of a section's last value, or inside it (a lone
        // CR ends a line too).
        const bool grenze = (text[n - 1] == '\n' && text[n] == '[') ||
                            (text[n - 1] == '\r' && text[n] == '\n' &&
                             (n + 1 == text.size() || text[n + 1] == '['));
        if (r.vollstaendig() && r.ergebnis == 0) {
            // Up to 8 bytes only the first line or a part of it is left, so there is no section
            // that could be incomplete.
            EXPECT_TRUE(grenze || n <= std::string("Gavrin\r\n").size()) << "cut at byte " << n;
            ++zwischen;
        } else if (r.ergebnis == 0) {
            // Mostly 62; a count cut short is refused as impossible.
            EXPECT_NE(r.code, 0) << "cut at byte " << n;
            // Cuts with a nonzero `ergebnis` enter neither counter, so the two sums need not add
            // up to the number of cuts.
            ++gemeldet;
        }
    }
    std::printf("cuts: %zu, reported %d, read without a message %d\n", text.size() - 1, gemeldet,
                zwischen);
}

TEST(SpielDateiLesen, SystemFailures) {
    Ordner o;
    Spiel s = Programmstart();
    const LeseErgebnis fehlt = SpielDateiLesen(s, o / "FEHLT.GVN");
    EXPECT_EQ(fehlt.code, Fehlercode::DateiFehlt);
    EXPECT_TRUE(fehlt.oeffnenNeu);
    ASSERT_TRUE(fehlt.nachricht);
    EXPECT_EQ(*fehlt.nachricht, (Textbox{"Mit dem Dateinamen stimmt etwas nicht !", Symbol::Frage,
                                         Knoepfe::OK, "Fehler beim Laden !"}));
    EXPECT_EQ(SpielDateiLesen(s, "").code, Fehlercode::DateinameFalsch);
    EXPECT_EQ(SpielDateiLesen(s, o.pfad.string()).code, Fehlercode::Zugriffsfehler);
    // The same game went through all three failures, so one comparison at the end shows that none
    // of them changed it.
    EXPECT_EQ(test::Unterschied(s, Programmstart()), "");
}

#ifndef _WIN32 // a named pipe, modes and another user
// Code 75 has several causes; the message names the one at hand, and the
// game is left as it was.
TEST(SpielDateiLesen, RefusalsNameTheirCause) {
    Ordner o;
    ::chmod(o.pfad.c_str(), 0755);
    const std::string ordner = o / "SPIELE.GVN", rohr = o / "ROHR.GVN", gesperrt = o / "ZU.GVN";
    fs::create_directory(ordner);
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0644), 0);
    test::DateiAnlegen(gesperrt, SpielDateiText(test::Gespielt(2, 5)));
    ::chmod(gesperrt.c_str(), 0200);
    // The message names the last part of the path. With a trailing slash that part is empty, and
    // the whole path is shown instead.
    const struct {
        std::string pfad, text;
    } faelle[] = {
        {ordner, "SPIELE.GVN ist ein Ordner !"},
        {ordner + "/", ordner + "/ ist ein Ordner !"},
        {rohr, "ROHR.GVN ist keine gewöhnliche Datei !"},
        {"/dev/null", "null ist keine gewöhnliche Datei !"},
        {gesperrt, "ZU.GVN darf nicht gelesen werden !"},
    };
    // As a normal user: root may read the file without permission.
    const int ergebnis = test::AlsNiemand([&] {
        // Counted and printed by hand, because a failed EXPECT in the child process would not
        // reach the parent's test result; only the returned number does.
        int fehler = 0;
        for (const auto& f : faelle) {
            Spiel s = Programmstart();
            const LeseErgebnis r = SpielDateiLesen(s, f.pfad);
            if (r.code != Fehlercode::Zugriffsfehler || !r.ungelesen || !r.nachricht ||
                r.nachricht->text != f.text || !(r.nachricht->titel == LadefehlerTitel) ||
                test::Unterschied(s, Programmstart()) != "") {
                std::fprintf(stderr, "%s: %d %s\n", f.pfad.c_str(), r.code,
                             r.nachricht ? r.nachricht->text.c_str() : "(keine Nachricht)");
                ++fehler;
            }
        }
        return fehler;
    });
    EXPECT_EQ(ergebnis, 0);
}
#endif

} // namespace
} // namespace varlo

// File-error table, path helpers and the backup copy.
#include "persistence/dateifehler.h"
#include "persistence/pfad.h"
#include "persistence/sicherung.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace varlo {
namespace {

using test::DateiAnlegen;
using test::DateiInhalt;
using test::Ordner;

// The buttons of a box and what each one answers in the file-error dialog.
std::vector<Antwort> KnoepfeVon(Knoepfe k) {
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // box type is added. Until it gets a case, the empty list below would leave its buttons
    // untested.
    switch (k) {
    case Knoepfe::OK:
        return {Antwort::OK};
    case Knoepfe::OKAbbrechen:
        return {Antwort::OK, Antwort::Abbrechen};
    case Knoepfe::JaNein:
        return {Antwort::Ja, Antwort::Nein};
    case Knoepfe::JaNeinAbbrechen:
        return {Antwort::Ja, Antwort::Nein, Antwort::Abbrechen};
    case Knoepfe::WiederholenAbbrechen:
        return {Antwort::Wiederholen, Antwort::Abbrechen};
    case Knoepfe::AbbrechenWiederholenIgnorieren:
        return {Antwort::Abbruch, Antwort::Wiederholen, Antwort::Ignorieren};
    }
    return {};
}

// Walks a range of codes wider than the table and sorts each into one of two groups. An unknown
// code has no message, opens no box and answers 3. A known one must carry its own number, be among
// the named codes, have well-formed text and give an answer from 0 to 2 for each button of its
// box.
TEST(Dateifehler, TableIsConsistent) {
    // Every code the program names; the table may know only these.
    const int benannt[] = {
        Fehlercode::DateinameFalsch, Fehlercode::DateiFehlt,      Fehlercode::FalscherModus,
        Fehlercode::SchonGeoeffnet,  Fehlercode::Geraetefehler,   Fehlercode::DateiVorhanden,
        Fehlercode::PlatteVoll,      Fehlercode::HinterDemEnde,   Fehlercode::NameUnzulaessig,
        Fehlercode::ZuVieleDateien,  Fehlercode::GeraetFehlt,     Fehlercode::NichtBereit,
        Fehlercode::Medienfehler,    Fehlercode::AnderesLaufwerk, Fehlercode::Zugriffsfehler,
        Fehlercode::PfadFehlt,
    };
    int eintraege = 0;
    for (int code = -1; code <= 1100; ++code) {
        const DateifehlerEintrag* e = DateifehlerSuchen(code);
        if (!e) {
            EXPECT_EQ(DateifehlerNachricht(code), std::nullopt) << code;
            // The callback stands in for the dialog and must not run here. ADD_FAILURE is used
            // because it records the failure and goes on, so the lambda can still return an
            // Antwort; FAIL would need a function returning void.
            EXPECT_EQ(Dateifehler(code,
                                  [](const Textbox&) {
                                      ADD_FAILURE() << "a box for an unknown code";
                                      return Antwort::OK;
                                  }),
                      3)
                << code;
            continue;
        }
        SCOPED_TRACE(code);
        ++eintraege;
        EXPECT_EQ(e->code, code);
        EXPECT_NE(std::find(std::begin(benannt), std::end(benannt), code), std::end(benannt));
        // Texts end like the program's other messages; every break is CR LF.
        const std::string text(e->text);
        EXPECT_TRUE(text.ends_with(" !") || text.ends_with(".")) << text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The two checks together demand pairs: a CR must be followed by LF, and an LF
            // preceded by CR. For a CR at the very end substr returns one character, which fails
            // the comparison without reading past the text.
            if (text[i] == '\r') {
                EXPECT_EQ(text.substr(i, 2), "\r\n");
            }
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r');
            }
        }
        EXPECT_EQ(DateifehlerNachricht(code),
                  (Textbox{text, Symbol::Ausrufezeichen, e->knoepfe, "***  Dateifehler  ***"}));
        // Each button of the box has an answer the callers know.
        for (Antwort a : KnoepfeVon(e->knoepfe)) {
            // The lambda presses the given button whatever the box shows. An answer of 3 is the
            // one for unknown codes, so a row whose box offers a button answered that way fails
            // here.
            const int antwort = Dateifehler(code, [&](const Textbox&) { return a; });
            EXPECT_GE(antwort, 0);
            EXPECT_LE(antwort, 2);
        }
    }
    // Guards against an empty table, with which the loop above would only ever take the unknown
    // branch and still pass.
    EXPECT_GT(eintraege, 0);

    // A few rows as the user reads them.
    struct Zeile {
        int code;
        const char* text;
        Knoepfe knoepfe;
    };
    const Zeile stichproben[] = {
        {68, "Dieses Gerät scheint nicht verfügbar zu sein !", Knoepfe::WiederholenAbbrechen},
        {61, "Diskette oder\r\nFestplatte voll !", Knoepfe::OK},
        {52, "Dieser Dateiname\r\nist nicht zulässig !", Knoepfe::OK},
        {62,
         "Diese Datei hat eine nicht-standardmäßige Dateiendemarke, oder es wurde "
         "versucht, über das Dateiende hinauszulesen.",
         Knoepfe::OK},
    };
    for (const Zeile& z : stichproben) {
        SCOPED_TRACE(z.code);
        ASSERT_NE(DateifehlerSuchen(z.code), nullptr);
        EXPECT_EQ(DateifehlerSuchen(z.code)->text, z.text);
        EXPECT_EQ(DateifehlerSuchen(z.code)->knoepfe, z.knoepfe);
    }
    // 53 and 75 are codes that FehlercodeVon does return, yet they have no row, so no dialog text
    // exists for them.
    for (int code : {0, 53, 58, 75, 1000})
        EXPECT_EQ(DateifehlerSuchen(code), nullptr) << code;
}

TEST(Dateifehler, Answers) {
    struct Fall {
        int code;
        Antwort gedrueckt;
        int antwort;
        bool gefragt;
    };
    // The answer follows the button pressed, not the buttons the box offers: 61 has only OK in its
    // box, yet Ignorieren gives 1 and Abbruch 2. Wiederholen gives 0, OK and Abbrechen 2, and Ja
    // falls through to 3. Code 53 has no row, so its Wiederholen is never asked for and the result
    // is 3, not 0.
    const Fall faelle[] = {
        {71, Antwort::OK, 2, true},           {68, Antwort::Wiederholen, 0, true},
        {68, Antwort::Abbrechen, 2, true},    {61, Antwort::Ignorieren, 1, true},
        {61, Antwort::Abbruch, 2, true},      {61, Antwort::Ja, 3, true},
        {53, Antwort::Wiederholen, 3, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        // Reset for each case, since the lambda sets it by reference; it tells an answer of 3
        // after a box from a 3 without one.
        bool gefragt = false;
        EXPECT_EQ(Dateifehler(f.code,
                              [&](const Textbox&) {
                                  gefragt = true;
                                  return f.gedrueckt;
                              }),
                  f.antwort);
        EXPECT_EQ(gefragt, f.gefragt);
    }
}

TEST(Dateifehler, SystemErrorsToCodes) {
    struct Fall {
        std::errc e;
        bool ordnerFehlt;
        int code;
    };
    // The same missing-file error becomes 53 or, when the caller says the folder is missing, 76.
    // Several system errors may share a code, as 61 and 75 show, and one without a counterpart,
    // here a refused connection, ends up as 1000.
    const Fall faelle[] = {
        {std::errc::no_space_on_device, false, 61},
        {std::errc::file_too_large, false, 61},
        {std::errc::no_such_file_or_directory, false, 53},
        {std::errc::no_such_file_or_directory, true, 76},
        {std::errc::not_a_directory, false, 76},
        {std::errc::permission_denied, false, 75},
        {std::errc::read_only_file_system, false, 75},
        {std::errc::filename_too_long, false, 64},
        {std::errc::io_error, false, 57},
        {std::errc::too_many_files_open, false, 67},
        {std::errc::cross_device_link, false, 74},
        {std::errc::no_such_device, false, 68},
        {std::errc::connection_refused, false, 1000},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FehlercodeVon(std::make_error_code(f.e), f.ordnerFehlt), f.code)
            << static_cast<int>(f.e);
    // A default-constructed error_code means success and must map to 0, the value callers compare
    // with.
    EXPECT_EQ(FehlercodeVon({}), 0);
}

TEST(Pfad, TitelEndungSicherung) {
    struct Fall {
        const char* pfad;
        const char* titel;
        const char* endung;
        const char* sicherung;
    };
    // Both separators count, even mixed in one path. Dateiendung starts at the last dot of the
    // whole path, so "/a.b/runde" yields ".b/runde". Sicherungspfad replaces an extension only in
    // the last component: the same path becomes "/a.b/runde.BAK", with the folder name intact. A
    // name without an extension, or an empty one, simply gets .BAK appended.
    const Fall faelle[] = {
        {"C:\\SPIELE\\RUNDE1.GVN", "RUNDE1.GVN", ".GVN", "C:\\SPIELE\\RUNDE1.BAK"},
        {"/home/leiter/runde.gvn", "runde.gvn", ".gvn", "/home/leiter/runde.BAK"},
        {"RUNDE", "RUNDE", "", "RUNDE.BAK"},
        {"C:\\SPIELE\\", "", "", "C:\\SPIELE\\.BAK"},
        {"/a.b/runde", "runde", ".b/runde", "/a.b/runde.BAK"},
        {"C:\\ALT.1\\RUNDE", "RUNDE", ".1\\RUNDE", "C:\\ALT.1\\RUNDE.BAK"},
        {"gemischt\\und/so.x.GVN", "so.x.GVN", ".GVN", "gemischt\\und/so.x.BAK"},
        {"", "", "", ".BAK"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        EXPECT_EQ(Dateititel(f.pfad), f.titel);
        EXPECT_EQ(Dateiendung(f.pfad), f.endung);
        EXPECT_EQ(Sicherungspfad(f.pfad), f.sicherung);
    }
}

TEST(Sicherungskopie, CopiesOrSaysWhy) {
    Ordner o;
    const std::string pfad = o / "RUNDE.GVN";
    EXPECT_EQ(Sicherungskopie(pfad, false).meldung, std::nullopt);

    // A missing game file is no error: ok() holds, so a first save can go on, and the message
    // alone tells the user that no copy was made.
    const SicherungErgebnis neu = Sicherungskopie(pfad, true);
    EXPECT_TRUE(neu.ok());
    EXPECT_EQ(neu.meldung, (Meldung{0, "Ich konnte kein BackUp anlegen von : " + pfad, 1,
                                    "Das finde ich nicht so gut"}));
    EXPECT_FALSE(std::filesystem::exists(o / "RUNDE.BAK"));

    DateiAnlegen(pfad, "Stand 1");
    // The old backup shows which call writes: with false it stays "uralt", with true it is
    // overwritten by the game file's content.
    DateiAnlegen(o / "RUNDE.BAK", "uralt");
    EXPECT_TRUE(Sicherungskopie(pfad, false).ok());
    EXPECT_EQ(DateiInhalt(o / "RUNDE.BAK"), "uralt");
    const SicherungErgebnis r = Sicherungskopie(pfad, true);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.meldung, (Meldung{0, "BackUp angelegt : RUNDE.BAK", 1, "Na denn ..."}));
    EXPECT_EQ(DateiInhalt(o / "RUNDE.BAK"), "Stand 1");
    EXPECT_EQ(DateiInhalt(pfad), "Stand 1");

    // A backup that cannot be written is a failure of the save.
    std::filesystem::create_directory(o / "NUR.BAK");
    // NUR has no extension, so its backup path is NUR.BAK, which is already a directory and cannot
    // be written as a file. Unlike the missing source above, this sets a code and leaves the
    // message empty.
    DateiAnlegen(o / "NUR", "x");
    const SicherungErgebnis fehler = Sicherungskopie(o / "NUR", true);
    EXPECT_EQ(fehler.code, 75);
    EXPECT_FALSE(fehler.meldung);
}

} // namespace
} // namespace varlo

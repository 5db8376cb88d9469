// File-error table, path helpers and the backup copy.
#include "persistence/dateifehler.h"
#include "persistence/pfad.h"
#include "persistence/sicherung.h"
#include "spiele.h"

#include <gtest/gtest.h>

namespace varlo {
namespace {

using test::DateiAnlegen;
using test::DateiInhalt;
using test::Ordner;

TEST(Dateifehler, TableTextsAndButtons) {
    struct Zeile {
        int code;
        const char* text;
        Knoepfe knoepfe;
    };
    const Zeile zeilen[] = {
        {68, "Dieses Gerät scheint nicht verfügbar zu sein !", Knoepfe::WiederholenAbbrechen},
        {71, "Der Datenträger ist nicht bereit !", Knoepfe::OK},
        {57, "Der Datenträger ist voll !", Knoepfe::OK},
        {61, "Diskette oder\r\nFestplatte voll !", Knoepfe::OK},
        {64, "Dieser Dateiname\r\nist nicht zulässig !", Knoepfe::OK},
        {52, "Dieser Dateiname\r\nist nicht zulässig !", Knoepfe::OK},
        {76, "Diesen Pfad kenne ich nicht !", Knoepfe::OK},
        {54, "Die Datei kann für diese\r\nZugriffsart nicht geöffnet werden !", Knoepfe::OK},
        {55, "Die Datei ist bereits geöffnet !", Knoepfe::OK},
        {62,
         "Diese Datei hat eine nicht-standardmäßige Dateiendemarke, oder es wurde "
         "versucht, über das Dateiende hinauszulesen.",
         Knoepfe::OK},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.code);
        EXPECT_EQ(DateifehlerNachricht(z.code),
                  (Textbox{z.text, Symbol::Ausrufezeichen, z.knoepfe, "***  Dateifehler  ***"}));
    }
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
    const Fall faelle[] = {
        {71, Antwort::OK, 2, true},           {68, Antwort::Wiederholen, 0, true},
        {68, Antwort::Abbrechen, 2, true},    {61, Antwort::Ignorieren, 1, true},
        {61, Antwort::Abbruch, 2, true},      {61, Antwort::Ja, 3, true},
        {53, Antwort::Wiederholen, 3, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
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
    EXPECT_EQ(FehlercodeVon({}), 0);
}

TEST(Pfad, TitelEndungSicherung) {
    struct Fall {
        const char* pfad;
        const char* titel;
        const char* endung;
        const char* sicherung;
    };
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

    const SicherungErgebnis neu = Sicherungskopie(pfad, true);
    EXPECT_TRUE(neu.ok());
    EXPECT_EQ(neu.meldung, (Meldung{0, "Ich konnte kein BackUp anlegen von : " + pfad, 1,
                                    "Das finde ich nicht so gut"}));
    EXPECT_FALSE(std::filesystem::exists(o / "RUNDE.BAK"));

    DateiAnlegen(pfad, "Stand 1");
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
    DateiAnlegen(o / "NUR", "x");
    const SicherungErgebnis fehler = Sicherungskopie(o / "NUR", true);
    EXPECT_EQ(fehler.code, 75);
    EXPECT_FALSE(fehler.meldung);
}

} // namespace
} // namespace varlo

// The recovery file: a game file plus the program's own values and an end mark.
#include "persistence/spieldatei.h"
#include "persistence/wiederherstellungsdatei.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <climits>

using namespace varlo;

namespace {

// Names that would break a plain line of the game file: commas, quotes,
// brackets, blanks at the ends, percent signs, letters outside Latin-1.
const Sitzung Sitzungen[] = {
    {"", 0, 0, 1, ""},
    {"/home/leitung/Spiele/PARTIE.GVN", 45296.125, 2, 5, "3. Runde"},
    {" /tmp/[STEUERLISTE],\"x\" 100% .GVN ", 86399.999, 4, 20, ",\r\n[BEMERKUNG]"},
    {"/home/лидер/Schwertbrüder.GVN", 1e-3, 1, 1, "Café – Spiel"},
};

} // namespace

TEST(Wiederherstellungsdatei, HaeltSpielUndSitzung) {
    const Spiel s = test::Gespielt(3, 5);
    for (const Sitzung& sitzung : Sitzungen) {
        SCOPED_TRACE(sitzung.Dateiname);
        const std::string text = WiederherstellungText(s, sitzung);
        // The game part is the game file, byte for byte.
        const std::string datei = SpielDateiText(s);
        ASSERT_EQ(text.substr(0, datei.size()), datei);
        const Wiederherstellbar w = WiederherstellungPruefen(text);
        ASSERT_TRUE(w.ok) << w.grund;
        EXPECT_EQ(w.sitzung, sitzung);

        // The game-file reader reads the whole recovery file as the game file
        // and skips the trailer item by item.
        Spiel aus_datei = NeuesStandardspiel(), aus_wiederherstellung = NeuesStandardspiel();
        ASSERT_TRUE(SpielDateiLesenText(aus_datei, datei).vollstaendig());
        const LeseErgebnis e = SpielDateiLesenText(aus_wiederherstellung, text);
        EXPECT_TRUE(e.vollstaendig()) << e.code;
        EXPECT_TRUE(aus_wiederherstellung == aus_datei);
    }
}

// The record of the game comes back from the recovery file entry for entry,
// as from the game file.
TEST(Wiederherstellungsdatei, HaeltDasProtokoll) {
    const Spiel s = test::Gespielt(3, 5);
    Spielprotokoll p;
    p.Anfuegen({"25.12.2026 13:12:43", "00:05:00", 2, 3, "2 Haus gekauft", ""});
    p.Anfuegen({"25.12.2026 13:15:00", "00:07:10", 2, 3, "Rückgängig: Kauf", "verzählt, \"Anna\""});
    const std::string text = WiederherstellungText(s, Sitzungen[1], p);
    ASSERT_TRUE(WiederherstellungPruefen(text).ok);
    Spiel gelesen = NeuesStandardspiel();
    Spielprotokoll zurueck;
    ASSERT_TRUE(SpielDateiLesenText(gelesen, zurueck, text).vollstaendig());
    EXPECT_TRUE(zurueck == p);
    EXPECT_EQ(zurueck.anzahl(), 2u);
}

// A game file name as long as the system's path limit or longer names no
// file: refused before anything is done with it.
TEST(Wiederherstellungsdatei, NameUeberDerPfadgrenze) {
    const Spiel s = test::Gespielt(2, 5);
    for (const std::size_t laenge : {std::size_t{PATH_MAX}, std::size_t{9} << 20}) {
        SCOPED_TRACE(laenge);
        Sitzung lang = Sitzungen[1];
        lang.Dateiname = std::string(laenge, 'x');
        const Wiederherstellbar w = WiederherstellungPruefen(WiederherstellungText(s, lang));
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(w.grund, "Der Dateiname des Spiels ist länger, als das System erlaubt.");
    }
    Sitzung gerade = Sitzungen[1];
    gerade.Dateiname = "/" + std::string(PATH_MAX - 2, 'x');
    EXPECT_TRUE(WiederherstellungPruefen(WiederherstellungText(s, gerade)).ok);
}

TEST(Wiederherstellungsdatei, AbgeschnittenIstNieEinSpiel) {
    const std::string text =
        WiederherstellungText(test::Gespielt(2, 5), {"/tmp/partie.GVN", 600, 3, 4, "Notiz"});
    // Every cut within the trailer and the last lines of the game, then every
    // 97th byte of the rest.
    const std::size_t nah = text.size() - 400;
    for (std::size_t n = 0; n < text.size(); n += n < nah ? 97 : 1) {
        SCOPED_TRACE(n);
        const Wiederherstellbar w = WiederherstellungPruefen(std::string_view(text).substr(0, n));
        EXPECT_FALSE(w.ok);
        EXPECT_FALSE(w.grund.empty());
    }
}

TEST(Wiederherstellungsdatei, BeschaedigterSchlussOderSpiel) {
    const std::string spiel = SpielDateiText(test::Gespielt(2, 5));
    // The trailer's lines: name, clock start, group, year, note, end mark.
    auto schluss = [](std::string name, std::string beginn, std::string gruppe, std::string jahr,
                      std::string ende = "Ende\r\n") {
        return "[WIEDERHERSTELLUNG]\r\n" + name + "\r\n" + beginn + "\r\n" + gruppe + "\r\n" +
               jahr + "\r\n\r\n" + ende;
    };
    const std::string gut = schluss("/tmp/a.GVN", "0", "0", "1");
    std::string zahlfehler = spiel;
    zahlfehler.replace(zahlfehler.find(" 100 \r\n"), 7, " 1x0 \r\n");
    const struct {
        const char* name;
        std::string bytes;
    } faelle[] = {
        {"nur das Spiel", spiel},
        {"ohne Endmarke", spiel + schluss("/tmp/a.GVN", "0", "0", "1", "")},
        {"falsche Endmarke", spiel + schluss("/tmp/a.GVN", "0", "0", "1", "End\r\n")},
        {"Zeile zu viel", spiel + schluss("/tmp/a.GVN", "0", "0", "1", "Ende\r\nEnde\r\n")},
        {"Endmarke ohne Zeilenende", spiel + schluss("/tmp/a.GVN", "0", "0", "1", "Ende")},
        {"Uhr keine Zahl", spiel + schluss("/tmp/a.GVN", "mittags", "0", "1")},
        {"Uhr hinter Mitternacht", spiel + schluss("/tmp/a.GVN", "86400", "0", "1")},
        {"Uhr negativ", spiel + schluss("/tmp/a.GVN", "-1", "0", "1")},
        {"Gruppe 5", spiel + schluss("/tmp/a.GVN", "0", "5", "1")},
        {"Jahr 0", spiel + schluss("/tmp/a.GVN", "0", "1", "0")},
        {"Name halb verschlüsselt", spiel + schluss("/tmp/a%2", "0", "0", "1")},
        {"Name mit Komma", spiel + schluss("/tmp/a,b", "0", "0", "1")},
        {"kein Spiel davor", "Gavrn\r\n" + gut},
        {"Spiel mit Zahlfehler", zahlfehler + gut},
        {"Spiel abgeschnitten", spiel.substr(0, spiel.size() / 2) + "\r\n" + gut},
        {"leer", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const Wiederherstellbar w = WiederherstellungPruefen(f.bytes);
        EXPECT_FALSE(w.ok);
        EXPECT_FALSE(w.grund.empty());
    }
    EXPECT_TRUE(WiederherstellungPruefen(spiel + gut).ok);
}

TEST(Wiederherstellungsdatei, NennenGroesseDesSpiels) {
    const Wiederherstellbar w =
        WiederherstellungPruefen(WiederherstellungText(test::Gespielt(3, 7), Sitzungen[1]));
    ASSERT_TRUE(w.ok) << w.grund;
    EXPECT_EQ(w.AnzGruppen, 3);
    EXPECT_EQ(w.AnzJahre, 7);
}

// A save that ended before its recovery file was removed: nothing to bring back.
TEST(Wiederherstellungsdatei, GesichertWennDieDateiDasSpielHaelt) {
    const Spiel s = test::Gespielt(2, 5);
    Spiel anders = s;
    anders.Erwerb(1, 1, 2) += 1;
    const std::string datei = SpielDateiText(s);
    const Sitzung ohneNotiz{"/tmp/partie.GVN", 600, 1, 2, ""};
    Sitzung mitNotiz = ohneNotiz;
    mitNotiz.Bemerkung = "Runde 2";
    const std::string text = WiederherstellungText(s, ohneNotiz);
    struct Fall {
        const char* name;
        std::string wiederherstellung, spieldatei;
        bool gesichert;
    };
    const Fall faelle[] = {
        {"gleich", text, datei, true},
        {"Datei älter", WiederherstellungText(anders, ohneNotiz), datei, false},
        {"Datei neuer", text, SpielDateiText(anders), false},
        {"Notiz nur im Wiederherstellen", WiederherstellungText(s, mitNotiz), datei, false},
        {"Datei abgeschnitten", text, datei.substr(0, datei.size() - 1), false},
        {"Wiederherstellen beschädigt", text.substr(0, text.size() - 3), datei, false},
        {"Datei leer", text, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(WiederherstellungGesichert(f.wiederherstellung, f.spieldatei), f.gesichert);
    }
}

// The game's record in the game file: layout, round trips, old and damaged
// files, the bound.
#include "model/spielprotokoll.h"
#include "persistence/dateisystem.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "spiele.h"

#include <gtest/gtest.h>

#include <string>

namespace varlo {
namespace {

using test::Gespielt;

// Builds distinct but valid entries from i: the seconds run from 10 to 59, so they keep two
// digits, and group 1 to 4 and year 1 to 10 fit the games of Gespielt(4, 10). With i = 7 the
// second is 17, the group 4 and the year 8.
Protokolleintrag Eintrag(int i, std::string text, std::string grund = {}) {
    return {"25.12.2026 13:12:" + std::to_string(10 + i % 50),
            "00:0" + std::to_string(i % 10) + ":00",
            static_cast<int16_t>(1 + i % 4),
            static_cast<int16_t>(1 + i % 10),
            std::move(text),
            std::move(grund)};
}

// The entries carry no reason, so each one ends in an empty line in the file. Entry i starts with
// the number i + 1: the third reads "3 Haus gekauft" with group 3 and year 3, which the damage
// cases below search for.
Spielprotokoll Protokoll(int n) {
    Spielprotokoll p;
    for (int i = 0; i < n; ++i)
        p.Anfuegen(Eintrag(i, std::to_string(i + 1) + " Haus gekauft"));
    return p;
}

// The note is written behind the record, so reading it back shows that the reader went on past the
// record.
Spiel MitBemerkung() {
    Spiel s = Gespielt(4, 10);
    s.Bemerkung = "Zum Schluss";
    return s;
}

TEST(Protokoll, SectionAfterTheParametersAndBeforeTheNote) {
    Spielprotokoll p;
    p.Anfuegen(Eintrag(0, "2 Haus gekauft"));
    // The commas in text and reason force both into quotes in the file; the first entry covers the
    // plain text and the empty reason.
    p.Anfuegen(Eintrag(1, "Rückgängig: 1 Haus, Schwertbrüder 1503", "verzählt, siehe Zettel"));
    const std::string text = SpielDateiText(MitBemerkung(), p);
    const std::size_t schulden = text.find("[SCHULDEN]\r\n"),
                      protokoll = text.find("[PROTOKOLL]\r\n"),
                      bemerkung = text.find("[BEMERKUNG]\r\n");
    // Must stop the test here, as substr throws when the position is npos.
    ASSERT_NE(protokoll, std::string::npos);
    EXPECT_LT(schulden, protokoll);
    EXPECT_LT(protokoll, bemerkung);
    // Two labelled counts come first, then six lines for each entry: time stamp, duration, group,
    // year, text and reason. In the literals, letters that are also hex digits are escaped too
    // (\x63 for c), because a hex escape would otherwise swallow them.
    EXPECT_EQ(text.substr(protokoll),
              "[PROTOKOLL]\r\nEintr\xE4ge :\r\n 2 \r\n\xC4ltere nicht mehr hier :\r\n0\r\n"
              "25.12.2026 13:12:10\r\n00:00:00\r\n 1 \r\n 1 \r\n2 Haus gekauft\r\n\r\n"
              "25.12.2026 13:12:11\r\n00:01:00\r\n 2 \r\n 2 \r\n"
              "\"R\xFC\x63kg\xE4ngig: 1 Haus, Schwertbr\xFC\x64\x65r 1503\"\r\n"
              "\"verz\xE4hlt, siehe Zettel\"\r\n"
              "[BEMERKUNG]\r\nZum Schluss\r\n");
    // Without a record the file is as before.
    EXPECT_EQ(SpielDateiText(MitBemerkung(), Spielprotokoll{}), SpielDateiText(MitBemerkung()));
}

// The texts are put in shape when they are appended, not when they are saved: p itself already
// holds the expected form, and the file then gives it back unchanged. CR and LF each become one
// blank, so a CR LF leaves two.
TEST(Protokoll, TextsAreSingleLinesTheReaderTakesBack) {
    struct Fall {
        const char* name;
        std::string ein, aus;
    } faelle[] = {
        {"line breaks", "zwei\r\nZeilen\ndrei", "zwei  Zeilen drei"},
        {"comma and quote", "sagt \"nein\", dann ja", "sagt 'nein', dann ja"},
        {"blanks around", "  Mitte  ", "Mitte"},
        {"looks like a header", "[BEMERKUNG]", "(BEMERKUNG]"},
        {"arrow", "Kaufpreis Land 30 \u2192 50", "Kaufpreis Land 30 -> 50"},
        {"outside Latin-1", "Haus \u20AC", "Haus ?"},
        {"umlauts", "Schwertbrüder Schloß", "Schwertbrüder Schloß"},
    };
    Spielprotokoll p;
    for (const Fall& f : faelle)
        p.Anfuegen(Eintrag(0, f.ein, f.ein));
    ASSERT_EQ(p.anzahl(), std::size(faelle));
    Spiel s = Gespielt(4, 10);
    Spielprotokoll gelesen;
    // The file text is built from s before the reader starts to fill the same s.
    const LeseErgebnis r = SpielDateiLesenText(s, gelesen, SpielDateiText(s, p));
    ASSERT_TRUE(r.vollstaendig());
    EXPECT_TRUE(r.luecken.empty());
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        EXPECT_EQ(p.eintrag(i).Text, faelle[i].aus);
        EXPECT_EQ(p.eintrag(i).Begruendung, faelle[i].aus);
    }
    EXPECT_EQ(gelesen, p);
}

TEST(Protokoll, SaveAndOpenCarryTheRecordByteForByte) {
    Spielprotokoll p = Protokoll(300);
    // A reason is set by entry number. Nothing has been dropped here, so number 7 is also position
    // 7. The comma in it takes the quoted form through the round trip.
    ASSERT_TRUE(p.BegruendungSetzen(7, "Gruppe hat sich beschwert, zu Recht"));
    const std::string text = SpielDateiText(MitBemerkung(), p);
    Spiel s = Programmstartspiel();
    // Starts with three entries of its own; the comparison with p fails if reading adds to a
    // record instead of replacing it.
    Spielprotokoll gelesen = Protokoll(3);
    ASSERT_TRUE(SpielDateiLesenText(s, gelesen, text).vollstaendig());
    EXPECT_EQ(gelesen, p);
    EXPECT_EQ(SpielDateiText(s, gelesen), text);
    // A reader that takes no record reads the same game.
    Spiel ohne = Programmstartspiel();
    ASSERT_TRUE(SpielDateiLesenText(ohne, text).vollstaendig());
    // The game read without a record is written with the record read before, so equal bytes mean
    // that both readers got the same game.
    EXPECT_EQ(SpielDateiText(ohne, gelesen), text);
}

TEST(Protokoll, AnOldFileOpensWithAnEmptyRecord) {
    Spiel s = Programmstartspiel();
    // These five entries must go: a file without the section empties the record, and its absence
    // is no gap to report.
    Spielprotokoll p = Protokoll(5);
    const LeseErgebnis r = SpielDateiLesenText(s, p, SpielDateiText(MitBemerkung()));
    EXPECT_TRUE(r.vollstaendig());
    EXPECT_TRUE(r.luecken.empty());
    EXPECT_TRUE(p.leer());
    EXPECT_EQ(s.Bemerkung, "Zum Schluss");
}

// Entries are read up to the first bad one and nothing after it is kept: with a bad year in the
// second entry only one remains, though the third is whole. A count that cannot be used keeps
// none, while 9 for 3 entries keeps the 3 that are there. The game itself loads with code 0 in
// each case, with one gap reported.
TEST(Protokoll, ADamagedRecordLoadsTheGameAndSaysSo) {
    const std::string gut = SpielDateiText(MitBemerkung(), Protokoll(3));
    const std::size_t a = gut.find("[PROTOKOLL]");
    struct Fall {
        const char* name;
        std::string von, nach;
        std::size_t behalten; // entries kept
    } faelle[] = {
        {"count no number", "Eintr\xE4ge :\r\n 3 ", "Eintr\xE4ge :\r\nviele", 0},
        {"count too large", "Eintr\xE4ge :\r\n 3 ", "Eintr\xE4ge :\r\n 30000 ", 0},
        {"more entries than there are", "Eintr\xE4ge :\r\n 3 ", "Eintr\xE4ge :\r\n 9 ", 3},
        {"group out of range", "\r\n 3 \r\n 3 \r\n3 Haus", "\r\n 7 \r\n 3 \r\n3 Haus", 2},
        {"year no number", "\r\n 2 \r\n 2 \r\n2 Haus", "\r\n 2 \r\nzwei\r\n2 Haus", 1},
        {"the file ends inside", "3 Haus gekauft\r\n\r\n[BEMERKUNG]\r\nZum Schluss\r\n",
         "3 Haus gekauft\r\n", 2},
        {"dropped count no number", "hier :\r\n0\r\n", "hier :\r\nkeine\r\n", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string text = gut;
        // Searches from the record's header on, so that a match in the game's own sections is not
        // damaged instead.
        const std::size_t stelle = text.find(f.von, a);
        ASSERT_NE(stelle, std::string::npos);
        text.replace(stelle, f.von.size(), f.nach);
        Spiel s = Programmstartspiel();
        Spielprotokoll p;
        const LeseErgebnis r = SpielDateiLesenText(s, p, text);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(s.Erwerb, MitBemerkung().Erwerb);
        // The section after the record is read, when there is one.
        EXPECT_EQ(s.Bemerkung, text.find("[BEMERKUNG]") != std::string::npos ? "Zum Schluss" : "");
        // Has to hold before the first gap is looked at below.
        ASSERT_EQ(r.luecken.size(), 1u);
        EXPECT_NE(r.luecken[0].find("[PROTOKOLL]"), std::string::npos) << r.luecken[0];
        ASSERT_TRUE(r.meldung);
        EXPECT_EQ(p.anzahl(), f.behalten);
    }
}

TEST(Protokoll, TheBoundKeepsTheNewestAndTheFileWithinTheReadersLimit) {
    // The longest texts an entry keeps, in more entries than the bound.
    const std::string lang(2 * Spielprotokoll::MaxText, 'W');
    Spielprotokoll p;
    const std::size_t mehr = Spielprotokoll::Grenze + 1234;
    // The number stands in front, so it survives the cutting of the overlong text and tells the
    // entries apart; the comma makes the file quote each text.
    for (std::size_t i = 0; i < mehr; ++i)
        p.Anfuegen(Eintrag(static_cast<int>(i), std::to_string(i) + ", " + lang, lang));
    ASSERT_EQ(p.anzahl(), Spielprotokoll::Grenze);
    EXPECT_EQ(p.weggelassen(), 1234u);
    // Dropping entries moves positions but not numbers: with 1234 gone, position 0 holds the entry
    // with number 1234.
    EXPECT_EQ(p.eintrag(0).Text.substr(0, 6), "1234, ");
    EXPECT_EQ(p.nummer(0), 1234u);
    // The seven characters are five digits, a comma and a blank, so this holds only while mehr - 1
    // has five digits.
    EXPECT_EQ(p.eintrag(p.anzahl() - 1).Text.substr(0, 7), std::to_string(mehr - 1) + ", ");
    // Number 1233 is the last one dropped and is refused; mehr - 1 is the newest and still takes a
    // reason.
    EXPECT_FALSE(p.BegruendungSetzen(1233, "zu alt"));
    EXPECT_TRUE(p.BegruendungSetzen(mehr - 1, "neu"));

    const std::string text = SpielDateiText(Gespielt(4, 20), p);
    // Far within the limit: the game's own names may take the rest.
    EXPECT_LT(text.size(), MaxDateigroesse / 4);
    Spiel s = Programmstartspiel();
    Spielprotokoll gelesen;
    const LeseErgebnis r = SpielDateiLesenText(s, gelesen, text);
    ASSERT_TRUE(r.vollstaendig());
    EXPECT_TRUE(r.luecken.empty());
    EXPECT_EQ(gelesen, p);
}

// A record with values: entries of every sort of value, names with the
// characters the file's items would take apart, a starting point.
Spielprotokoll MitWerten() {
    Spiel vorher = Gespielt(4, 10);
    Spiel nachher = vorher;
    // Five changes follow: a table cell, a negative price, a name, the note and the debt switch.
    // ValuesAndStartingPointReadBackExactly counts on at least five values in the first entry.
    nachher.Erwerb(2, 5, 3) = 4;
    nachher.Preis(3) = -7;
    nachher.Gruppenname(2) = "[Ritter], \"die\" 100% ";
    nachher.Bemerkung = " a\r\nb\t";
    nachher.SchuldenErlaubt = 1;
    Spielprotokoll p;
    Protokolleintrag e = Eintrag(0, "Vorgaben: viel");
    e.Art = Eintragsart::Aenderung;
    e.Korrektur = true;
    e.Werte = WerteVergleichen(vorher, nachher, false);
    // The game passed along is the one before the entry; after this first call the record has its
    // starting point.
    p.Anfuegen(std::move(e), &vorher);
    Protokolleintrag offen = Eintrag(1, "Gespeichert: SPIEL.GVN");
    offen.Art = Eintragsart::Gespeichert;
    p.Anfuegen(std::move(offen), &nachher);
    Spiel groesser = nachher;
    // The year count and the tables have to grow together before the comparison, so that the last
    // entry holds a change of size.
    groesser.AnzJahre = 12;
    TabellenVergroessern(groesser, 4, 11, 12);
    Protokolleintrag neu = Eintrag(2, "Neues Spiel");
    neu.Art = Eintragsart::NeuesSpiel;
    neu.Werte = WerteVergleichen(nachher, groesser, true);
    p.Anfuegen(std::move(neu), &nachher);
    return p;
}

TEST(Protokoll, ValuesAndStartingPointReadBackExactly) {
    const Spielprotokoll p = MitWerten();
    ASSERT_TRUE(p.anfang());
    ASSERT_GE(p.eintrag(0).Werte.size(), 5u);
    const std::string text = SpielDateiText(MitBemerkung(), p);
    // The starting point announces the record; the values follow it.
    const std::size_t anfang = text.find("[PROTOKOLLANFANG]\r\n"),
                      protokoll = text.find("[PROTOKOLL]\r\n"),
                      werte = text.find("[PROTOKOLLWERTE]\r\n"),
                      bemerkung = text.find("[BEMERKUNG]\r\n");
    // With the chain below, a missing section shows up as well, since npos is greater than every
    // real position.
    ASSERT_NE(anfang, std::string::npos);
    EXPECT_LT(anfang, protokoll);
    EXPECT_LT(protokoll, werte);
    EXPECT_LT(werte, bemerkung);
    Spiel s = Programmstartspiel();
    Spielprotokoll gelesen;
    const LeseErgebnis r = SpielDateiLesenText(s, gelesen, text);
    ASSERT_TRUE(r.vollstaendig());
    EXPECT_TRUE(r.luecken.empty());
    EXPECT_EQ(gelesen, p);
    EXPECT_EQ(SpielDateiText(s, gelesen), text);
    // A reader that takes no record skips the new sections like any unknown one.
    Spiel ohne = Programmstartspiel();
    ASSERT_TRUE(SpielDateiLesenText(ohne, text).vollstaendig());
    // The note lies behind the skipped sections, so it arrives only if the reader finds its way
    // out of them.
    EXPECT_EQ(ohne.Bemerkung, "Zum Schluss");
}

TEST(Protokoll, ACutOrDamagedStartingPointIsTold) {
    const std::string gut = SpielDateiText(MitBemerkung(), MitWerten());
    // Cut just before the record, or between the record and its values: cut.
    for (const char* kopf : {"[PROTOKOLL]\r\n", "[PROTOKOLLWERTE]\r\n"}) {
        SCOPED_TRACE(kopf);
        Spiel s = Programmstartspiel();
        Spielprotokoll p;
        // The shortened text ends at a whole line and would otherwise pass for a finished file. It
        // is the starting point that announces the record and its values, so their absence gives
        // code 62. The closing bracket in the header keeps the search from stopping at the longer
        // names.
        const LeseErgebnis r = SpielDateiLesenText(s, p, gut.substr(0, gut.find(kopf)));
        EXPECT_EQ(r.code, 62);
        ASSERT_TRUE(r.meldung);
        EXPECT_EQ(r.meldung->text, "Dateilänge nicht korrekt oder so !");
    }
    // A value that names no member, or a starting point of the wrong shape:
    // the record reads as text, without values to replay, and says so.
    struct Fall {
        const char* name;
        std::string von, nach;
    } faelle[] = {
        {"unknown member", "W:Erwerb", "W:Irgendwas"},
        {"starting point too large", "Erwerb\r\n 4 ", "Erwerb\r\n 900 "},
        {"text not encoded", "\r\n=[Ritter", "\r\n[Ritter"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string text = gut;
        // Starts at the starting point, because the game's sections before it must stay as they
        // are.
        const std::size_t stelle = text.find(f.von, text.find("[PROTOKOLLANFANG]"));
        ASSERT_NE(stelle, std::string::npos);
        text.replace(stelle, f.von.size(), f.nach);
        Spiel s = Programmstartspiel();
        Spielprotokoll p;
        const LeseErgebnis r = SpielDateiLesenText(s, p, text);
        EXPECT_EQ(r.code, 0);
        ASSERT_EQ(r.luecken.size(), 1u);
        EXPECT_NE(r.luecken[0].find("nachrechnen"), std::string::npos) << r.luecken[0];
        // Values and starting point go together: one bad item drops the starting point, yet all
        // three entries stay as text, and the note after them is still read.
        EXPECT_FALSE(p.anfang());
        EXPECT_EQ(p.anzahl(), 3u);
        EXPECT_EQ(s.Bemerkung, "Zum Schluss");
    }
}

} // namespace
} // namespace varlo

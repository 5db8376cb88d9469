// The session's record: every kind of step gives exactly its entries, in
// order, undo and redo included; a reason is a step; a correction is told.
#include "ui/common/spielsitzung.h"
#include "ui/common/verlauf.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

using namespace varlo;
using namespace varlo::ui;

namespace {

// Checks the wording, group and year of the entries a session writes. One session runs through a
// table of steps; after each, the earlier entries must be unchanged and exactly the listed ones
// added. Two further tests start sessions of their own: one gives an earlier entry a reason and
// follows the Geaendert flag through undo and save, the other buys before, in and after the latest
// year and listens for the correction signal. Kaufen writes to the purchase table by group and
// year, so no selection has to be made first.
constexpr int Land = 1, Haus = 5;

struct Erwartet {
    const char* text;
    // Both are 0 for a step that belongs to no single group and year, such as a change of
    // parameters.
    int gruppe, jahr;
};

struct Schritt {
    const char* name;
    std::function<void(Spielsitzung&)> tun;
    // An empty list demands that nothing is added, except for the step "opened", which the loop
    // checks separately.
    std::vector<Erwartet> eintraege; // appended by the step, oldest first
};

// Adds n to what is there, so a negative n gives something back. The entry's text follows from the
// change, not from the label: 2 reads "2 Haus gekauft", -1 reads "1 Land zurückgegeben". The label
// turns up again in "Rückgängig: Kauf".
void Kaufen(Spielsitzung& s, int g, int k, int y, int n) {
    s.Aendern(QStringLiteral("Kauf"), [=](Spiel& sp) {
        sp.Erwerb(g, k, y) = static_cast<int16_t>(sp.Erwerb(g, k, y) + n);
        return true;
    });
}

} // namespace

class SpielprotokollTest : public QObject {
    Q_OBJECT
  private slots:
    void jederSchrittEinEintrag();
    void begruendungIstEinSchritt();
    void korrekturWirdGesagt();
};

void SpielprotokollTest::jederSchrittEinEintrag() {
    // The texts quote old values left by earlier steps: the price of 50 set under "parameters"
    // returns as "50 -> 30" in the new game. Moving a step changes the texts expected after it.
    const std::vector<Schritt> schritte = {
        {"purchase", [](Spielsitzung& s) { Kaufen(s, 2, Haus, 3, 2); }, {{"2 Haus gekauft", 2, 3}}},
        {"return",
         [](Spielsitzung& s) { Kaufen(s, 2, Land, 3, -1); },
         {{"1 Land zurückgegeben", 2, 3}}},
        {"undo", [](Spielsitzung& s) { s.Rueckgaengig(); }, {{"Rückgängig: Kauf", 2, 3}}},
        {"redo", [](Spielsitzung& s) { s.Wiederholen(); }, {{"Wiederholen: Kauf", 2, 3}}},
        {"parameters",
         [](Spielsitzung& s) {
             s.Aendern(QStringLiteral("Vorgaben"), [](Spiel& sp) {
                 sp.Preis(Land) = 50;
                 sp.Lagerkapazitaet = 25;
                 return true;
             });
         },
         {{"Vorgaben: Kaufpreis Land 30 -> 50, Lagerkapazität 20 -> 25", 0, 0}}},
        {"names",
         [](Spielsitzung& s) {
             s.Aendern(QStringLiteral("Namen"), [](Spiel& sp) {
                 sp.Gruppenname(1) = "Johanniter";
                 return true;
             });
         },
         {{"Namen: Deutscher Orden -> Johanniter", 0, 0}}},
        {"note",
         [](Spielsitzung& s) {
             s.Aendern(QStringLiteral("Bemerkungen"), [](Spiel& sp) {
                 // The entry must give the label alone, without the note or its line break.
                 sp.Bemerkung = "zwei\nZeilen";
                 return true;
             });
         },
         {{"Bemerkungen", 0, 0}}},
        {"debts",
         [](Spielsitzung& s) {
             s.Aendern(QStringLiteral("Schulden zulassen"), [](Spiel& sp) {
                 sp.SchuldenErlaubt = 1;
                 return true;
             });
         },
         {{"Schulden zulassen", 0, 0}}},
        {"groups and length",
         [](Spielsitzung& s) {
             s.Aendern(QStringLiteral("Neues Spiel"), [](Spiel& sp) {
                 // The return above left Erwerb at -1 for Land. Emptying the table raises it to 0,
                 // a change of +1, hence "1 Land gekauft" in the expected text.
                 sp.AnzGruppen = 3;
                 sp.AnzJahre = 12;
                 TabellenDimensionieren(sp);
                 StandardVorgaben(sp);
                 BleibendeVorgaben(sp);
                 return true;
             });
         },
         {{"Neues Spiel: Gruppen 4 -> 3, Spieljahre 10 -> 12, Johanniter -> Deutscher Orden, "
           "Kaufpreis Land 50 -> 30, Lagerkapazität 25 -> 20, 1 Land gekauft und 1 weitere",
           0, 0}}},
        {"undo of a purchase two steps back",
         [](Spielsitzung& s) {
             // Takes back five steps, newest first, down to the parameters; each undo writes its
             // own entry. The purchase and the return before them stay in force.
             for (int i = 0; i < 5; ++i)
                 s.Rueckgaengig();
         },
         {{"Rückgängig: Neues Spiel", 0, 0},
          {"Rückgängig: Schulden zulassen", 0, 0},
          {"Rückgängig: Bemerkungen", 0, 0},
          {"Rückgängig: Namen", 0, 0},
          {"Rückgängig: Vorgaben", 0, 0}}},
        {"a step called off",
         [](Spielsitzung& s) { s.Aendern(QStringLiteral("Nichts"), [](Spiel&) { return false; }); },
         {}},
        {"restored",
         [](Spielsitzung& s) { s.Ersetzen(s.spiel(), QStringLiteral("Wiederhergestellt"), false); },
         {{"Wiederhergestellt", 0, 0}}},
        {"opened",
         [](Spielsitzung& s) {
             Spielprotokoll datei;
             // Gives the file's record an entry with a reason, to show that both text and reason
             // survive the opening.
             datei.Anfuegen({"1.1.2026 10:00:00", "", 1, 1, "aus der Datei", "weil"});
             s.Ersetzen(s.spiel(), datei, QStringLiteral("Öffnen"), true);
         },
         {}},
    };
    Spielsitzung s;
    QSignalSpy geaendert(&s, &Spielsitzung::geaendert);
    for (const Schritt& schritt : schritte) {
        const QByteArray name(schritt.name);
        // A copy, because the step appends to the session's own record, which p below refers to.
        const Spielprotokoll vorher = s.protokoll();
        schritt.tun(s);
        const Spielprotokoll& p = s.protokoll();
        // Opening puts the file's record in place of the session's, so the append-only checks
        // below cannot hold for it.
        if (name == "opened") {
            // The file's record, then the opening.
            QCOMPARE(p.anzahl(), std::size_t{2});
            QCOMPARE(p.eintrag(0).Text, std::string("aus der Datei"));
            QCOMPARE(p.eintrag(0).Begruendung, std::string("weil"));
            QVERIFY(p.eintrag(1).Art == Eintragsart::Geoeffnet);
            continue;
        }
        QVERIFY2(p.anzahl() == vorher.anzahl() + schritt.eintraege.size(), name);
        for (std::size_t i = 0; i < vorher.anzahl(); ++i)
            QVERIFY2(p.eintrag(i) == vorher.eintrag(i), name); // append-only
        for (std::size_t i = 0; i < schritt.eintraege.size(); ++i) {
            const Protokolleintrag& e = p.eintrag(vorher.anzahl() + i);
            QCOMPARE(QString::fromStdString(e.Text), QString::fromUtf8(schritt.eintraege[i].text));
            QVERIFY2(e.Gruppe == schritt.eintraege[i].gruppe, name);
            QVERIFY2(e.Jahr == schritt.eintraege[i].jahr, name);
            // 19 characters fit a date with two-digit day and month and four-digit year, a space
            // and a time with seconds: 10 + 1 + 8.
            QVERIFY2(e.Zeit.size() == 19, name);
            QVERIFY2(e.Begruendung.empty(), name);
        }
    }
}

void SpielprotokollTest::begruendungIstEinSchritt() {
    Spielsitzung s;
    Kaufen(s, 1, Haus, 2, 1);
    s.Gesichert();
    // The save is an entry of its own, without a change of the game.
    QCOMPARE(s.protokoll().anzahl(), std::size_t{2});
    QVERIFY(s.protokoll().eintrag(1).Art == Eintragsart::Gespeichert);
    QVERIFY(s.protokoll().eintrag(1).Werte.empty());
    // Created after the purchase and the save, so the counts below start with the reason.
    QSignalSpy geaendert(&s, &Spielsitzung::geaendert);
    // Entries are addressed by their number, not by their index in the record.
    const std::uint64_t nummer = s.protokoll().nummer(0);
    QVERIFY(s.BegruendungSetzen(nummer, QStringLiteral("Zettel\nnachgezählt")));
    // The line break in the reason has become a space, so it stays on one line.
    QCOMPARE(s.protokoll().eintrag(0).Begruendung, std::string("Zettel nachgezählt"));
    QCOMPARE(s.protokoll().anzahl(), std::size_t{3});
    QCOMPARE(s.protokoll().eintrag(2).Text,
             std::string("Begründung zu 1 Haus gekauft: Zettel nachgezählt"));
    // The reason's entry takes group and year from the purchase it explains.
    QCOMPARE(s.protokoll().eintrag(2).Gruppe, int16_t{1});
    QCOMPARE(s.protokoll().eintrag(2).Jahr, int16_t{2});
    // A reason alone counts as an unsaved change, though the save just before had covered the
    // game.
    QCOMPARE(s.werte().Geaendert, int16_t{1});
    QCOMPARE(geaendert.count(), 1);
    // Undone, the purchase leaves the reason, which stays unsaved.
    s.Rueckgaengig();
    QCOMPARE(s.protokoll().eintrag(0).Begruendung, std::string("Zettel nachgezählt"));
    QCOMPARE(s.werte().Geaendert, int16_t{1});
    s.Gesichert();
    QCOMPARE(s.werte().Geaendert, int16_t{0});
    // Five entries exist by now: purchase, save, reason, undo and save. This number belongs to
    // none of them, so the call must refuse.
    QVERIFY(!s.BegruendungSetzen(nummer + 5, QStringLiteral("gibt es nicht")));
    // One signal from the reason and one from the undo; neither the second save nor the refused
    // reason sends any.
    QCOMPARE(geaendert.count(), 2);
}

void SpielprotokollTest::korrekturWirdGesagt() {
    struct Fall {
        const char* name;
        int jahr;
        bool korrektur;
    } faelle[] = {
        {"the latest year", 4, false}, {"a later year", 5, false}, {"an earlier year", 2, true}};
    for (const Fall& f : faelle) {
        Spielsitzung s;
        // Sets year 4 as the latest with a purchase. The second one is made by another group, so
        // the latest year is taken over all groups: year 2 is a correction, years 4 and 5 are not.
        Kaufen(s, 1, Haus, 4, 1);
        // Watches from here on, so the first purchase cannot add to the count.
        QSignalSpy korrigiert(&s, &Spielsitzung::korrigiert);
        Kaufen(s, 2, Land, f.jahr, 1);
        QVERIFY2(korrigiert.count() == (f.korrektur ? 1 : 0), f.name);
        // The signal's argument exists only if one was sent. Year index 2 is told as 1502.
        if (f.korrektur)
            QCOMPARE(korrigiert.at(0).at(0).toString(),
                     QStringLiteral("Korrektur 1502 – Strg+B: Begründung"));
    }
}

QTEST_GUILESS_MAIN(SpielprotokollTest)
#include "spielprotokoll_test.moc"

// The game board against the stand-in application and the scripted skript.
#include "model/diagramm.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/board/spinbutton.h"
#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/common/vorgezeichnet.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

using Aenderung = std::function<void(Spiel&)>;
// Lets the test data tables carry a change of the game: addColumn and QFETCH pass values through
// QVariant, which needs the function type registered as a metatype.
Q_DECLARE_METATYPE(Aenderung)

namespace {

// The numbers hold red in the lowest byte, then green, then blue, so 0x0000FF is red and 0x80FFFF
// (red 255, green 255, blue 128) is light yellow.
const QColor Grau = Farbe(0xC0C0C0), Schwarz = Farbe(0), Weiss = Farbe(0xFFFFFF),
             Rot = Farbe(0x0000FF), Gruen = Farbe(0x00FF00), Dunkelgrau = Farbe(0x808080),
             Hellgelb = Farbe(0x80FFFF);

// One game with its board, made anew in each test so that no state carries over. The order of the
// members matters: `plan` is built on `app`, so it is declared after it and destroyed before it.
struct Brett {
    TestAnwendung app;
    std::unique_ptr<frmSpiel> plan;

    explicit Brett(const Aenderung& vorher = {}) {
        if (vorher) test::Einrichten(app.sitzung(), vorher);
        plan = std::make_unique<frmSpiel>(app);
    }
    // The live game, not a copy. A value written through it goes past the session, so nothing is
    // recomputed or redrawn until the next action on the board; several tests rely on this.
    Spiel& s() { return app.spielstand; }
    // A missing panel ends the whole test program with its name instead of handing out a null
    // pointer, so callers may use the result unchecked.
    Panel3D* panel(const QString& name) {
        auto* p = plan->findChild<Panel3D*>(name);
        if (!p) qFatal("no panel %s", qPrintable(name));
        return p;
    }
    QString zahl(const QString& name) { return panel(name)->caption(); }
    // The figure shown for one kind of property: `art("pnlKosten", 5)` reads the caption of
    // "pnlKosten_5".
    QString art(const char* name, int k) {
        return zahl(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(k));
    }
    // Calls the handler directly instead of clicking, once per unit. A refused purchase does not
    // stop the loop, so callers check messages and counts themselves.
    void kaufen(int k, int n = 1) {
        for (int i = 0; i < n; ++i)
            plan->spnKaufen_SpinUp(k);
    }
};

// QCOMPARE leaves only the function it stands in. After a mismatch here the test is marked as
// failed, but the calling test runs on, and the reported line is the one in this helper.
void ErwarteFarben(Panel3D* p, const QColor& hg, const QColor& text) {
    QCOMPARE(p->hintergrund(), hg);
    QCOMPARE(p->textfarbe(), text);
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in `_data` is no test of its own: it
// fills the rows with which the slot of the same name is then run, once for each row. Most tests
// call the board's handlers directly and read the result from panels, the game, the recorded
// messages and the scripted skript.
class frmSpielTest : public QObject {
    Q_OBJECT
  private slots:
    void nachDemLaden();
    void bilderEinmalGemacht();
    void hilfetexte_data();
    void hilfetexte();
    void ablehnungen_data();
    void ablehnungen();
    void kaufenBisDasGeldAlleIst();
    void schuldenErlaubt();
    void zurueckgebenBeiNullRechnetNeu();
    void jahresgrenzenRechnenNeu();
    void gruppenwahlRechnetNichtNeu();
    void gruppeAusAnderemFenster();
    void farbenUndZahlen();
    void balken_data();
    void balken();
    void balkenTippZeigtNamenWieSie();
    void wappenUndArtenNennenIhreNamen();
    void bildschirmleserLiestDieZahlen();
    void neuLadenBehaeltKaeufe();
    void art11Zeile();
    void ueberlaufNimmtDenKaufZurueck();
    void jahreswechselMitUeberlauf();
    void auswahlAusserhalbDerTabellen();
    void ereignisUndUhr();
    void knoepfe();
    void spinButton();
    void hintergrundZwischenDenFeldern();
    void felderAnIhremPlatz();
};

// The state before a group is chosen: group 0, year 1, every figure of the eleven kinds at 0 in
// neutral colours, no purchase buttons, no message and no change noted.
void frmSpielTest::nachDemLaden() {
    Brett b;
    QCOMPARE(b.plan->windowTitle(), QStringLiteral("VARLO  I"));
    QCOMPARE(b.s().AktGruppe, 0);
    QCOMPARE(b.s().AktJahr, 1);
    QCOMPARE(b.app.programmwerte.Kalenderjahr, 1501);
    QCOMPARE(b.zahl("pnlJahr"), QStringLiteral("1501"));
    for (int k = 1; k <= 11; ++k) {
        // isVisibleTo asks for the button's state within the board, so the answer does not depend
        // on whether the board itself is on screen.
        QVERIFY(!b.plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_%1").arg(k))
                     ->isVisibleTo(b.plan.get()));
        for (const char* spalte :
             {"pnlKaufen", "pnlKosten", "pnlBesitzAlt", "pnlBesitzNeu", "pnlSteuern"}) {
            Panel3D* p = b.panel(QStringLiteral("%1_%2").arg(spalte).arg(k));
            QCOMPARE(p->caption(), QStringLiteral("0"));
            ErwarteFarben(p, Grau, Schwarz);
        }
    }
    // The bars set the groups' end wealth against the largest one. All groups start alike here, so
    // each of them equals the largest and has a full bar.
    for (int g = 1; g <= 4; ++g)
        QCOMPARE(b.panel(QStringLiteral("pnlGruppe_%1").arg(g))->flutProzent(), 100);
    // Yellow, with red in the low byte and green in the next, written out as a number; the bar
    // test takes its colours from the model's table instead.
    QCOMPARE(b.panel("pnlGruppe_2")->flutfarbe(), Farbe(0x00FFFF));
    QVERIFY(b.app.meldungen.isEmpty());
    QVERIFY(b.app.skript.nachrichten.isEmpty());
    QCOMPARE(b.app.programmwerte.Geaendert, 0);
}

// Controls that come in numbered series are sampled by one member each, with differing numbers.
// The texts are compared exactly, including the two leading spaces and the one trailing space of
// "pnlSteuern_10".
void frmSpielTest::hilfetexte_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const std::pair<const char*, const char*> tabelle[] = {
        {"cmdAbbruch", "  Spielplan ausblenden"},
        {"cmdBesitz_4", "  Besitzschaubild anzeigen"},
        {"cmdEreignis", "  unvorhergesehenes Ereignis auslösen"},
        {"cmdHilfe", "  Hilfe aufrufen"},
        {"cmdKestrum", "  Copyright"},
        {"cmdStart", "  Spielbeginn (Uhren starten)"},
        {"grpGruppe_3", "  Spielstände für die Spielgruppen anzeigen"},
        {"pnlAnfangsbestand", "  Finanzen zu Beginn des laufenden Jahres"},
        {"pnlBesitzAlt_11", "  Besitz zu Beginn des laufenden Jahres"},
        {"pnlBesitzNeu_2", "  Besitz zum gegenwärtigen Zeitpunkt"},
        {"pnlFKorn", "  Kosten für KornNotkauf beim Jahreswechsel"},
        {"pnlGesamtkosten", "  Ausgaben im laufenden Jahr"},
        {"pnlGruppe_1", "  Finanzsituation im Verhältnis zu den anderen Gruppen"},
        {"pnlHaben", "  zur Verfügung stehendes Geld im laufenden Jahr"},
        {"pnlImLager", "  In Lagerhallen befindliches Korn"},
        {"pnlJahr", "  aktuelles Jahr"},
        {"pnlKaufen_1", "  im laufenden Jahr gekaufter Besitz"},
        {"pnlKornKaputt", "  überschüssiges nicht gelagertes Korn geht kaputt"},
        {"pnlKornkauf", "  zur Ernährung fehlendes Korn wird automatisch gekauft"},
        {"pnlKornkosten", "  Kosten für automatisch gekauftes Korn"},
        {"pnlKornZuviel", "  überschüssiges Korn (kann gelagert werden oder verkommt)"},
        {"pnlKosten_7", "  Ausgaben für im laufenden Jahr getätigte Einkäufe"},
        {"pnlLandBebaut", "  zum gegenwärtigen Zeitpunkt bebautes Land"},
        {"pnlLandFrei", "  zum gegenwärtigen Zeitpunkt eigenes unbebautes Land"},
        {"pnlNaechstesGesamt", "  im nächsten Jahr zur Verfügung stehendes Geld"},
        {"pnlSteuerGesamt", "  Steuereinnahmen beim Jahreswechsel"},
        {"pnlSteuern_10", "  jährliche Steuereinnahmen aus dem jeweiligen Besitz "},
        {"pnlTimer", "  seit Spielbeginn vergangene Zeit"},
    };
    // The texts contain umlauts and are UTF-8 in the source, so they need fromUtf8; the names are
    // plain ASCII.
    for (const auto& [name, text] : tabelle)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
}

void frmSpielTest::hilfetexte() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    Brett b;
    auto* w = b.plan->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(HilfeVon(w), text);
}

// The column `bild` also selects the kind of answer: 0 or more is the picture of a message dialog,
// -1 stands for the plain box and -2 for no answer at all. Several rows break two rules at once
// and so fix the order in which the board checks them.
void frmSpielTest::ablehnungen_data() {
    QTest::addColumn<Aenderung>("lage");
    QTest::addColumn<int>("art");
    QTest::addColumn<bool>("hoch");
    QTest::addColumn<int>("bild");
    QTest::addColumn<QString>("text"); // message dialog text, or the plain box's first line
    QTest::addColumn<QString>("knopf");
    const QString schade = QStringLiteral("Schade");
    // A new game has no free land, so this purchase fails on the limit and on the land; the limit
    // must be the one reported.
    QTest::newRow("Limit vor Land") << Aenderung([](Spiel& s) { s.Kauflimit(3) = 0; }) << 3 << true
                                    << 1 << QStringLiteral("Höchstbesitzzahl erreicht !") << schade;
    // Neither land nor money is there; the land is reported first.
    QTest::newRow("Land vor Geld")
        << Aenderung([](Spiel& s) { s.Vermoegen(1, 0) = 0; }) << 3 << true << 7
        << QStringLiteral("Dafür reicht das Land nicht !") << schade;
    // One unit of kind 1 costs 30, so 29 is the largest sum that is still refused. Kind 1 is the
    // land itself and needs no free land, so the money check is reached.
    QTest::newRow("Geld") << Aenderung([](Spiel& s) { s.Vermoegen(1, 0) = 29; }) << 1 << true << 8
                          << QStringLiteral("Dafür reicht das Geld nicht !") << schade;
    // Nothing of kind 6 has been bought yet, so a limit of 1 refuses the purchase only because the
    // property owned at the start counts towards it.
    QTest::newRow("Anfangsbesitz am Limit")
        << Aenderung([](Spiel& s) { s.Kauflimit(6) = 1; }) << 6 << true << 1
        << QStringLiteral("Höchstbesitzzahl erreicht !") << schade;
    // Kind 9 cannot be bought at all, but the limit is checked before that: at the limit the
    // dialog appears, and in the next row, without it, the plain box.
    QTest::newRow("Kornfeld am Limit")
        << Aenderung([](Spiel& s) { s.Kauflimit(9) = 0; }) << 9 << true << 1
        << QStringLiteral("Höchstbesitzzahl erreicht !") << schade;
    QTest::newRow("Kornfeld") << Aenderung() << 9 << true << -1
                              << QStringLiteral("Das ist nicht möglich !") << QString();
    // Nothing of kind 1 has been bought either, yet the missing free land is what gets reported.
    QTest::newRow("Land zurück ohne freies")
        << Aenderung() << 1 << false << 7 << QStringLiteral("Kein freies Land übrig !")
        << QStringLiteral("!!!");
    // Giving back kind 9 does nothing and tells nothing.
    QTest::newRow("Kornfeld zurück") << Aenderung() << 9 << false << -2 << QString() << QString();
}

// A refusal shows its message and leaves the game and the board as they were.
void frmSpielTest::ablehnungen() {
    // Each row sets up its situation, chooses group 1 and tries one step up or down for one kind.
    QFETCH(Aenderung, lage);
    QFETCH(int, art);
    QFETCH(bool, hoch);
    QFETCH(int, bild);
    QFETCH(QString, text);
    QFETCH(QString, knopf);
    Brett b(lage);
    b.plan->grpGruppe_Click(1);
    // Copied after the group is chosen, because the choice itself changes the game and would make
    // the comparison below fail.
    const Spiel vorher = b.s();
    const QString haben = b.zahl("pnlHaben");
    hoch ? b.plan->spnKaufen_SpinUp(art) : b.plan->spnKaufen_SpinDown(art);
    // Compares the game as a whole, so a refusal that leaves a trace in any compared table fails,
    // not just one in the purchases.
    QVERIFY(b.s() == vorher);
    QCOMPARE(b.zahl("pnlHaben"), haben);
    QCOMPARE(b.art("pnlKaufen", art), QStringLiteral("0"));
    QCOMPARE(b.app.programmwerte.Geaendert, 0);
    if (bild >= 0) {
        QCOMPARE(b.app.meldungen.size(), 1);
        QCOMPARE(b.app.meldungen[0].bild, bild);
        QCOMPARE(b.app.meldungen[0].text, text);
        QCOMPARE(b.app.meldungen[0].zahl, 1);
        QCOMPARE(b.app.meldungen[0].knopf, knopf);
        QVERIFY(b.app.skript.nachrichten.isEmpty());
    } else if (bild == -1) {
        QVERIFY(b.app.meldungen.isEmpty());
        QCOMPARE(b.app.skript.nachrichten.size(), 1);
        const auto& n = b.app.skript.nachrichten[0];
        QVERIFY(n.text.startsWith(text + QStringLiteral("\r\n\r\n")));
        QCOMPARE(n.text.count(QStringLiteral("\r\n\r\n")), 2);
        QCOMPARE(n.symbol, Symbol::Keins);
        QCOMPARE(n.knoepfe, Knoepfe::OK);
        QCOMPARE(n.titel, Programmtitel);
    } else {
        QVERIFY(b.app.meldungen.isEmpty());
        QVERIFY(b.app.skript.nachrichten.isEmpty());
    }
}

// With 90 and a price of 30 the money goes 90, 30 after two units, then 0. The third purchase uses
// up exactly what is left and must pass; the fourth is refused and leaves the count at 3.
void frmSpielTest::kaufenBisDasGeldAlleIst() {
    Brett b([](Spiel& s) { s.Vermoegen(2, 0) = 90; });
    b.plan->grpGruppe_Click(2);
    b.kaufen(1, 2);
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("30"));
    b.kaufen(1); // exactly the price left
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("0"));
    QVERIFY(b.app.meldungen.isEmpty());
    b.kaufen(1);
    QCOMPARE(b.app.meldungen.size(), 1);
    QCOMPARE(b.app.meldungen[0].text, QStringLiteral("Dafür reicht das Geld nicht !"));
    QCOMPARE(b.s().Erwerb(2, 1, 1), 3);
    QCOMPARE(b.art("pnlKaufen", 1), QStringLiteral("3"));
    QCOMPARE(b.art("pnlKosten", 1), QStringLiteral("90"));
    QCOMPARE(b.zahl("pnlGesamtkosten"), QStringLiteral("90"));
    // 6 owned at the start plus the 3 bought; the original 6 are all built on, so the 3 new ones
    // are the free land.
    QCOMPARE(b.art("pnlBesitzNeu", 1), QStringLiteral("9"));
    QCOMPARE(b.zahl("pnlLandFrei"), QStringLiteral("3"));
    // Nothing is left over, so next year's money is the 60 of taxes alone.
    QCOMPARE(b.zahl("pnlNaechstesGesamt"), QStringLiteral("60"));
    QCOMPARE(b.app.programmwerte.Geaendert, 1);
    // The free land now carries a house; taking land back is allowed again.
    b.kaufen(5);
    // The purchase of kind 5 takes one of the three free units. It went through with 0 money left,
    // so this kind costs nothing in this game.
    QCOMPARE(b.zahl("pnlLandFrei"), QStringLiteral("2"));
    b.plan->spnKaufen_SpinDown(1);
    // Two units were free, so one can go back: the count falls from 3 to 2 and its price of 30
    // returns to the money.
    QCOMPARE(b.s().Erwerb(2, 1, 1), 2);
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("30"));
}

// With debts allowed the money check falls away: from -10 a purchase at 30 leads to -40 without a
// message. Figures below zero are white on red.
void frmSpielTest::schuldenErlaubt() {
    Brett b([](Spiel& s) {
        s.SchuldenErlaubt = 1;
        s.Vermoegen(1, 0) = -10;
    });
    b.plan->grpGruppe_Click(1);
    b.kaufen(1);
    QVERIFY(b.app.meldungen.isEmpty());
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("-40"));
    ErwarteFarben(b.panel("pnlHaben"), Rot, Weiss);
    ErwarteFarben(b.panel("pnlAnfangsbestand"), Rot, Weiss);
}

// The game is recomputed after every change, so a return at 0 has nothing to
// recompute: no step, Geaendert untouched, the board as it was.
void frmSpielTest::zurueckgebenBeiNullRechnetNeu() {
    Brett b([](Spiel& s) { s.Vermoegen(1, 0) = 500; });
    b.plan->grpGruppe_Click(1);
    // Taken after the group choice, so that the comparison at the end covers the return alone.
    const Spiel vorher = b.s();
    b.plan->spnKaufen_SpinDown(3);
    QCOMPARE(b.art("pnlKaufen", 3), QStringLiteral("0"));
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("500"));
    QCOMPARE(b.app.programmwerte.Geaendert, 0);
    QVERIFY(b.app.schritte.isEmpty());
    QVERIFY(b.s() == vorher);
}

void frmSpielTest::jahresgrenzenRechnenNeu() {
    Brett b([](Spiel& s) { s.Vermoegen(1, 0) = 100; });
    b.plan->grpGruppe_Click(1);
    // Already in year 1, so the step back leaves the year and the figures as they are.
    b.plan->spnJahr_SpinDown();
    QCOMPARE(b.zahl("pnlJahr"), QStringLiteral("1501"));
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("100"));
    // Nine steps lead from year 1 to year 10, the last one; the remaining three must not go beyond
    // it.
    for (int i = 0; i < 12; ++i)
        b.plan->spnJahr_SpinUp();
    QCOMPARE(b.s().AktJahr, 10);
    QCOMPARE(b.app.programmwerte.Kalenderjahr, 1510);
    QCOMPARE(b.zahl("pnlJahr"), QStringLiteral("1510"));
    b.plan->spnJahr_SpinUp();
    // 100 at the start plus nine years of 60 in taxes make 640. Another step at the last year must
    // not add a further year's taxes.
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("640"));
    // Year 2: the start money is last year's money plus last year's taxes.
    while (b.s().AktJahr > 2)
        b.plan->spnJahr_SpinDown();
    // 100 from year 1 plus its 60 in taxes.
    QCOMPARE(b.zahl("pnlAnfangsbestand"), QStringLiteral("160"));
}

// Choosing a group shows the stored figures as they are; stepping the year computes the costs of
// the year then shown. The test tells the two apart by writing to the game directly and watching
// which figures follow.
void frmSpielTest::gruppenwahlRechnetNichtNeu() {
    Brett b;
    b.plan->grpGruppe_Click(1);
    b.plan->spnJahr_SpinUp();
    b.s().Erwerb(2, 1, 2) = 2; // not yet recomputed: no cost record
    b.plan->grpGruppe_Click(2);
    // The purchase shows at once because it is read from the game, while cost and property are
    // still those of the last computation: 0, and 6 instead of 8.
    QCOMPARE(b.art("pnlKaufen", 1), QStringLiteral("2"));
    QCOMPARE(b.art("pnlKosten", 1), QStringLiteral("0"));
    QCOMPARE(b.s().Besitz(2, 1, 2), 6);
    // The cost record of year 1 keeps the price of when it was shown.
    b.plan->spnJahr_SpinDown();
    b.kaufen(1);
    QCOMPARE(b.art("pnlKosten", 1), QStringLiteral("30"));
    // Set directly, so the new price has no effect until the next computation.
    b.s().Preis(1) = 50;
    b.plan->spnJahr_SpinUp();
    // Showing year 2 records its cost at the price of now, 2 × 50 = 100, while the 30 recorded for
    // year 1 under the old price stays.
    QCOMPARE(b.art("pnlKosten", 1), QStringLiteral("100"));
    QCOMPARE(b.s().Kosten(2, 1, 1), 30);
}

// The score tables and the property picture choose a group without redrawing
// the board. Its next purchase goes to that group, shown first, and leaves the
// purchases of the group it showed before alone.
void frmSpielTest::gruppeAusAnderemFenster() {
    Brett b;
    b.plan->grpGruppe_Click(1);
    b.kaufen(1, 2);
    b.plan->grpGruppe_Click(3);
    // Set behind the board's back: the board still shows group 3, whose count for kind 1 is 0.
    b.s().AktGruppe = 1; // a group button of another window
    // There is nothing of kind 7 to give back, but any press first brings the chosen group onto
    // the board. That must show group 1's two units and not write group 3's figures over them.
    b.plan->spnKaufen_SpinDown(7);
    QCOMPARE(b.s().Erwerb(1, 1, 1), 2);
    QCOMPARE(b.art("pnlKaufen", 1), QStringLiteral("2"));
    b.s().AktGruppe = 3;
    b.kaufen(1);
    // The board showed a count of 2 from group 1 just before. Counting on from that would give
    // group 3 three units; it must get one.
    QCOMPARE(b.s().Erwerb(3, 1, 1), 1);
    QCOMPARE(b.s().Erwerb(1, 1, 1), 2);
    QCOMPARE(b.art("pnlKaufen", 1), QStringLiteral("1"));
    QVERIFY(b.plan->findChild<QToolButton*>(QStringLiteral("grpGruppe_3"))->isChecked());

    // Chosen elsewhere before any group on the board: a redraw shows it, with
    // its shield pressed and the purchase buttons.
    Brett c;
    c.s().AktGruppe = 2;
    c.plan->spnJahr_SpinUp();
    QVERIFY(c.plan->findChild<QToolButton*>(QStringLiteral("grpGruppe_2"))->isChecked());
    QVERIFY(
        c.plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_1"))->isVisibleTo(c.plan.get()));
}

// Colours depend on the figure: a value of 0 is mostly neutral grey, while a positive one takes
// the colour of its column. Free land is the exception, since 0 there is a shortage and shows in
// red.
void frmSpielTest::farbenUndZahlen() {
    Brett b;
    b.plan->grpGruppe_Click(1);
    QCOMPARE(b.zahl("pnlAnfangsbestand"), QStringLiteral("100"));
    ErwarteFarben(b.panel("pnlAnfangsbestand"), Gruen, Schwarz);
    // All 60 come from the four units of kind 5, as that kind's own tax figure below confirms.
    QCOMPARE(b.zahl("pnlSteuerGesamt"), QStringLiteral("60"));
    ErwarteFarben(b.panel("pnlSteuerGesamt"), Gruen, Schwarz);
    QCOMPARE(b.zahl("pnlLandFrei"), QStringLiteral("0"));
    ErwarteFarben(b.panel("pnlLandFrei"), Rot, Weiss);
    QCOMPARE(b.zahl("pnlLandBebaut"), QStringLiteral("6"));
    ErwarteFarben(b.panel("pnlLandBebaut"), Hellgelb, Schwarz);
    QCOMPARE(b.art("pnlBesitzAlt", 1), QStringLiteral("6"));
    // Owned at the start of the year, hence dark grey; kind 3 in the next line has none and stays
    // neutral.
    ErwarteFarben(b.panel("pnlBesitzAlt_1"), Dunkelgrau, Weiss);
    ErwarteFarben(b.panel("pnlBesitzAlt_3"), Grau, Schwarz);
    QCOMPARE(b.art("pnlBesitzNeu", 5), QStringLiteral("4"));
    ErwarteFarben(b.panel("pnlBesitzNeu_5"), Schwarz, Weiss);
    QCOMPARE(b.art("pnlSteuern", 5), QStringLiteral("60"));
    ErwarteFarben(b.panel("pnlKaufen_1"), Grau, Schwarz);
    ErwarteFarben(b.panel("pnlKornkosten"), Weiss, Schwarz);

    // One more house in year 3 needs a unit of grain, bought automatically.
    b.plan->spnJahr_SpinUp();
    b.plan->spnJahr_SpinUp();
    // The land must come first: without free land the purchase of kind 5 would be refused.
    b.kaufen(1);
    b.kaufen(5);
    QCOMPARE(b.zahl("pnlKornkauf"), QStringLiteral("1"));
    QCOMPARE(b.zahl("pnlKornkosten"), QStringLiteral("5"));
    ErwarteFarben(b.panel("pnlKornkosten"), Rot, Weiss);
    ErwarteFarben(b.panel("pnlFKorn"), Rot, Weiss);
    ErwarteFarben(b.panel("pnlKaufen_5"), Schwarz, Weiss);
    ErwarteFarben(b.panel("pnlKornkauf"), Hellgelb, Schwarz);
    // The one unit of land bought now carries the new house, so none is free again.
    QCOMPARE(b.zahl("pnlLandFrei"), QStringLiteral("0"));

    // Grain without a warehouse spoils.
    Brett k([](Spiel& s) { s.Anfangsbesitz(1) = 10; });
    k.plan->grpGruppe_Click(1);
    k.kaufen(2, 2);
    for (int i = 0; i < 10; ++i) // the spoilage settles over repeated runs
        k.plan->spnJahr_SpinUp();
    // Nine of the ten steps lead to year 10 and the last one stays there, so this is the final
    // year's figure.
    QCOMPARE(k.zahl("pnlKornKaputt"), QStringLiteral("2"));
    ErwarteFarben(k.panel("pnlKornKaputt"), Rot, Weiss);
    QCOMPARE(k.zahl("pnlLandFrei"), QStringLiteral("2"));
    ErwarteFarben(k.panel("pnlLandFrei"), Gruen, Schwarz);
}

// A bar is the group's end value as a percentage of the largest, without the fraction: 430 of 860
// gives 50, and 100 of 300 gives 33.
void frmSpielTest::balken_data() {
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<QList<int>>("endwerte");
    QTest::addColumn<QList<int>>("balken"); // starting from 7 everywhere
    QTest::addColumn<bool>("meldung");
    QTest::newRow("Halbierungen") << 4 << QList<int>{860, 430, 215, 0} << QList<int>{100, 50, 25, 0}
                                  << false;
    // Bars of groups the game does not have are empty, also when the comparison fails.
    QTest::newRow("zwei Gruppen") << 2 << QList<int>{100, 300, 900, 900}
                                  << QList<int>{33, 100, 0, 0} << false;
    // Nothing to compare yet (a new game): empty bars, nothing told.
    QTest::newRow("zwei Gruppen, beide null")
        << 2 << QList<int>{0, 0, 900, 900} << QList<int>{0, 0, 0, 0} << false;
    // The bars are set in group order. The comparison stops at the -20 of group 3, so groups 1 and
    // 2 already have their new bars and the other two keep the 7 from before.
    QTest::newRow("negativ") << 4 << QList<int>{100, 50, -20, 10} << QList<int>{100, 50, 7, 7}
                             << true;
    // The largest value is 0 and nothing can be divided by it; the bars are emptied without a
    // message.
    QTest::newRow("alle null") << 4 << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0} << false;
    // Negative values alone are no failure: -50 of a largest -50 is 100 per cent.
    QTest::newRow("alle gleich negativ")
        << 4 << QList<int>{-50, -50, -50, -50} << QList<int>{100, 100, 100, 100} << false;
}

void frmSpielTest::balken() {
    QFETCH(int, gruppen);
    QFETCH(QList<int>, endwerte);
    QFETCH(QList<int>, balken);
    QFETCH(bool, meldung);
    Brett b;
    // A game read as it stands (not recomputed), with these end figures.
    Spiel t = b.s();
    // The end values are written for all four groups before the number of groups is lowered, so
    // the tables still hold 900 for groups the game no longer has. Their bars must stay empty all
    // the same.
    const int E = t.endjahr();
    for (int g = 1; g <= 4; ++g)
        t.Vermoegen(g, E) = static_cast<int16_t>(endwerte[g - 1]);
    t.AnzGruppen = static_cast<int16_t>(gruppen);
    b.app.sitzung().Ersetzen(std::move(t), QStringLiteral("Öffnen"), true);
    // Replacing the game already redraws the bars, so the message has come by now; the calls below
    // must not add a second one.
    QCOMPARE(b.app.skript.nachrichten.size(), meldung ? 1 : 0);
    // A value that no row expects from the calculation, so a bar left alone can be told from one
    // that was set.
    for (int g = 1; g <= 4; ++g)
        b.panel(QStringLiteral("pnlGruppe_%1").arg(g))->setFlutProzent(7);
    for (int mal = 1; mal <= 2; ++mal) { // told once, not again while it lasts
        b.plan->DiagrammZeigen();
        QCOMPARE(b.app.skript.nachrichten.size(), meldung ? 1 : 0);
    }
    if (meldung) {
        QCOMPARE(b.app.skript.nachrichten[0].text, QStringLiteral("Diagramm !?"));
        QCOMPARE(b.app.skript.nachrichten[0].titel, Programmtitel);
    }
    for (int g = 1; g <= 4; ++g) {
        Panel3D* p = b.panel(QStringLiteral("pnlGruppe_%1").arg(g));
        QCOMPARE(p->flutProzent(), balken[g - 1]);
        // The colour is right for every bar, also for one that kept its old height or has no
        // group.
        QCOMPARE(p->flutfarbe(), Farbe(DiagrammFarbe[g]));
    }
}

// A group name that looks like markup shows in the bar's tooltip as written.
void frmSpielTest::balkenTippZeigtNamenWieSie() {
    Brett b([](Spiel& s) { s.Gruppenname(2) = "<b>Gilde</b> & Co"; });
    b.plan->DiagrammZeigen();
    const QString tipp = b.panel("pnlGruppe_2")->toolTip();
    // Reads the tooltip the way Qt would display it: as rich text if it looks like it, otherwise
    // as plain text. Checking the visible text leaves open how the name is escaped.
    QTextDocument d;
    if (Qt::mightBeRichText(tipp))
        d.setHtml(tipp);
    else
        d.setPlainText(tipp);
    QVERIFY2(d.toPlainText().startsWith(QStringLiteral("<b>Gilde</b> & Co: ")), qPrintable(tipp));
    // An ordinary name stays the plain text it is.
    QVERIFY(!Qt::mightBeRichText(b.panel("pnlGruppe_1")->toolTip()));
}

// Making the board again resets the choice to no group and year 1, but purchases belong to the
// game and survive.
void frmSpielTest::neuLadenBehaeltKaeufe() {
    Brett b;
    b.plan->grpGruppe_Click(3);
    b.plan->spnJahr_SpinUp();
    b.kaufen(1, 2);
    QCOMPARE(b.s().Erwerb(3, 1, 2), 2);
    b.plan->cmdAbbruch_Click();
    QVERIFY(!b.plan->isVisible());
    // The new board is built before the old one is destroyed by the assignment, so for a moment
    // both exist on the same application.
    b.plan = std::make_unique<frmSpiel>(b.app);
    QCOMPARE(b.s().AktGruppe, 0);
    QCOMPARE(b.s().AktJahr, 1);
    QCOMPARE(b.zahl("pnlJahr"), QStringLiteral("1501"));
    QCOMPARE(b.s().Erwerb(3, 1, 2), 2);
    QVERIFY(!b.plan->findChild<QToolButton*>(QStringLiteral("grpGruppe_3"))->isChecked());
    b.plan->grpGruppe_Click(3);
    b.plan->spnJahr_SpinUp();
    QCOMPARE(b.art("pnlKaufen", 1), QStringLiteral("2"));
}

// A board made again shows the icons of the one before: its pictures are
// made once for the program's run.
void frmSpielTest::bilderEinmalGemacht() {
    Brett b;
    // The cache key identifies an icon's contents; a picture drawn again would get another key
    // even if it looked the same. The lambda goes through `b.plan`, so the second call reads the
    // new board.
    const auto symbole = [&b] {
        QList<qint64> schluessel;
        for (const char* name : {"grpGruppe_1", "grpGruppe_4", "cmdEreignis", "cmdAbbruch"})
            schluessel << b.plan->findChild<QToolButton*>(QLatin1String(name))->icon().cacheKey();
        return schluessel;
    };
    const QList<qint64> erste = symbole();
    b.plan = std::make_unique<frmSpiel>(b.app);
    QCOMPARE(symbole(), erste);
}

// Kind 11 behaves like the others in figures and purchases: 3 owned at a rate of 2 give 6 in
// taxes.
void frmSpielTest::art11Zeile() {
    Brett b([](Spiel& s) {
        s.Anfangsbesitz(11) = 3;
        s.Steuersatz(11) = 2;
    });
    b.plan->grpGruppe_Click(1);
    Panel3D* neu = b.panel("pnlBesitzNeu_11");
    QCOMPARE(neu->parentWidget(), b.plan.get());
    // Its row is a direct child of the board and lies below the height of the picture, that is,
    // below the board's preferred size.
    QVERIFY(neu->geometry().top() >= b.plan->sizeHint().height());
    QCOMPARE(neu->caption(), QStringLiteral("3"));
    QCOMPARE(b.art("pnlBesitzAlt", 11), QStringLiteral("3"));
    QCOMPARE(b.art("pnlSteuern", 11), QStringLiteral("6"));
    ErwarteFarben(neu, Schwarz, Weiss);
    b.kaufen(11);
    QCOMPARE(b.art("pnlKaufen", 11), QStringLiteral("1"));
    QCOMPARE(b.s().Erwerb(1, 11, 1), 1);
}

// The game counts money in 16 bits, down to -32768. The first purchase leads from 100 to -31900
// and fits; a second would lead to -63900. Allowed debts and 30 units of land keep the other
// refusals out of the way.
void frmSpielTest::ueberlaufNimmtDenKaufZurueck() {
    Brett b([](Spiel& s) {
        s.SchuldenErlaubt = 1;
        s.Anfangsbesitz(1) = 30;
        s.Preis(4) = 32000;
    });
    b.plan->grpGruppe_Click(1);
    b.kaufen(4);
    QVERIFY(b.app.meldungen.isEmpty());
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("-31900"));
    const Spiel vorher = b.s();
    // The first purchase has set this mark; clearing it shows that the one taken back does not set
    // it again.
    b.app.programmwerte.Geaendert = 0;
    b.kaufen(4);
    QVERIFY(b.s() == vorher);
    QCOMPARE(b.art("pnlKaufen", 4), QStringLiteral("1"));
    QCOMPARE(b.app.programmwerte.Geaendert, 0);
    QCOMPARE(b.app.meldungen.size(), 1);
    QCOMPARE(b.app.meldungen[0].knopf, QStringLiteral("Schade"));
    QVERIFY(b.app.meldungen[0].text.startsWith(
        QStringLiteral("So große Zahlen kann das Spiel nicht zählen !")));
    // The counter is still right: taking the unit back works as before.
    b.plan->spnKaufen_SpinDown(4);
    // Had the failed purchase left the counter at 2, this step would end at 1 instead of 0.
    QCOMPARE(b.s().Erwerb(1, 4, 1), 0);
    QCOMPARE(b.zahl("pnlHaben"), QStringLiteral("100"));
}

void frmSpielTest::jahreswechselMitUeberlauf() {
    // Year 2's costs are recorded only once it is shown, and then do not fit.
    Brett b([](Spiel& s) {
        s.Preis(4) = 32000;
        s.Erwerb(1, 4, 2) = 2;
    });
    b.plan->grpGruppe_Click(1);
    const Spiel vorher = b.s();
    b.plan->spnJahr_SpinUp();
    // Two units at 32000 make 64000, more than the 32767 that 16 bits hold. The whole year step is
    // undone, game and calendar year alike, with a single message.
    QVERIFY(b.s() == vorher);
    QCOMPARE(b.app.programmwerte.Kalenderjahr, 1501);
    QCOMPARE(b.zahl("pnlJahr"), QStringLiteral("1501"));
    QCOMPARE(b.app.meldungen.size(), 1);
}

void frmSpielTest::auswahlAusserhalbDerTabellen() {
    Brett b;
    // Group 4 in year 10 is a choice that the smaller game below, with two groups and five years,
    // has no table entries for.
    b.plan->grpGruppe_Click(4);
    for (int i = 0; i < 9; ++i)
        b.plan->spnJahr_SpinUp();
    // A new game with fewer groups and years, as the groups dialog makes it.
    b.app.sitzung().Aendern(QStringLiteral("Neues Spiel"), [](Spiel& s) {
        s.AnzGruppen = 2;
        s.AnzJahre = 5;
        TabellenDimensionieren(s);
        return true;
    });
    // The choice falls back to the state of a newly made board, which also hides the purchase
    // buttons.
    QCOMPARE(b.s().AktGruppe, 0);
    QCOMPARE(b.s().AktJahr, 1);
    QCOMPARE(b.zahl("pnlJahr"), QStringLiteral("1501"));
    QVERIFY(
        !b.plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_1"))->isVisibleTo(b.plan.get()));
    auto* knopf = b.plan->findChild<QToolButton*>(QStringLiteral("grpGruppe_3"));
    QVERIFY(!knopf->isEnabled());
    // The direct call goes past the disabled button, so the handler has to check the group by
    // itself.
    b.plan->grpGruppe_Click(3); // ignored: the group does not exist
    QCOMPARE(b.s().AktGruppe, 0);
}

void frmSpielTest::ereignisUndUhr() {
    Brett b;
    b.plan->grpGruppe_Click(1);
    const Spiel vorher = b.s();
    b.plan->cmdEreignis_Click();
    QVERIFY(b.s() == vorher);
    QCOMPARE(b.app.meldungen.size(), 1);
    QCOMPARE(b.app.meldungen[0].bild, 1);
    QCOMPARE(b.app.meldungen[0].text, QStringLiteral("Hier folgt ein Ereignis !"));
    QCOMPARE(b.app.meldungen[0].knopf, QStringLiteral("Da bin ich ja mal gespannt ..."));

    QCOMPARE(b.zahl("pnlTimer"), QStringLiteral("0"));
    b.app.skript.zeitJetzt = 5000;
    // The time is 5000 but the clock has not been started, so it shows zero and not the 01:23:20
    // that 5000 seconds would make.
    b.plan->Timer0_Timer();
    QCOMPARE(b.zahl("pnlTimer"), QStringLiteral("00:00:00"));
    // Entries are counted from 0, so this number is also the index of the next entry to be
    // written.
    const std::size_t eintraege = b.app.testsitzung.protokoll().anzahl();
    b.plan->cmdStart_Click();
    QCOMPARE(b.app.programmwerte.Spielbeginn, 5000.0);
    // The record has the clock's start, without a change of the game.
    QCOMPARE(b.app.testsitzung.protokoll().anzahl(), eintraege + 1);
    QVERIFY(b.app.testsitzung.protokoll().eintrag(eintraege).Art == Eintragsart::UhrGestartet);
    b.app.skript.zeitJetzt = 5059.9;
    b.plan->Timer0_Timer();
    // 59.9 seconds have passed; the fraction is cut off, not rounded up to a minute.
    QCOMPARE(b.zahl("pnlTimer"), QStringLiteral("00:00:59"));
    b.plan->cmdStart_Click(); // restarts
    // Starting again while the clock runs writes two entries, the stop and then the new start,
    // which with the first start makes three.
    QCOMPARE(b.app.testsitzung.protokoll().anzahl(), eintraege + 3);
    QVERIFY(b.app.testsitzung.protokoll().eintrag(eintraege + 1).Art == Eintragsart::UhrGestoppt);
    b.plan->Timer0_Timer();
    QCOMPARE(b.zahl("pnlTimer"), QStringLiteral("00:00:00"));
    // Past midnight the clock counts on.
    b.app.programmwerte.Spielbeginn = 86000;
    b.app.skript.zeitJetzt = 100;
    b.plan->Timer0_Timer();
    // The time is counted in seconds of the day: 100 + 86400 - 86000 = 500 seconds, or 8 minutes
    // 20.
    QCOMPARE(b.zahl("pnlTimer"), QStringLiteral("00:08:20"));
}

// Real clicks on the buttons, unlike the direct handler calls elsewhere, so this covers the
// connection from button to handler.
void frmSpielTest::knoepfe() {
    Brett b;
    b.plan->findChild<QToolButton*>(QStringLiteral("cmdBesitz_7"))->click();
    QCOMPARE(b.app.gezeigteFenster, QList<Fenster>{Fenster::Besitz});
    b.plan->findChild<QToolButton*>(QStringLiteral("cmdKestrum"))->click();
    QCOMPARE(b.app.skript.nachrichten.size(), 1);
    QCOMPARE(b.app.skript.nachrichten[0].titel, Programmtitel);
    QCOMPARE(b.app.skript.nachrichten[0].knoepfe, Knoepfe::OK);
    QCOMPARE(b.app.skript.nachrichten[0].symbol, Symbol::Keins);
    auto* schild = b.plan->findChild<QToolButton*>(QStringLiteral("grpGruppe_2"));
    schild->click();
    QCOMPARE(b.s().AktGruppe, 2);
    QVERIFY(schild->isChecked());
    b.plan->findChild<QToolButton*>(QStringLiteral("grpGruppe_4"))->click();
    // Choosing another group releases the shield pressed before.
    QVERIFY(!schild->isChecked());
    QVERIFY(
        b.plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_11"))->isVisibleTo(b.plan.get()));
}

void frmSpielTest::spinButton() {
    SpinButton spin;
    spin.resize(40, 24);
    spin.show();
    QSignalSpy hoch(&spin, &SpinButton::SpinUp), runter(&spin, &SpinButton::SpinDown);
    // At a height of 24 the point y = 4 lies in the upper half, which counts up, and y = 20 in the
    // lower half, which counts down. With one key for each direction both signals come twice.
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(20, 4));
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::keyClick(&spin, Qt::Key_Minus);
    QCOMPARE(hoch.count(), 2);
    QCOMPARE(runter.count(), 2);

    // Held down, the arrow repeats until it is let go.
    spin.setWiederholung(1, 1);
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(20, 20));
    // Two signals are from before and the press itself can add one, so five or more are reached
    // only by repetition. The macro keeps the event loop running while it waits.
    QTRY_VERIFY(runter.count() >= 5);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(20, 20));
    const auto losgelassen = runter.count();
    // Long enough for many more repetitions if the timer were still running.
    QTest::qWait(20);
    QCOMPARE(runter.count(), losgelassen);
    QCOMPARE(hoch.count(), 2);
    QCOMPARE(spin.gedrueckt(), SpinButton::Pfeil::Keiner);
}

// The board paints its picture piece by piece into what its opaque children
// leave free; between the children, and beside the picture when the window is
// larger, every pixel is the one of the picture laid on grey.
void frmSpielTest::hintergrundZwischenDenFeldern() {
    Brett b;
    const QSize bild = b.plan->sizeHint();
    // Wider and higher than the picture, so that a grey strip on the right and at the bottom is
    // compared too.
    b.plan->resize(bild + QSize(37, 23));
    const QImage gemalt = b.plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // One image pixel per widget pixel; the comparison by coordinates below depends on it.
    QCOMPARE(gemalt.size(), b.plan->size());

    // The expected picture is built independently of the board: grey all over, with the parchment
    // at its natural size in the top left corner.
    QImage erwartet(b.plan->size(), QImage::Format_RGB32);
    erwartet.fill(Grau);
    const QImage pergament = Vorgezeichnet(QStringLiteral(":/board/pergament.svg"), bild, Grau);
    QVERIFY(!pergament.isNull());
    QPainter(&erwartet).drawImage(0, 0, pergament);

    // The area covered by visible children is left out, since their own drawing is not the subject
    // here.
    const QRegion felder = b.plan->childrenRegion();
    QVERIFY(felder.rectCount() > 20);
    int verglichen = 0, falsch = 0;
    for (int y = 0; y < gemalt.height(); ++y)
        for (int x = 0; x < gemalt.width(); ++x)
            if (!felder.contains(QPoint(x, y))) {
                ++verglichen;
                if (gemalt.pixel(x, y) != erwartet.pixel(x, y)) ++falsch;
            }
    // Guards against an empty success: if the children covered nearly everything, hardly a pixel
    // would have been compared.
    QVERIFY(verglichen > gemalt.width() * gemalt.height() / 3);
    QCOMPARE(falsch, 0);
}

// Every control has a name of its own, and the places are those of the
// design, in the window, in the overview box and in kind 11's row beneath it.
void frmSpielTest::felderAnIhremPlatz() {
    Brett b;
    QSet<QString> namen;
    for (const QWidget* w : b.plan->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            QVERIFY2(!namen.contains(w->objectName()), qPrintable(w->objectName()));
            namen.insert(w->objectName());
        }
    QVERIFY(namen.size() > 100);
    // Places are given in twips and relative to the parent widget. The rows of the overview box
    // lie 420 apart, so row 4 starts at 270 + 420 × 3 = 1530.
    const struct {
        const char* name;
        QRect platz;
    } plaetze[] = {
        {"cmdStart", TwipsRechteck(7020, 480, 1755, 435)},
        {"pnlGruppe_3", TwipsRechteck(7890, 3630, 450, 825)},
        {"pnlKosten_4", TwipsRechteck(1260, 270 + 420 * 3, 615, 375)},
        {"pnlSteuern_11", TwipsRechteck(4320, 5520, 615, 375)},
    };
    for (const auto& p : plaetze) {
        auto* w = b.plan->findChild<QWidget*>(QLatin1String(p.name));
        QVERIFY2(w, p.name);
        QCOMPARE(w->geometry(), p.platz);
    }
}

// Under the mouse the shields name their group and the kind pictures their
// kind, following a change of the names.
void frmSpielTest::wappenUndArtenNennenIhreNamen() {
    Brett b;
    auto tipp = [&](const char* name) {
        return b.plan->findChild<QWidget*>(QLatin1String(name))->toolTip();
    };
    QCOMPARE(tipp("grpGruppe_2"), QString::fromStdString(b.s().Gruppenname(2)));
    QCOMPARE(tipp("cmdBesitz_5"), QString::fromStdString(b.s().Besitzname(5)));
    // The change goes through the session and nothing is called on the board afterwards, so the
    // new tooltips show that the board follows the session by itself.
    b.app.sitzung().Aendern(QStringLiteral("Namen"), [](Spiel& s) {
        s.Gruppenname(2) = "Rote Füchse";
        s.Besitzname(5) = "Hütte";
        return true;
    });
    QCOMPARE(tipp("grpGruppe_2"), QStringLiteral("Rote Füchse"));
    QCOMPARE(tipp("cmdBesitz_5"), QStringLiteral("Hütte"));
}

// A screen reader's view of the board: every figure with its meaning as the
// accessible name and the figure shown as its value, following a purchase.
void frmSpielTest::bildschirmleserLiestDieZahlen() {
    Brett b;
    b.plan->grpGruppe_Click(2);
    b.kaufen(1);
    const std::pair<const char*, QString> felder[] = {
        {"pnlHaben", QStringLiteral("Haben")},
        {"pnlLandFrei", QStringLiteral("Land frei")},
        {"pnlKosten_5", QStringLiteral("Kosten ") + QString::fromStdString(b.s().Besitzname(5))},
        {"pnlBesitzNeu_1",
         QStringLiteral("Besitz jetzt ") + QString::fromStdString(b.s().Besitzname(1))},
        {"pnlJahr", QStringLiteral("Jahr")},
        {"pnlGruppe_2", QStringLiteral("Balken ") + QString::fromStdString(b.s().Gruppenname(2))},
    };
    for (const auto& [name, bedeutung] : felder) {
        Panel3D* p = b.panel(QLatin1String(name));
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(p);
        QVERIFY2(zugang, name);
        QCOMPARE(zugang->text(QAccessible::Name), bedeutung);
        // Compared with the caption at this moment, so what is read out cannot differ from what is
        // shown, for the bar as well.
        QCOMPARE(zugang->text(QAccessible::Value), p->caption());
    }
    // Taken after the first purchase, when 70 of the 100 are left; the second must bring the value
    // read out down to 40.
    const QString vorher =
        QAccessible::queryAccessibleInterface(b.panel("pnlHaben"))->text(QAccessible::Value);
    b.kaufen(1);
    QVERIFY(QAccessible::queryAccessibleInterface(b.panel("pnlHaben"))->text(QAccessible::Value) !=
            vorher);
}

// Provides the main function with a QApplication, which the widgets need. The test class is
// defined in a source file, so its generated meta-object code is included below.
QTEST_MAIN(frmSpielTest)
#include "frmSpiel_test.moc"

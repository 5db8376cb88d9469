// The board from the keyboard: typed runs of units, Tab, the board's keys,
// the purchase preview against the purchase itself, and the focus after a
// message.
#include "model/jahresrechnung.h"
#include "model/kauf.h"
#include "tests/ui/support/skript_plattform.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/board/spinbutton.h"
#include "ui/common/panel3d.h"
#include "ui/main/frmMDI.h"
#include "ui/platform/fokus.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <memory>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

using Aenderung = std::function<void(Spiel&)>;
// Lets a std::function stand in a column of test data and be read by QFETCH. It has to be outside
// any namespace and before the first use in addColumn.
Q_DECLARE_METATYPE(Aenderung)

namespace {

// Numbers of the kinds, as they stand in the names of the controls (spnKaufen_1 is land) and as
// the second index of Erwerb.
constexpr int Land = 1, Kathedrale = 3, Schloss = 4, Haus = 5, Kornfeld = 9;

// The default game on a shown board, group 1 chosen, year 1501.
struct Brett {
    // Declared before plan, so the board, which is built on app, is destroyed first.
    TestAnwendung app;
    std::unique_ptr<frmSpiel> plan;

    // The change is made before the board exists, so the board starts from the changed game; an
    // empty Aenderung leaves the default game. The window must be active, or focusWidget() would
    // have nothing to send keys to. Group 0 leaves the board with no group chosen.
    explicit Brett(const Aenderung& vorher = {}, int gruppe = 1) {
        if (vorher) test::Einrichten(app.sitzung(), vorher);
        plan = std::make_unique<frmSpiel>(app);
        plan->resize(plan->sizeHint());
        plan->show();
        QApplication::setActiveWindow(plan.get());
        if (gruppe) plan->grpGruppe_Click(gruppe);
    }
    Spiel& s() { return app.spielstand; }
    SpinButton* spn(int k) {
        return plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_%1").arg(k));
    }
    // Reads what the board displays, not the game, so a test can compare the two. The name must
    // belong to a Panel3D of the board, since the result of findChild is used at once.
    QString zahl(const QString& name) { return plan->findChild<Panel3D*>(name)->caption(); }
    int gekauft(int k) { return zahl(QStringLiteral("pnlKaufen_%1").arg(k)).toInt(); }

    // Keys as words: digits, "-", "+", "Enter", "Esc", "Back", "Up", "Down", "Tab".
    void tippen(QWidget* w, const QString& folge) {
        static const std::map<QString, Qt::Key> namen = {
            {"-", Qt::Key_Minus},        {"+", Qt::Key_Plus},         {"Enter", Qt::Key_Return},
            {"Esc", Qt::Key_Escape},     {"Back", Qt::Key_Backspace}, {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},      {"Tab", Qt::Key_Tab},        {"PgUp", Qt::Key_PageUp},
            {"PgDown", Qt::Key_PageDown}};
        // Words are separated by spaces, and digits may stand together or apart: "12" and "1 2"
        // press the same keys. The focus is asked for anew at each key, because a key such as Tab
        // moves it; the keys therefore go to the focused control and not to w, and callers may
        // pass nullptr.
        for (const QString& wort : folge.split(' ', Qt::SkipEmptyParts)) {
            if (wort.startsWith(QLatin1String("Ctrl+"))) {
                // The last character is the digit: "Ctrl+3" becomes Key_0 + 3 with Control held.
                QTest::keyClick(QApplication::focusWidget(),
                                Qt::Key(Qt::Key_0 + wort.back().digitValue()), Qt::ControlModifier);
            } else if (namen.count(wort)) {
                QTest::keyClick(QApplication::focusWidget(), namen.at(wort));
            } else {
                // A word that is neither a shortcut nor in the table must consist of digits, for
                // digitValue() gives -1 for anything else.
                for (QChar c : wort)
                    QTest::keyClick(QApplication::focusWidget(),
                                    Qt::Key(Qt::Key_0 + c.digitValue()));
            }
        }
        Q_UNUSED(w);
    }
    // The focus has to be set first, as tippen sends its keys there.
    void tippenBei(int k, const QString& folge) {
        spn(k)->setFocus();
        tippen(spn(k), folge);
    }
};

} // namespace

class TastaturTest : public QObject {
    Q_OBJECT
  private slots:
    void tippen_data();
    void tippen();
    void einzelnesMinusWirdGemeldet();
    void andereAenderungBeendetDenLauf();
    void zahlAmZaehler_data();
    void zahlAmZaehler();
    void tastenDesBretts_data();
    void tastenDesBretts();
    void tabfolge();
    void vorschauGleichKauf_data();
    void vorschauGleichKauf();
    void ersteSchritte();
    void fokusNachMeldung_data();
    void fokusNachMeldung();
    void fokuswaechter();
};

// Key sequence at a kind's purchase spin button -> units bought, the changes
// reported (each one undo step) and the message shown.
void TastaturTest::tippen_data() {
    QTest::addColumn<Aenderung>("vorher");
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<int>("gekauft");
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<QString>("meldung");
    const Aenderung standard;
    // Starts with three units bought, so that there is something to give back.
    const Aenderung dreiLand = [](Spiel& s) { s.Erwerb(1, Land, 1) = 3; };
    const QString land = QStringLiteral(" Land, Deutscher Orden 1501");
    const QString zurueck = QStringLiteral(" Land zurück, Deutscher Orden 1501");
    QTest::newRow("Pfeil hoch") << standard << Land << "Up" << 1 << QStringList{"1" + land} << "";
    QTest::newRow("Plus") << standard << Land << "+" << 1 << QStringList{"1" + land} << "";
    QTest::newRow("Zahl und Enter")
        << standard << Land << "3 Enter" << 3 << QStringList{"3" + land} << "";
    // 100 Taler buy three units of land at 30; the fourth is refused once.
    QTest::newRow("Ablehnung hält an")
        << standard << Land << "16 Enter" << 3 << QStringList{"3" + land}
        << "Dafür reicht das Geld nicht !";
    // With debts allowed money no longer stops the run: 16 units at 30 cost 480 against the 100
    // there, and still all 16 come as one step.
    QTest::newRow("Schulden erlaubt: 16 auf einmal")
        << Aenderung([](Spiel& s) { s.SchuldenErlaubt = 1; }) << Land << "16 Enter" << 16
        << QStringList{"16" + land} << "";
    // The "-" alone gives one unit back and the 2 raises that to two, so 3 becomes 1. The history
    // shows a single step of 2, not two steps of 1.
    QTest::newRow("Minus und Zahl")
        << dreiLand << Land << "- 2 Enter" << 1 << QStringList{"2" + zurueck} << "";
    // Giving back ends at nothing bought: of the 9 asked for, 3 are carried out, the step says 3,
    // and no message appears.
    QTest::newRow("Minus mehr als da")
        << dreiLand << Land << "- 9 Enter" << 0 << QStringList{"3" + zurueck} << "";
    QTest::newRow("Pfeil runter") << dreiLand << Land << "Down" << 2 << QStringList{"1" + zurueck}
                                  << "";
    // With nothing bought there is nothing to give back: no step and no message.
    QTest::newRow("Pfeil runter bei 0") << standard << Haus << "Down" << 0 << QStringList{} << "";
    // The Backspace key takes the last digit off the 12, so Enter buys 1.
    QTest::newRow("Rücktaste") << standard << Land << "12 Back Enter" << 1
                               << QStringList{"1" + land} << "";
    // After Escape the 2 is forgotten, and Enter finds no number to carry out.
    QTest::newRow("Esc verwirft") << standard << Land << "2 Esc Enter" << 0 << QStringList{} << "";
    // The arrow counts as one unit of its own and does not add to the typed number: the result is
    // 1, not 2 or 3.
    QTest::newRow("Pfeil verwirft die Zahl")
        << standard << Land << "2 Up" << 1 << QStringList{"1" + land} << "";
    QTest::newRow("kein Land frei")
        << standard << Haus << "2 Enter" << 0 << QStringList{} << "Dafür reicht das Land nicht !";
    // The default game starts with 6 units of land, so a limit of 8 leaves room for two of the
    // five. Debts are allowed to keep money from being the reason.
    QTest::newRow("Höchstbesitz nach zwei") << Aenderung([](Spiel& s) {
        s.SchuldenErlaubt = 1;
        s.Kauflimit(Land) = 8;
    }) << Land << "5 Enter" << 2 << QStringList{"2" + land}
                                            << "Höchstbesitzzahl erreicht !";
    // None of the land at the start is free, so nothing can be given back. The run must still give
    // one message, not one for the "-" and another for the 2.
    QTest::newRow("Land zurück ohne freies Land")
        << standard << Land << "- 2 Enter" << 0 << QStringList{} << "Kein freies Land übrig !";
}

void TastaturTest::tippen() {
    QFETCH(Aenderung, vorher);
    QFETCH(int, art);
    QFETCH(QString, tasten);
    QFETCH(int, gekauft);
    QFETCH(QStringList, schritte);
    QFETCH(QString, meldung);
    Brett b(vorher);
    b.tippenBei(art, tasten);
    b.plan->TippenBeenden(); // as a focus change or the short wait after a lone "-"
    // The display and the game are checked separately, since either could be right without the
    // other.
    QCOMPARE(b.gekauft(art), gekauft);
    QCOMPARE(b.s().Erwerb(1, art, 1), gekauft);
    // Compares the whole list, so a run split into several steps fails even if the number bought
    // is right.
    QCOMPARE(b.app.verlaufsschritte(), schritte);
    QCOMPARE(b.app.meldungen.size(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) QCOMPARE(b.app.meldungen[0].text, meldung);
    // The board shows the figures of the game after the run.
    QCOMPARE(b.zahl("pnlHaben").toInt(), b.s().Vermoegen(1, 1));
    // Neither the run nor a refusal may take the focus away from the spin button.
    QCOMPARE(QApplication::focusWidget(), b.spn(art));
}

// A lone "-" gives one unit back at once, as a step of its own; a number typed
// after it carries that step on (see tippen).
void TastaturTest::einzelnesMinusWirdGemeldet() {
    Brett b([](Spiel& s) { s.Erwerb(1, Land, 1) = 3; });
    b.tippenBei(Land, "-");
    // Read without TippenBeenden, which shows that the unit goes back with the key itself and not
    // at the end of the run.
    QCOMPARE(b.gekauft(Land), 2);
    QCOMPARE(b.app.verlaufsschritte(), QStringList{"1 Land zurück, Deutscher Orden 1501"});
    QCOMPARE(b.app.schritte, b.app.verlaufsschritte());
    QCOMPARE(b.app.programmwerte.Geaendert, 1);
    // A second "-" does not join the first: it makes a second step and brings 2 down to 1. Tab
    // then leaves the button, which ends the run.
    b.tippen(b.spn(Land), "-");
    b.tippen(b.spn(Land), "Tab");
    QCOMPARE(b.app.verlaufsschritte().size(), 2);
    QCOMPARE(b.gekauft(Land), 1);
    // Kind 9 can neither be bought by count nor given back.
    b.tippenBei(Kornfeld, "2 Enter");
    // This refusal arrives in skript.nachrichten, not in app.meldungen where the refusals in
    // tippen are counted.
    QCOMPARE(b.app.skript.nachrichten.size(), 1);
    QVERIFY(b.app.skript.nachrichten[0].text.startsWith(QStringLiteral("Das ist nicht möglich !")));
    b.tippenBei(Kornfeld, "- 2 Enter");
    // Still one message: trying to give back kind 9 is passed over silently, and the history keeps
    // its two steps.
    QCOMPARE(b.app.skript.nachrichten.size(), 1);
    QCOMPARE(b.app.verlaufsschritte().size(), 2);
}

// A change of the game between the "-" and the count ends the run in the
// history: the count is a step of its own and the change between stays one.
void TastaturTest::andereAenderungBeendetDenLauf() {
    Brett b([](Spiel& s) { s.Erwerb(1, Land, 1) = 3; });
    b.tippenBei(Land, "-");
    // Renaming group 2 leaves the figures of group 1 alone, so whatever changes in the history
    // comes from the interruption. The function returns true for a change that is to be kept.
    QVERIFY(b.app.sitzung().Aendern(QStringLiteral("Namen"), [](Spiel& s) {
        s.Gruppenname(2) = "Johanniter";
        return true;
    }));
    // The 2 still counts from the "-" before it: one unit is already back, so one more follows and
    // 3 ends at 1. Without the change between, the history would show one step of 2, as in tippen.
    b.tippen(b.spn(Land), "2 Enter");
    QCOMPARE(b.gekauft(Land), 1);
    QCOMPARE(b.app.verlaufsschritte(), (QStringList{"1 Land zurück, Deutscher Orden 1501", "Namen",
                                                    "1 Land zurück, Deutscher Orden 1501"}));
}

// The count being typed shows over the counter of its kind, not only in the
// status line; it goes when the run ends.
void TastaturTest::zahlAmZaehler_data() {
    // None of the sequences ends in Enter, because the number is visible only while the run is
    // open.
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("gezeigt");
    QTest::newRow("Zahl") << Land << "1 2"
                          << "12";
    // The sign stays in view with the number, so giving back can be told from buying.
    QTest::newRow("Minus und Zahl") << Land << "- 2"
                                    << "-2";
    QTest::newRow("Haus") << Haus << "3"
                          << "3";
}

void TastaturTest::zahlAmZaehler() {
    QFETCH(int, art);
    QFETCH(QString, tasten);
    QFETCH(QString, gezeigt);
    Brett b([](Spiel& s) { s.Erwerb(1, Land, 1) = 3; });
    b.tippenBei(art, tasten);
    auto* eingabe = b.plan->findChild<Panel3D*>(QStringLiteral("pnlEingabe"));
    QVERIFY(eingabe && eingabe->isVisible());
    QCOMPARE(eingabe->caption(), gezeigt);
    const auto* zaehler = b.plan->findChild<Panel3D*>(QStringLiteral("pnlKaufen_%1").arg(art));
    // geometry() counts from the parent, so equal rectangles mean the same place only if both
    // panels have the same parent.
    QCOMPARE(eingabe->parentWidget(), zaehler->parentWidget());
    QCOMPARE(eingabe->geometry(), zaehler->geometry());
    b.tippen(b.spn(art), "Esc");
    QVERIFY(!eingabe->isVisible());
}

void TastaturTest::tastenDesBretts_data() {
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<int>("jahr");
    QTest::newRow("Strg+2") << 4 << "Ctrl+2" << 2 << 1;
    QTest::newRow("Strg+4") << 4 << "Ctrl+4" << 4 << 1;
    // Group 3 does not exist in a game of two, so the key changes nothing and group 1 stays
    // chosen.
    QTest::newRow("Strg+3 fehlt im Spiel") << 2 << "Ctrl+3" << 1 << 1;
    QTest::newRow("Bild ab") << 4 << "PgDown PgDown" << 1 << 3;
    QTest::newRow("Bild auf am Anfang") << 4 << "PgUp" << 1 << 1;
    // Six steps from year 1 would lead to 7; the board stops at 5, the last year of this game. The
    // row before tests the same at the first year.
    QTest::newRow("Bild ab am Ende") << 4 << "PgDown PgDown PgDown PgDown PgDown PgDown" << 1 << 5;
    QTest::newRow("Bild ab, Bild auf") << 4 << "PgDown PgUp" << 1 << 1;
}

void TastaturTest::tastenDesBretts() {
    QFETCH(int, gruppen);
    QFETCH(QString, tasten);
    QFETCH(int, gruppe);
    QFETCH(int, jahr);
    // The number of groups and years is set first, then the tables are given their dimensions, and
    // the defaults come last, to be filled into tables of the new size.
    Brett b([gruppen](Spiel& s) {
        s.AnzGruppen = static_cast<int16_t>(gruppen);
        s.AnzJahre = 5;
        TabellenDimensionieren(s);
        StandardVorgaben(s);
    });
    // The keys are pressed on a purchase spin button, so they must reach the board from a control
    // inside it.
    b.tippenBei(Haus, tasten);
    QCOMPARE(b.s().AktGruppe, gruppe);
    QCOMPARE(b.s().AktJahr, jahr);
    // Years count from 1 in the game and are shown from 1501 on: year 3 must read 1503.
    QCOMPARE(b.zahl("pnlJahr"), QString::number(1500 + jahr));
}

void TastaturTest::tabfolge() {
    Brett b({}, 0);
    QStringList gesehen;
    // No group chosen: the year and the shields only.
    b.plan->findChild<QWidget*>("spnJahr")->setFocus();
    // Five Tabs go round once: four shields and back to the year where they started.
    for (int i = 0; i < 5; ++i) {
        b.tippen(nullptr, "Tab");
        gesehen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(gesehen,
             (QStringList{"grpGruppe_1", "grpGruppe_2", "grpGruppe_3", "grpGruppe_4", "spnJahr"}));
    // Space on a shield chooses it; then the kinds' spin buttons come first.
    b.tippen(nullptr, "Tab");
    // The Tab before this led from the year to the first shield, so Space presses grpGruppe_1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(b.s().AktGruppe, 1);
    gesehen.clear();
    // Sixteen Tabs make more than a full round: the three other shields, ten kinds, the year, and
    // then the first two shields again.
    for (int i = 0; i < 16; ++i) {
        b.tippen(nullptr, "Tab");
        gesehen << QApplication::focusWidget()->objectName();
    }
    QStringList erwartet;
    for (const char* n : {"grpGruppe_2", "grpGruppe_3", "grpGruppe_4"})
        erwartet << n;
    for (int k = 1; k <= 10; ++k) // kind 11 lies below the board's visible part
        erwartet << QStringLiteral("spnKaufen_%1").arg(k);
    erwartet << "spnJahr"
             << "grpGruppe_1"
             << "grpGruppe_2";
    QCOMPARE(gesehen, erwartet);
    // Backwards from grpGruppe_2, where the round ended, the first shield must come next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grpGruppe_1"));
}

// The preview says what the purchase then does: the same refusal, or the
// figures the board shows after it.
void TastaturTest::vorschauGleichKauf_data() {
    QTest::addColumn<Aenderung>("vorher");
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("erwartet");
    // One unit at 30 from the 100 at the start leaves 70.
    QTest::newRow("Land angenommen") << Aenderung() << Land << "Haben danach: 70 Taler";
    // The four units of land bought beforehand are just what the cathedral needs, so 0 remain
    // free; the 1000 Taler keep the price from being the obstacle.
    QTest::newRow("Kathedrale angenommen") << Aenderung([](Spiel& s) {
        s.Vermoegen(1, 0) = 1000;
        s.Erwerb(1, Land, 1) = 4;
    }) << Kathedrale << "Land: braucht 4, frei danach 0";
    // The game starts with 6 units of land, so a limit of 6 is already reached and the first
    // purchase is refused.
    QTest::newRow("Höchstbesitz") << Aenderung([](Spiel& s) { s.Kauflimit(Land) = 6; }) << Land
                                  << "Besitz 6, höchstens 6";
    QTest::newRow("Land fehlt") << Aenderung() << Schloss << "frei 0, gebraucht 6";
    QTest::newRow("Geld fehlt") << Aenderung([](Spiel& s) { s.Vermoegen(1, 0) = 20; }) << Land
                                << "Haben 20 Taler, Preis 30 Taler";
    // Ten units have cost 300, which puts the 100 at -200; one more at 30 makes -230.
    QTest::newRow("Schulden erlaubt") << Aenderung([](Spiel& s) {
        s.SchuldenErlaubt = 1;
        s.Erwerb(1, Land, 1) = 10;
    }) << Land << "Haben danach: -230 Taler";
    QTest::newRow("Kornfeld") << Aenderung() << Kornfeld << "Fehlendes Korn wird automatisch";
    // Debts are allowed, so it is not the lack of money that refuses this: one unit at 32000 is
    // already bought and a second would bring the sum to 64000.
    QTest::newRow("Überlauf") << Aenderung([](Spiel& s) {
        s.SchuldenErlaubt = 1;
        s.Preis(Land) = 32000;
        s.Erwerb(1, Land, 1) = 1;
    }) << Land << "So große Zahlen";
}

void TastaturTest::vorschauGleichKauf() {
    QFETCH(Aenderung, vorher);
    QFETCH(int, art);
    QFETCH(QString, erwartet);
    Brett b(vorher);
    const QString vorschau = b.plan->Vorschau(art);
    QVERIFY2(vorschau.contains(erwartet), qPrintable(vorschau));
    // Taken before the purchase, like the text, because the purchase changes the game both are
    // worked out from. It decides below which of the two outcomes is expected.
    const Kaufvorschau v = KaufVorschau(b.s(), art);
    QVERIFY(vorschau.startsWith(
        QStringLiteral("1 %1 mehr").arg(QString::fromStdString(b.s().Besitzname(art)))));

    // The tooltip is the preview.
    QHelpEvent hilfe(QEvent::ToolTip, QPoint(2, 2), b.spn(art)->mapToGlobal(QPoint(2, 2)));
    // Sent directly, so the test need not wait for the mouse to rest; sendEvent returns after the
    // event is handled and the text can be read at once.
    QApplication::sendEvent(b.spn(art), &hilfe);
    QCOMPARE(QToolTip::text(), vorschau);

    const int vorher_ = b.gekauft(art);
    b.plan->spnKaufen_SpinUp(art);
    // Each figure is read from the board after the purchase and looked up in the text made before
    // it, so the preview cannot agree merely with its own calculation.
    if (v.angenommen()) {
        QCOMPARE(b.gekauft(art), vorher_ + 1);
        QVERIFY(b.app.meldungen.isEmpty());
        QVERIFY2(
            vorschau.contains(QStringLiteral("Haben danach: %1 Taler").arg(b.zahl("pnlHaben"))),
            qPrintable(vorschau));
        QVERIFY(vorschau.contains(QStringLiteral("frei danach %1").arg(b.zahl("pnlLandFrei"))));
        QVERIFY(vorschau.contains(QStringLiteral("(dann %1)").arg(b.zahl("pnlSteuerGesamt"))));
        QVERIFY(vorschau.contains(QStringLiteral("Preis: %1 Taler").arg(b.s().Preis(art))));
    } else {
        QCOMPARE(b.gekauft(art), vorher_);
        QVERIFY(vorschau.contains(QStringLiteral("geht nicht")));
        // A refusal comes by one of two ways, with different line ends: in meldungen lines end in
        // \n, in nachrichten in \r\n. The first line is the reason, and at(0) requires that one of
        // the two has arrived.
        QString gezeigt;
        if (!b.app.meldungen.isEmpty())
            gezeigt = b.app.meldungen[0].text.section('\n', 0, 0);
        else
            gezeigt = b.app.skript.nachrichten.at(0).text.section(QStringLiteral("\r\n"), 0, 0);
        // Splitting into lines demands the reason as a complete line of the preview; finding it
        // inside a longer sentence would not do.
        QVERIFY2(vorschau.split('\n').contains(gezeigt), qPrintable(vorschau + " / " + gezeigt));
    }
}

void TastaturTest::ersteSchritte() {
    Brett b({}, 0);
    auto* hinweis = b.plan->findChild<QWidget*>("lblErsteSchritte");
    QVERIFY(hinweis->isVisible());
    // Without a chosen group there is nobody to buy for, so the preview is empty.
    QVERIFY(b.plan->Vorschau(Land).isEmpty());
    // Choosing a group by key takes the hint away and brings the purchase buttons in its place.
    b.tippen(nullptr, "Ctrl+3");
    QVERIFY(!hinweis->isVisible());
    QVERIFY(b.spn(Land)->isVisible());
}

// The refusal's message takes the keys; Enter, Space or Escape closes it and
// the spin button has the focus again.
void TastaturTest::fokusNachMeldung_data() {
    QTest::addColumn<int>("taste");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Leertaste") << int(Qt::Key_Space);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TastaturTest::fokusNachMeldung() {
    QFETCH(int, taste);
    SkriptPlattform p;
    // The main window is needed here, since the message is shown by it and not by the board.
    frmMDI hf(p);
    hf.show();
    QApplication::setActiveWindow(&hf);
    auto* plan = hf.findChild<frmSpiel*>();
    plan->grpGruppe_Click(1);
    // A castle needs 6 units of free land and the default game has none, so each press of Up is
    // refused and brings the message.
    auto* spn = plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_%1").arg(Schloss));
    spn->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), spn);
    QTest::keyClick(spn, Qt::Key_Up);
    // The key press has returned while the message is open, so the message does not hold up the
    // caller and the test can press its button itself.
    QVERIFY(hf.meldung());
    auto* knopf = hf.meldung()->findChild<QPushButton*>("cmdKenntnis");
    // Focus may change only once events are processed, hence the waiting form of the comparison
    // here and below.
    QTRY_COMPARE(QApplication::focusWidget(), knopf);
    QTest::keyClick(knopf, Qt::Key(taste));
    QTRY_VERIFY(!hf.meldung());
    QTRY_COMPARE(QApplication::focusWidget(), spn);
    // A second message replacing the first still leads back to the spin button.
    QTest::keyClick(spn, Qt::Key_Up);
    QTRY_VERIFY(hf.meldung());
    // While the first message is open the focus is on its button. The second must not take that as
    // the place to return to, or the spin button would be lost when the first message goes.
    hf.MeldungZeigen(0, QStringLiteral("Noch eine"), 0, QStringLiteral("Aha"));
    QTest::keyClick(hf.meldung()->findChild<QPushButton*>("cmdKenntnis"), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), spn);
}

void TastaturTest::fokuswaechter() {
    QWidget fenster;
    auto* a = new QLineEdit(&fenster);
    auto* b = new QLineEdit(&fenster);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    a->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a);
    {
        // The guard remembers the focused control when it is made, here a, and gives the focus
        // back at the end of the block.
        const Fokuswaechter w;
        b->setFocus();
        QCOMPARE(QApplication::focusWidget(), b);
    }
    // Compared without waiting: the focus must be back as soon as the guard is gone.
    QCOMPARE(QApplication::focusWidget(), a);
    {
        const Fokuswaechter w;
        b->setFocus();
        // The guard made above remembers a, so it has to notice the deletion and leave the focus
        // on b. Deleting a also takes it out of fenster's children, so the window does not delete
        // it a second time.
        delete a; // gone meanwhile: nothing to give back, no crash
    }
    QCOMPARE(QApplication::focusWidget(), b);
}

QTEST_MAIN(TastaturTest)
#include "tastatur_test.moc"

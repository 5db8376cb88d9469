// Where the keyboard goes in the running main window: after a refused value
// of a settings dialog, while a message is on screen, after a menu.
#include "tests/support/spielvergleich.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/board/spinbutton.h"
#include "ui/common/panel3d.h"
#include "ui/common/verlauf.h"
#include "ui/main/frmMDI.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;

namespace {

// The main window on screen and active, with the scripted platform.
struct Programm {
    ui::test::SkriptPlattform p;
    frmMDI hf{p};
    Programm() {
        hf.show();
        QApplication::setActiveWindow(&hf);
    }
};

// The message on screen closed with a click the way the window system
// delivers it (which modality filters).
void MeldungWegklicken(frmMDI& hf) {
    QTRY_VERIFY(hf.meldung());
    QPointer<frmMeldung> m = hf.meldung();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    auto* knopf = m->findChild<QPushButton*>("cmdKenntnis");
    QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {},
                      knopf->mapTo(m.data(), knopf->rect().center()));
    QTRY_VERIFY(!m);
}

} // namespace

class FokusTest : public QObject {
    Q_OBJECT
  private slots:
    void nachAbweisungDerVorgaben_data();
    void nachAbweisungDerVorgaben();
    void nachAbweisungDerStaerke_data();
    void nachAbweisungDerStaerke();
    void meldungHaeltDieTasten();
    void meldungGehoertDemArbeitsfenster();
    void vorgabenNachDerMeldung();
    void menueGibtDieTastenZurueck_data();
    void menueGibtDieTastenZurueck();
    void neuesSpielVerwerfen_data();
    void neuesSpielVerwerfen();
    void programmSchliesstOhneFrage();
    void leeresSpielNurNachFrage_data();
    void leeresSpielNurNachFrage();
};

namespace {

// The main window with a game in play (a purchase at group 2, year 3, not
// saved), and a new game begun from the toolbar: its parameters on screen.
struct NeuesSpiel {
    ui::test::SkriptPlattform p;
    frmMDI hf{p};
    Spiel vorher;
    QPointer<frmVorgaben> vorgaben;

    NeuesSpiel() {
        ui::test::Einrichten(hf.sitzung(), [](Spiel& s) { s.Preis(3) = 90; });
        hf.show();
        QApplication::setActiveWindow(&hf);
        if (!hf.sitzung().AuswahlSetzen(2, 3)) qFatal("no group 2, year 3");
        hf.sitzung().Aendern(QStringLiteral("2 Land"), [](Spiel& s) {
            s.Erwerb(2, 1, 3) = 2;
            return true;
        });
        vorher = hf.spiel();
        hf.FensterZeigen(Fenster::Staerke);
        auto* staerke = qobject_cast<frmStaerke*>(hf.OffenesFenster(Fenster::Staerke));
        p.antworten = {Antwort::Ja, Antwort::Nein}; // begin it, the game before not saved
        staerke->cmdStaerke_Click();
        hf.MeldungSchliessen(); // "Datei wird nicht gespeichert !"
        QTRY_VERIFY(hf.OffenesFenster(Fenster::Vorgaben) &&
                    hf.OffenesFenster(Fenster::Vorgaben)->isVisible());
        vorgaben = qobject_cast<frmVorgaben*>(hf.OffenesFenster(Fenster::Vorgaben));
    }
};

} // namespace

// Abbruch or Escape in the parameters of a new game asks; no stays in the
// dialog, yes puts the game before back, cell for cell.
void FokusTest::neuesSpielVerwerfen_data() {
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("verlaufNeu"); // the history begun anew with the new game
    QTest::newRow("Abbruch") << false << false;
    QTest::newRow("Escape") << true << false;
    QTest::newRow("Escape, Verlauf neu") << true << true;
}

void FokusTest::neuesSpielVerwerfen() {
    QFETCH(bool, escape);
    QFETCH(bool, verlaufNeu);
    NeuesSpiel n;
    if (verlaufNeu) {
        ui::test::Einrichten(n.hf.sitzung(), [](Spiel&) {});
        ui::test::WerteZumEinrichten(n.hf.sitzung()).Geaendert = 1;
    }
    QVERIFY(n.vorgaben && n.vorgaben->isVisible());
    // The new game: its first year, the standard values in the fields.
    QCOMPARE(n.hf.spiel().AktJahr, 1);
    QCOMPARE(n.hf.spiel().Preis(3), 0);
    QCOMPARE(n.vorgaben->findChild<QLineEdit*>("txtKosten_3")->text(), QStringLiteral("70"));
    QVERIFY(QTest::qWaitForWindowExposed(n.vorgaben));
    QTRY_COMPARE(QApplication::activeWindow(), n.vorgaben.data());
    auto abbrechen = [&] {
        if (escape)
            QTest::keyClick(n.vorgaben->windowHandle(), Qt::Key_Escape);
        else
            QTest::mouseClick(n.vorgaben->findChild<QPushButton*>("cmdAbbruch"), Qt::LeftButton);
    };
    n.p.nachrichten.clear();
    n.p.antworten = {Antwort::Nein};
    abbrechen();
    QCOMPARE(ui::test::Texte(n.p.nachrichten),
             QStringList{QStringLiteral("Neues Spiel verwerfen?")});
    QVERIFY(n.vorgaben && n.vorgaben->isVisible());
    QCOMPARE(n.hf.spiel().Preis(3), 0);

    n.p.antworten = {Antwort::Ja};
    abbrechen();
    ui::test::Aufraeumen();
    QVERIFY(!n.vorgaben);
    QCOMPARE(QString::fromStdString(varlo::test::Unterschied(n.hf.spiel(), n.vorher)), QString());
    QVERIFY(n.hf.spiel() == n.vorher);
    QCOMPARE(n.hf.werte().Geaendert, 1);
    // The new game began a history of its own: the game before is its one step.
    QCOMPARE(n.hf.sitzung().verlauf().index(), 1);
    QCOMPARE(n.hf.sitzung().verlauf().schritt(0), QStringLiteral("Neues Spiel verworfen"));
}

// The program closing its windows (at its end) asks nothing and leaves the
// new game as it is.
void FokusTest::programmSchliesstOhneFrage() {
    NeuesSpiel n;
    QVERIFY(n.vorgaben);
    const Spiel neu = n.hf.spiel();
    n.p.nachrichten.clear();
    n.vorgaben->close();
    ui::test::Aufraeumen();
    QVERIFY(!n.vorgaben);
    QVERIFY(n.p.nachrichten.isEmpty());
    QVERIFY(n.hf.spiel() == neu);
}

// A game whose prices or maximum holdings are all 0 starts only after a
// question that says so; no leaves the game as it was, the first such field
// with the focus.
void FokusTest::leeresSpielNurNachFrage_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("frage");
    QTest::newRow("Kaufpreise") << "txtKosten"
                                << "Alle Kaufpreise sind 0.\nSoll ich die Vorgaben so übernehmen ?";
    QTest::newRow("Maximalbesitz")
        << "txtMBesitz"
        << "Alle Höchstbesitzzahlen sind 0: nichts kann gekauft werden.\nSoll ich die Vorgaben so "
           "übernehmen ?";
}

void FokusTest::leeresSpielNurNachFrage() {
    QFETCH(QString, feld);
    QFETCH(QString, frage);
    NeuesSpiel n;
    QVERIFY(n.vorgaben);
    for (int k = 1; k <= 11; ++k)
        n.vorgaben->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(feld).arg(k))->setText("0");
    const Spiel neu = n.hf.spiel();
    n.p.nachrichten.clear();
    n.p.antworten = {Antwort::Nein};
    n.vorgaben->cmdOK_Click();
    QCOMPARE(ui::test::Texte(n.p.nachrichten), QStringList{frage});
    QVERIFY(n.p.nachrichten[0].vorauswahl == Vorauswahl::Zweiter);
    QVERIFY(n.vorgaben->isVisible());
    QVERIFY(n.hf.spiel() == neu);
    auto* erstes = n.vorgaben->findChild<QLineEdit*>(feld + QStringLiteral("_1"));
    QTRY_COMPARE(QApplication::focusWidget(), erstes);
    QCOMPARE(erstes->selectedText(), QStringLiteral("0"));

    n.p.antworten = {Antwort::Ja};
    n.vorgaben->cmdOK_Click();
    QVERIFY(n.vorgaben->isHidden());
    QCOMPARE(n.hf.spiel().Preis(3), feld == QLatin1String("txtKosten") ? 0 : 70);
}

// Every kind of refused value of the parameters dialog: after the message the
// field has the focus again, its whole text selected.
void FokusTest::nachAbweisungDerVorgaben_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::newRow("Anfangskapital zu groß") << "txtKapital_3"
                                            << "40000";
    QTest::newRow("Anfangsbesitz zu klein") << "txtABesitz_1"
                                            << "-40000";
    QTest::newRow("Kaufpreis zu groß") << "txtKosten_5"
                                       << "99999";
    QTest::newRow("Steuer zu groß") << "txtSteuer_6"
                                    << "32768";
    QTest::newRow("Maximalbesitz zu klein") << "txtMBesitz_11"
                                            << "-32769";
    QTest::newRow("Produktion zu groß") << "txtKProduktion_2"
                                        << "50000";
    QTest::newRow("Bedarf zu groß") << "txtKBedarf_3"
                                    << "50000";
    QTest::newRow("Lagerkapazität zu groß") << "txtLKapazitaet_8"
                                            << "70000";
    QTest::newRow("Endpreis zu klein") << "txtEndAb_10"
                                       << "-99999";
}

void FokusTest::nachAbweisungDerVorgaben() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    Programm pr;
    auto& [p, hf] = pr;
    hf.FensterZeigen(Fenster::Vorgaben);
    auto* vorgaben = qobject_cast<frmVorgaben*>(hf.OffenesFenster(Fenster::Vorgaben));
    QVERIFY(QTest::qWaitForWindowExposed(vorgaben));
    QTRY_COMPARE(QApplication::activeWindow(), vorgaben);
    auto* f = vorgaben->findChild<QLineEdit*>(feld);
    f->setText(text);
    auto* ok = vorgaben->findChild<QPushButton*>("cmdOK");
    ok->setFocus();
    QTest::mouseClick(ok, Qt::LeftButton);
    MeldungWegklicken(hf);
    QTRY_COMPARE(QApplication::activeWindow(), vorgaben);
    QTRY_COMPARE(QApplication::focusWidget(), f);
    QCOMPARE(f->selectedText(), f->text());
    QVERIFY(vorgaben->isVisible());
}

// Every refusal of the groups dialog: its button keeps the keyboard, and
// nothing changed.
void FokusTest::nachAbweisungDerStaerke_data() {
    QTest::addColumn<QList<Antwort>>("antworten");
    QTest::newRow("Nein zur Frage") << QList<Antwort>{Antwort::Nein};
    QTest::newRow("Abbrechen beim Speichern") << QList<Antwort>{Antwort::Ja, Antwort::Abbrechen};
}

void FokusTest::nachAbweisungDerStaerke() {
    QFETCH(QList<Antwort>, antworten);
    Programm pr;
    auto& [p, hf] = pr;
    QVERIFY(hf.sitzung().Aendern(QStringLiteral("Preis"), [](Spiel& s) {
        s.Preis(3) = 77;
        return true;
    })); // unsaved: the new game asks about saving
    hf.FensterZeigen(Fenster::Staerke);
    auto* staerke = qobject_cast<frmStaerke*>(hf.OffenesFenster(Fenster::Staerke));
    QVERIFY(staerke);
    staerke->optGruppen_Click(2);
    auto* knopf = staerke->findChild<QPushButton*>("cmdStaerke");
    knopf->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), knopf);
    for (Antwort a : antworten)
        p.antworten.push_back(a);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), knopf);
    QCOMPARE(hf.spiel().AnzGruppen, 4);
    QCOMPARE(hf.spiel().Preis(3), 77);
    QVERIFY(!hf.meldung());
}

// While a message is on screen a click or a key at the board changes nothing.
void FokusTest::meldungHaeltDieTasten() {
    Programm pr;
    auto& [p, hf] = pr;
    auto* plan = hf.findChild<frmSpiel*>();
    plan->grpGruppe_Click(1);
    auto* spn = plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_5"));
    spn->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), spn);
    const Spiel vorher = hf.spiel();
    hf.MeldungZeigen(0, QStringLiteral("Eine Meldung"), 0, QStringLiteral("Aha"));
    QPointer<frmMeldung> m = hf.meldung();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    QTRY_COMPARE(QApplication::activeWindow(), m.data());
    // The way the window system delivers them, which modality filters.
    QTest::mouseClick(hf.windowHandle(), Qt::LeftButton, {},
                      spn->mapTo(&hf, QPoint(spn->width() / 2, 3)));
    for (Qt::Key taste : {Qt::Key_2, Qt::Key_Up, Qt::Key_Return})
        QTest::keyClick(hf.windowHandle(), taste);
    QCoreApplication::processEvents();
    QVERIFY(m && m->isVisible());
    QVERIFY(hf.spiel() == vorher);
    QCOMPARE(plan->findChild<Panel3D*>("pnlKaufen_5")->caption(), QStringLiteral("0"));
    MeldungWegklicken(hf);
    QTRY_COMPARE(QApplication::focusWidget(), spn);
    QVERIFY(hf.spiel() == vorher);
}

// A message belongs to the window the leader works in, never to the room's
// window (it would come up on the projector).
void FokusTest::meldungGehoertDemArbeitsfenster() {
    Programm pr;
    auto& [p, hf] = pr;
    hf.FensterZeigen(Fenster::Vorgaben);
    QWidget* vorgaben = hf.OffenesFenster(Fenster::Vorgaben);
    QTRY_COMPARE(QApplication::activeWindow(), vorgaben);
    hf.MeldungZeigen(0, QStringLiteral("Eins"), 0, QStringLiteral("Aha"));
    QCOMPARE(hf.meldung()->parentWidget(), vorgaben);
    QVERIFY(hf.meldung()->isModal());
    hf.MeldungSchliessen();
    QTRY_COMPARE(QApplication::activeWindow(), vorgaben);

    hf.FensterZeigen(Fenster::Publikum);
    QWidget* publikum = hf.OffenesFenster(Fenster::Publikum);
    QVERIFY(QTest::qWaitForWindowExposed(publikum));
    publikum->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), publikum);
    hf.MeldungZeigen(0, QStringLiteral("Zwei"), 0, QStringLiteral("Aha"));
    QCOMPARE(hf.meldung()->parentWidget(), &hf);
    hf.MeldungSchliessen();
}

// "Datei wird nicht gespeichert !" is answered before the parameters of the
// new game open: an Escape meant for the message does not cancel them.
void FokusTest::vorgabenNachDerMeldung() {
    Programm pr;
    auto& [p, hf] = pr;
    QVERIFY(hf.sitzung().Aendern(QStringLiteral("Preis"), [](Spiel& s) {
        s.Preis(3) = 77;
        return true;
    }));
    hf.FensterZeigen(Fenster::Staerke);
    auto* staerke = qobject_cast<frmStaerke*>(hf.OffenesFenster(Fenster::Staerke));
    p.antworten = {Antwort::Ja, Antwort::Nein};
    staerke->cmdStaerke_Click();
    QTRY_VERIFY(hf.meldung());
    QPointer<frmMeldung> m = hf.meldung();
    QCOMPARE(m->findChild<QLabel*>("lblMeldung")->text(),
             QStringLiteral("Datei wird nicht gespeichert !"));
    auto* vorgaben = hf.OffenesFenster(Fenster::Vorgaben);
    QVERIFY(!vorgaben || !vorgaben->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(m));
    QTRY_COMPARE(QApplication::activeWindow(), m.data());
    QTest::keyClick(m->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!m);
    QTRY_VERIFY(hf.OffenesFenster(Fenster::Vorgaben) &&
                hf.OffenesFenster(Fenster::Vorgaben)->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(),
                 hf.OffenesFenster(Fenster::Vorgaben)->findChild<QLineEdit*>("txtKapital_1"));
}

// A menu opened and left with Escape gives the keyboard back at once: the
// next Pfeil hoch buys.
void FokusTest::menueGibtDieTastenZurueck_data() {
    QTest::addColumn<bool>("maus");
    QTest::newRow("Alt+D") << false;
    QTest::newRow("Mausklick") << true;
}

void FokusTest::menueGibtDieTastenZurueck() {
    QFETCH(bool, maus);
    Programm pr;
    auto& [p, hf] = pr;
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    auto* plan = hf.findChild<frmSpiel*>();
    plan->grpGruppe_Click(1);
    auto* spn = plan->findChild<SpinButton*>(QStringLiteral("spnKaufen_1"));
    spn->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), spn);
    for (int runde = 1; runde <= 2; ++runde) {
        // Alt+D opens "&Datei" as the keyboard does, or a click on its title.
        if (maus) {
            QMenuBar* leiste = hf.menuBar();
            const QRect titel = leiste->actionGeometry(leiste->actions().value(0));
            QTest::mouseClick(hf.windowHandle(), Qt::LeftButton, {},
                              leiste->mapTo(&hf, titel.center()));
        } else {
            QTest::keyClick(hf.windowHandle(), Qt::Key_D, Qt::AltModifier);
        }
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), spn);
        QTest::keyClick(hf.windowHandle(), Qt::Key_Up);
        QTRY_COMPARE(hf.spiel().Erwerb(1, 1, 1), runde);
    }
}

QTEST_MAIN(FokusTest)
#include "fokus_test.moc"

// The settings dialog of a new game against the stand-in application.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/settings/frmStaerke.h"
#include "ui/views/frmTabelle.h"

#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// The dialog under test on top of a running game. The values set here are chosen so that each test
// can see what a new game keeps, corrects or clears.
struct Dialog {
    TestAnwendung app;
    // Turns null by itself once the dialog is deleted. The tests read from this that it has
    // closed, and the destructor's delete then does nothing.
    QPointer<frmStaerke> f;

    Dialog() {
        // A running game: group 4 and year 10 shown, a purchase made.
        test::Einrichten(app.sitzung(), [](Spiel& s) {
            // Group 4 and year 10 fall outside a smaller game: 3 groups no longer hold group 4,
            // and 5 years no longer hold year 10. The purchase is there to be found cleared
            // afterwards.
            s.AktGruppe = 4;
            s.AktJahr = 10;
            s.Erwerb(1, 3, 1) = 1;
        });
        f = new frmStaerke(app);
    }
    // Runs before the members are destroyed, so a dialog still open goes while the application it
    // was given is alive.
    ~Dialog() { delete f; }
    Spiel& s() { return app.spielstand; }
    // Finds a button by its object name, such as optGruppen_3 for i = 3. The index counts from 1;
    // callers use the result unchecked, so a renamed button breaks these tests.
    QRadioButton* option(const char* name, int i) {
        return f->findChild<QRadioButton*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
    }
    // A closed dialog is only marked for deletion, and no event loop runs between the steps of a
    // test. This delivers the pending deletions at once, so it must come before a check that a
    // window is gone.
    static void Aufraeumen() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

class frmStaerkeTest : public QObject {
    Q_OBJECT
  private slots:
    void aufbau();
    void bestaetigen_data();
    void bestaetigen();
    void neinDannSchliessen();
    void imMdiBereich();
    void zwanzigJahreInDenWertungstabellen();
    void neuesSpielOhneDatei_data();
    void neuesSpielOhneDatei();
};

void frmStaerkeTest::aufbau() {
    Dialog d;
    QCOMPARE(d.f->windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(d.f->findChild<QGroupBox*>("fraSpielzeit")->title(), QStringLiteral(" Spielzeit "));
    QCOMPARE(d.f->findChild<QGroupBox*>("fraGruppen")->title(), QStringLiteral(" Gruppen "));
    const char* jahre[4] = {"   5 Jahre", " 10 Jahre", " 15 Jahre", " 20 Jahre"};
    const char* gruppen[4] = {" 1 Gruppe", " 2 Gruppen", " 3 Gruppen", " 4 Gruppen"};
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(d.option("optSpielzeit", i)->text(), QString::fromLatin1(jahre[i - 1]));
        QCOMPARE(d.option("optGruppen", i)->text(), QString::fromLatin1(gruppen[i - 1]));
        // The game in play's dimensions are chosen: 4 groups, 10 years at the start.
        QCOMPARE(d.option("optSpielzeit", i)->isChecked(), i == 2);
        QCOMPARE(d.option("optGruppen", i)->isChecked(), i == 4);
    }
    QCOMPARE(d.f->findChild<QPushButton*>("cmdStaerke")->text(), QStringLiteral("OK !"));
    // A choice in one frame does not clear the other.
    QTest::mouseClick(d.option("optGruppen", 3), Qt::LeftButton);
    QTest::mouseClick(d.option("optSpielzeit", 2), Qt::LeftButton);
    QVERIFY(d.option("optGruppen", 3)->isChecked());
    QCOMPARE(d.f->gewaehlteGruppen(), 3);
    QCOMPARE(d.f->gewaehlteJahre(), 10);
}

void frmStaerkeTest::bestaetigen_data() {
    QTest::addColumn<int>("gruppenOption"); // 0: the one preselected kept
    QTest::addColumn<int>("jahreOption");
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<int>("jahre");
    QTest::addColumn<int>("aktGruppe");
    QTest::addColumn<int>("aktJahr");
    // A new game starts in its first year.
    QTest::newRow("3 Gruppen, 15 Jahre") << 3 << 3 << 3 << 15 << 0 << 1;
    QTest::newRow("nichts gewählt") << 0 << 0 << 4 << 10 << 4 << 1;
    QTest::newRow("2 Gruppen, 5 Jahre") << 2 << 1 << 2 << 5 << 0 << 1;
    QTest::newRow("nur 20 Jahre") << 0 << 4 << 4 << 20 << 4 << 1;
    QTest::newRow("nur 1 Gruppe") << 1 << 0 << 1 << 10 << 0 << 1;
}

void frmStaerkeTest::bestaetigen() {
    QFETCH(int, gruppenOption);
    QFETCH(int, jahreOption);
    QFETCH(int, gruppen);
    QFETCH(int, jahre);
    QFETCH(int, aktGruppe);
    QFETCH(int, aktJahr);
    Dialog d;
    if (gruppenOption) d.option("optGruppen", gruppenOption)->click();
    if (jahreOption) d.option("optSpielzeit", jahreOption)->click();
    // The board redraws with the shown group and year: they must fit the new tables.
    bool imBereich = false;
    // Checked at the moment the board is asked to redraw, because a group or year put right only
    // afterwards would pass the later comparisons. The flag starts as false, so a redraw that
    // never comes fails too.
    d.app.beimSpielplanAnzeigen = [&] {
        const Spiel& s = d.s();
        imBereich = s.AktGruppe >= 0 && s.AktGruppe <= s.AnzGruppen && s.AktJahr >= 1 &&
                    s.AktJahr <= s.AnzJahre && s.Erwerb.gueltig(s.AktGruppe, 1, s.AktJahr);
    };
    // The answer must be waiting before the click, since the question is asked while the click is
    // handled.
    d.app.skript.antworten.push_back(Antwort::Ja);
    d.f->findChild<QPushButton*>("cmdStaerke")->click();

    QCOMPARE(d.app.skript.nachrichten.size(), 1);
    const Nachrichtaufruf& frage = d.app.skript.nachrichten[0];
    QCOMPARE(frage.text, QStringLiteral("Soll ich die Einstellungen\nso übernehmen ?"));
    QCOMPARE(frage.titel, QStringLiteral("Spieleinstellungen"));
    QVERIFY(frage.symbol == Symbol::Frage);
    QVERIFY(frage.knoepfe == Knoepfe::JaNein);

    const Spiel& s = d.s();
    QCOMPARE(s.AnzGruppen, gruppen);
    QCOMPARE(s.AnzJahre, jahre);
    QCOMPARE(s.AktGruppe, aktGruppe);
    QCOMPARE(s.AktJahr, aktJahr);
    // The calendar year follows the corrected year: 10 gives 1510, 1 gives 1501.
    QCOMPARE(d.app.programmwerte.Kalenderjahr, 1500 + aktJahr);
    QCOMPARE(d.app.spielplanAnzeigen, 1);
    QVERIFY(imBereich);
    // Every table anew for the dimensions, the whole game cleared.
    QCOMPARE(s.Erwerb.gOben(), gruppen);
    // The upper year index is one above the length of the game, for example 6 for 5 years.
    QCOMPARE(s.Erwerb.yOben(), jahre + 1); // 20 years: the score tables get 25 rows
    QCOMPARE(s.Vermoegen.yOben(), jahre + 1);
    QCOMPARE(s.Startkapital.obergrenze(), gruppen);
    // The fixture's purchase. Group 1 and year 1 exist in every row of the data, so this index is
    // valid for the smallest game as well.
    QCOMPARE(s.Erwerb(1, 3, 1), 0);
    QCOMPARE(s.Vermoegen(1, 0), 0);
    QCOMPARE(s.Preis(3), 0);
    QCOMPARE(s.Anfangsbesitz(1), 0);
    // What no dialog enters keeps the standard values: names for the groups
    // the game has, the kinds' names and their land use.
    const Spiel standard = NeuesStandardspiel();
    QCOMPARE(s.Gruppenname.obergrenze(), gruppen);
    for (int g = 1; g <= gruppen; ++g)
        QCOMPARE(s.Gruppenname(g), standard.Gruppenname(g));
    QVERIFY(s.Besitzname == standard.Besitzname);
    QVERIFY(s.Landverbrauch == standard.Landverbrauch);
    QCOMPARE(s.Lagerkapazitaet, 20); // kept
    QCOMPARE(d.app.programmwerte.Geaendert, 1);
    Dialog::Aufraeumen();
    QVERIFY(d.f.isNull()); // closed
}

// Refusing leaves the dialog and the game alone, and closing afterwards applies nothing either.
void frmStaerkeTest::neinDannSchliessen() {
    Dialog d;
    // A copy, not a reference: s() hands out the live game, which would equal itself whatever the
    // dialog did to it.
    const Spiel vorher = d.s();
    d.option("optGruppen", 3)->click();
    d.option("optSpielzeit", 3)->click();
    d.app.skript.antworten.push_back(Antwort::Nein);
    d.f->cmdStaerke_Click();
    QVERIFY(!d.f.isNull()); // stays open with its choices
    QVERIFY(d.option("optGruppen", 3)->isChecked());
    QVERIFY(d.s() == vorher);
    QCOMPARE(d.app.programmwerte.Geaendert, 0);
    QCOMPARE(d.app.spielplanAnzeigen, 0);
    // No answer is queued here, as closing is not expected to ask for confirmation.
    d.f->close();
    Dialog::Aufraeumen();
    QVERIFY(d.f.isNull());
    QVERIFY(d.s() == vorher);
}

// Inside the main window's area the dialog sits in a frame of its own. Confirming must take that
// frame along and not leave it behind empty.
void frmStaerkeTest::imMdiBereich() {
    Dialog d;
    QMdiArea bereich;
    QPointer<QMdiSubWindow> fenster = bereich.addSubWindow(d.f);
    // Makes the frame delete itself when closed; without it the frame would only be hidden and
    // stay in the area's list.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    bereich.show();
    fenster->show();
    d.app.skript.antworten.push_back(Antwort::Ja);
    d.f->cmdStaerke_Click();
    Dialog::Aufraeumen();
    QVERIFY(fenster.isNull());
    QVERIFY(bereich.subWindowList().isEmpty());
}

void frmStaerkeTest::zwanzigJahreInDenWertungstabellen() {
    Dialog d;
    d.option("optSpielzeit", 4)->click();
    d.app.skript.antworten.push_back(Antwort::Ja);
    d.f->cmdStaerke_Click();
    QCOMPARE(d.s().AnzJahre, 20);
    // Built after the confirmation, so it takes its rows from the new 20-year game, and destroyed
    // before the fixture whose application it uses.
    frmTabelle tabelle(d.app);
    tabelle.show();
    QCOMPARE(tabelle.wertung().rowCount(), 25);
}

// A new game belongs to no file, so a save cannot go over the game before;
// the question about unsaved changes comes after the confirmation and can
// call the new game off.
void frmStaerkeTest::neuesSpielOhneDatei_data() {
    // What the question about unsaved changes returns: true goes on to the new game, false calls
    // it off.
    QTest::addColumn<bool>("weiter");
    QTest::newRow("gesichert oder verworfen") << true;
    QTest::newRow("abgebrochen") << false;
}

void frmStaerkeTest::neuesSpielOhneDatei() {
    QFETCH(bool, weiter);
    Dialog d;
    d.app.programmwerte.Dateiname = "/spiele/Turnier Dezember.GVN";
    Einrichten(d.app.sitzung(), [](Spiel&) {}); // as opened from that file
    int gefragt = 0;
    d.f->VorDemNeuenSpiel = [&] {
        ++gefragt;
        return weiter;
    };
    const Spiel vorher = d.s();
    d.f->optGruppen_Click(2);
    d.app.skript.antworten.push_back(Antwort::Nein);
    d.f->cmdStaerke_Click();
    QCOMPARE(gefragt, 0); // "Nein" to the confirmation asks nothing more
    d.app.skript.antworten.push_back(Antwort::Ja);
    d.f->cmdStaerke_Click();
    QCOMPARE(gefragt, 1);
    if (weiter) {
        QCOMPARE(d.s().AnzGruppen, 2);
        QCOMPARE(d.app.programmwerte.Dateiname, std::string());
        // The new game starts the history: undo never brings the old one back.
        QVERIFY(d.app.verlaufsschritte().isEmpty());
        const Spiel neu = d.s();
        d.app.sitzung().Rueckgaengig();
        QVERIFY(d.s() == neu);
        QCOMPARE(d.app.programmwerte.Dateiname, std::string());
    } else {
        QVERIFY(d.s() == vorher);
        QCOMPARE(d.app.programmwerte.Dateiname, std::string("/spiele/Turnier Dezember.GVN"));
        QVERIFY(d.app.verlaufsschritte().isEmpty());
        QVERIFY(d.f->isVisible() || !d.f.isNull());
    }
}

QTEST_MAIN(frmStaerkeTest)
#include "frmStaerke_test.moc"

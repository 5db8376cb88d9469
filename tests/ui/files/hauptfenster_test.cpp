// The game-file commands inside the running main window: toolbar buttons,
// recent-file entries, the backup option and closing with unsaved changes.
#include "model/jahresrechnung.h"
#include "persistence/spieldatei.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/verlauf.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/main/frmMDI.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <functional>

using namespace varlo;
using namespace varlo::ui;

namespace {

using Schritt = std::function<void(frmDatei&)>;

// Each showing of the file dialog takes the next step from `schritte`.
void SchritteGeben(test::SkriptPlattform& p, std::deque<Schritt>& schritte) {
    p.jederDialog = test::Dialogschritt<frmDatei>([&schritte](frmDatei& d) {
        QVERIFY(!schritte.empty());
        auto s = std::move(schritte.front());
        schritte.pop_front();
        s(d);
    });
}

} // namespace

class HauptfensterDateiTest : public QObject {
    Q_OBJECT
  private slots:
    void schliessenMitAenderungen();
    void schliessenNachEinemMinus();
    void speichernNachEinemMinus();
    void speichernOeffnenUndDateiliste();
    void neuesSpielUeberschreibtKeineDatei();
    void speichernUnterNeinVerliertNichts_data();
    void speichernUnterNeinVerliertNichts();
    void titelZeigtUngesicherteAenderungen();
};

void HauptfensterDateiTest::schliessenMitAenderungen() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    varlo::ui::test::WerteZumEinrichten(hf.sitzung()).Geaendert = 1;
    p.antworten = {Antwort::Abbrechen};
    QVERIFY(!hf.close());
    QVERIFY(hf.isVisible());
    QCOMPARE(p.nachrichten.back().titel, QString("Auswertung speichern !"));
    p.antworten = {Antwort::Nein};
    QVERIFY(hf.close());

    // Nothing unsaved: no question.
    frmMDI zweites(p);
    zweites.show();
    p.nachrichten.clear();
    QVERIFY(zweites.close());
    QVERIFY(p.nachrichten.isEmpty());
}

// A lone "-" at a purchase button gives a unit back at once and reports it
// only when the typed run ends: closing the window must end the run first, or
// the question would not know of the change.
void HauptfensterDateiTest::schliessenNachEinemMinus() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    hf.FensterZeigen(Fenster::Spiel);
    auto* brett = qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel));
    QVERIFY(brett);
    brett->grpGruppe_Click(1);
    brett->spnKaufen_SpinUp(1);
    QCOMPARE(hf.werte().Geaendert, 1);
    hf.sitzung().Gesichert();
    const int16_t vorher = hf.spiel().Erwerb(1, 1, hf.spiel().AktJahr);
    QCOMPARE(vorher, 1);
    brett->MinusTippen(1);
    QCOMPARE(hf.spiel().Erwerb(1, 1, hf.spiel().AktJahr), vorher - 1);
    p.nachrichten.clear();
    p.antworten = {Antwort::Abbrechen};
    QVERIFY(!hf.close());
    QCOMPARE(p.nachrichten.size(), 1);
    QCOMPARE(p.nachrichten.back().titel, QString("Auswertung speichern !"));
    QCOMPARE(hf.werte().Geaendert, 1);
    p.antworten = {Antwort::Nein};
    QVERIFY(hf.close());
}

// The save button takes no focus: a lone "-" just typed must be reported
// before the save, or its report would come after it and the history would
// take the game before the "-" for the one in the file.
void HauptfensterDateiTest::speichernNachEinemMinus() {
    QTemporaryDir tmp;
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.befehle().Klangdatei.clear();
    hf.show();
    auto* brett = qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel));
    QVERIFY(brett);
    brett->grpGruppe_Click(1);
    brett->spnKaufen_SpinUp(1);
    brett->spnKaufen_SpinUp(1);
    brett->MinusTippen(1);
    const Spiel gesichert = hf.spiel();
    hf.sitzung().setDateiname(QDir(tmp.path()).filePath(QStringLiteral("M.GVN")).toStdString());
    auto* speichern = hf.findChild<QToolButton*>(QStringLiteral("cmdDatei_3"));
    QVERIFY(speichern);
    QTest::mouseClick(speichern, Qt::LeftButton);
    QCOMPARE(hf.werte().Geaendert, 0);
    QTest::qWait(800); // longer than a lone "-" waits for digits
    QCOMPARE(hf.werte().Geaendert, 0);
    QVERIFY(hf.spiel() == gesichert);
    // One step back is the game before the "-", which the file does not hold.
    hf.verlauf().Rueckgaengig();
    QCOMPARE(hf.spiel().Erwerb(1, 1, hf.spiel().AktJahr), 2);
    QCOMPARE(hf.werte().Geaendert, 1);
    hf.verlauf().Wiederholen();
    QCOMPARE(hf.werte().Geaendert, 0);
}

void HauptfensterDateiTest::speichernOeffnenUndDateiliste() {
    QTemporaryDir tmp;
    const QString w = QDir(tmp.path()).canonicalPath();
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    Dateibefehle& b = hf.befehle();
    b.Klangdatei.clear();
    std::deque<Schritt> schritte;
    SchritteGeben(p, schritte);
    QVERIFY(b.dialog().parentWidget() == &hf);

    hf.sitzung().Aendern(QStringLiteral("Erwerb"), [](Spiel& s) {
        s.Erwerb(1, 2, 1) = 2;
        return true;
    });
    const int16_t vermoegen = hf.spiel().Vermoegen(1, 2);
    QCOMPARE(hf.werte().Geaendert, 1);
    schritte.push_back([&](frmDatei& d) {
        // The dialog's check box sets the option, and the menu shows its tick.
        auto* chk = d.findChild<QCheckBox*>("chkBackUp");
        QVERIFY(chk->isEnabled());
        QVERIFY(!chk->isChecked());
        chk->click();
        QCOMPARE(hf.werte().SicherungAn, 1);
        QVERIFY(hf.findChild<QAction*>("mBackUp")->isChecked());
        d.OrdnerZeigen(w);
        d.findChild<QLineEdit*>("txtDateiname")->setText("partie");
        d.cmdSpeichern_Click();
    });
    hf.findChild<QToolButton*>("cmdDatei_2")->click();
    QVERIFY(QFile::exists(w + "/partie.GVN"));
    QCOMPARE(test::Titelzeile(hf), QString(" GAVRIN ->  partie.GVN"));
    QCOMPARE(hf.werte().Geaendert, 0);

    // Save again: the backup option keeps the previous file as .BAK.
    hf.findChild<QToolButton*>("cmdDatei_3")->click();
    QVERIFY(QFile::exists(w + "/partie.BAK"));

    // Another game, then the file again through the open button.
    hf.sitzung().Ersetzen(NeuesStandardspiel(), QStringLiteral("Neues Spiel"), false);
    p.antworten = {Antwort::Nein}; // the new game is not kept
    schritte.push_back([&](frmDatei& d) {
        d.OrdnerZeigen(w);
        auto* fil = d.findChild<QListWidget*>("filList");
        const auto t = fil->findItems("partie.GVN", Qt::MatchExactly);
        QCOMPARE(t.size(), 1);
        d.filList_DblClick(fil->row(t.front()));
    });
    hf.findChild<QToolButton*>("cmdDatei_1")->click();
    QCOMPARE(hf.spiel().Erwerb(1, 2, 1), int16_t(2));
    QCOMPARE(hf.spiel().Vermoegen(1, 2), vermoegen);
    QAction* zuletzt = hf.findChild<QAction*>("mDateiGeoeffnet_0");
    QVERIFY(zuletzt->isVisible());
    QCOMPARE(zuletzt->text(), w + "/partie.GVN");

    // And once more from the recent-file entry, without the dialog.
    hf.sitzung().Ersetzen(NeuesStandardspiel(), QStringLiteral("Neues Spiel"), false);
    p.antworten = {Antwort::Nein}; // the new game is not kept
    zuletzt->trigger();
    QVERIFY(schritte.empty());
    QCOMPARE(hf.spiel().Erwerb(1, 2, 1), int16_t(2));
    QVERIFY(!hf.findChild<QAction*>("mDateiGeoeffnet_1")->isVisible());
}

// Open a game, start a new one, save: the save asks for a name, and the file
// of the game before keeps every byte. The caption names the file a save
// writes, and the new game goes on to its parameters, which a saved game
// can fill.
void HauptfensterDateiTest::neuesSpielUeberschreibtKeineDatei() {
    QTemporaryDir tmp;
    const QString w = QDir(tmp.path()).canonicalPath();
    const QString pfad = w + "/Turnier Dezember.GVN";
    Spiel alt = NeuesStandardspiel();
    alt.Erwerb(1, 2, 1) = 2;
    alt.Preis(3) = 55;
    AllesBerechnen(alt);
    QCOMPARE(SpielDateiSchreiben(alt, pfad.toStdString()), 0);
    const QByteArray bytes = test::Lesen(pfad);
    QVERIFY(!bytes.isEmpty());

    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    Dateibefehle& b = hf.befehle();
    b.Klangdatei.clear();
    std::deque<Schritt> schritte;
    SchritteGeben(p, schritte);
    QCOMPARE(test::Titelzeile(hf), Hauptfenstertitel);
    b.DateiOeffnenMit(pfad);
    QCOMPARE(test::Titelzeile(hf), QStringLiteral(" GAVRIN ->  Turnier Dezember.GVN"));
    hf.sitzung().Aendern(QStringLiteral("1 Land"), [](Spiel& s) {
        s.Erwerb(1, 1, 1) += 1;
        return true;
    });
    QCOMPARE(hf.werte().Geaendert, 1);

    hf.findChild<QToolButton*>("cmdDatei_0")->click();
    auto* neu = qobject_cast<frmStaerke*>(hf.OffenesFenster(Fenster::Staerke));
    QVERIFY(neu);
    neu->optGruppen_Click(4);
    neu->optSpielzeit_Click(2);
    p.nachrichten.clear();
    p.antworten = {Antwort::Ja, Antwort::Nein};
    neu->cmdStaerke_Click();
    QVERIFY2(p.nachrichten.size() == 2, qPrintable(p.nachrichten.back().text));
    QCOMPARE(p.nachrichten[1].titel, QStringLiteral("Auswertung speichern !"));
    QCOMPARE(hf.werte().Dateiname, std::string());
    QCOMPARE(test::Titelzeile(hf), Hauptfenstertitel);
    // The parameters come once "Datei wird nicht gespeichert !" is answered.
    hf.MeldungSchliessen();
    QTRY_VERIFY(hf.OffenesFenster(Fenster::Vorgaben) &&
                hf.OffenesFenster(Fenster::Vorgaben)->isVisible());
    auto* vorgaben = qobject_cast<frmVorgaben*>(hf.OffenesFenster(Fenster::Vorgaben));
    QVERIFY(vorgaben->findChild<QLabel*>("lblNeuesSpiel")->isVisible());

    // The parameters of the saved game, through the program's file dialog.
    schritte.push_back([&](frmDatei& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Vorgaben aus Spiel"));
        d.OrdnerZeigen(w);
        auto* fil = d.findChild<QListWidget*>("filList");
        const auto t = fil->findItems("Turnier Dezember.GVN", Qt::MatchExactly);
        QCOMPARE(t.size(), 1);
        d.filList_DblClick(fil->row(t.front()));
    });
    vorgaben->findChild<QPushButton*>("cmdAusSpiel")->click();
    QVERIFY(schritte.empty());
    QCOMPARE(vorgaben->feld(2, 3)->text(), QStringLiteral("55"));
    QCOMPARE(hf.werte().Dateiname, std::string()); // chosen for its values only
    QCOMPARE(hf.spiel().Preis(3), 0);

    // Strg+S asks for a name, proposing none of the game whose values it
    // took; cancelled, nothing is written anywhere.
    schritte.push_back([](frmDatei& d) {
        QCOMPARE(d.findChild<QLineEdit*>("txtDateiname")->text(), QStringLiteral("*.*"));
        d.cmdAbbrechen_Click();
    });
    hf.findChild<QToolButton*>("cmdDatei_3")->click();
    QVERIFY(schritte.empty());
    QCOMPARE(test::Lesen(pfad), bytes);
    QCOMPARE(QDir(w).entryList(QDir::Files), QStringList{"Turnier Dezember.GVN"});
}

void HauptfensterDateiTest::speichernUnterNeinVerliertNichts_data() {
    QTest::addColumn<bool>("system");
    QTest::addColumn<bool>("escape");
    QTest::newRow("own_dialog_no") << false << false;
    QTest::newRow("own_dialog_escape") << false << true;
    QTest::newRow("system_dialog_no") << true << false;
    QTest::newRow("system_dialog_escape") << true << true;
}

// Strg+U onto a game that is there, "Nein" (or Escape in the dialog), then
// Strg+S: the other game keeps every byte, the game goes to its own file.
void HauptfensterDateiTest::speichernUnterNeinVerliertNichts() {
    QFETCH(bool, system);
    QFETCH(bool, escape);
    QTemporaryDir tmp;
    const QString w = QDir(tmp.path()).canonicalPath();
    Spiel s = NeuesStandardspiel();
    AllesBerechnen(s);
    QCOMPARE(SpielDateiSchreiben(s, (w + "/abend1.GVN").toStdString()), 0);
    s.Gruppenname(1) = "Das andere Spiel";
    QCOMPARE(SpielDateiSchreiben(s, (w + "/abend2.GVN").toStdString()), 0);
    const QByteArray anderes = test::Lesen(w + "/abend2.GVN");

    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    hf.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&hf));
    hf.befehle().Klangdatei.clear();
    hf.befehle().Startordner = w;
    if (system) {
        test::Eintrag(hf, "mSystemdateidialog")->trigger();
        QVERIFY(hf.optionenJetzt().Systemdateidialog);
    }
    hf.befehle().DateiOeffnenMit(w + "/abend1.GVN");
    hf.sitzung().Aendern(QStringLiteral("1 Land"), [](Spiel& t) {
        t.Erwerb(1, 1, 1) += 1;
        return true;
    });
    QCOMPARE(test::Titelzeile(hf), QStringLiteral(" GAVRIN ->  abend1.GVN*"));

    int gezeigt = 0;
    p.jederDialog = [&](QDialog& d) {
        ++gezeigt;
        if (escape) {
            QTest::keyClick(&d, Qt::Key_Escape);
        } else if (auto* q = qobject_cast<QFileDialog*>(&d)) {
            q->findChild<QLineEdit*>("fileNameEdit")->setText("abend2");
            static_cast<QDialog*>(q)->accept();
        } else {
            QTest::keyClicks(d.findChild<QLineEdit*>("txtDateiname"), "abend2");
            QTest::keyClick(d.findChild<QLineEdit*>("txtDateiname"), Qt::Key_Return);
        }
        QVERIFY(!d.isVisible());
    };
    if (!escape) p.antworten = {Antwort::Nein};
    QTest::keyClick(&hf, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(gezeigt, 1);
    QVERIFY(p.antworten.empty());
    if (!escape) {
        QCOMPARE(p.nachrichten.back().vorauswahl, Vorauswahl::Zweiter);
        QVERIFY(hf.meldung());
        QCOMPARE(hf.meldung()->findChild<QLabel*>("lblMeldung")->text(),
                 QStringLiteral("Speichern unter... abgebrochen"));
    }
    QCOMPARE(hf.werte().Dateiname, (w + "/abend1.GVN").toStdString());
    QCOMPARE(test::Titelzeile(hf), QStringLiteral(" GAVRIN ->  abend1.GVN*"));
    QCOMPARE(test::Lesen(w + "/abend2.GVN"), anderes);

    // Strg+S writes the game's own file, without the dialog (once the
    // message, which holds the keys, is answered).
    hf.MeldungSchliessen();
    QTest::keyClick(&hf, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(gezeigt, 1);
    QCOMPARE(test::Lesen(w + "/abend2.GVN"), anderes);
    QCOMPARE(test::Titelzeile(hf), QStringLiteral(" GAVRIN ->  abend1.GVN"));
    Spiel gelesen = NeuesStandardspiel();
    QVERIFY(!SpielDateiLesen(gelesen, (w + "/abend1.GVN").toStdString()).keineAuswertung());
    QCOMPARE(gelesen.Erwerb(1, 1, 1), hf.spiel().Erwerb(1, 1, 1));
}

// The caption marks a game unlike its file, Qt's way: after a purchase, not
// after the save, not after undo back to the saved game, and after a
// recovery, which starts a history of its own.
void HauptfensterDateiTest::titelZeigtUngesicherteAenderungen() {
    QTemporaryDir tmp;
    const QString pfad = QDir(tmp.path()).canonicalPath() + "/abend1.GVN";
    Spiel s = NeuesStandardspiel();
    AllesBerechnen(s);
    QCOMPARE(SpielDateiSchreiben(s, pfad.toStdString()), 0);
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    const QString titel = QStringLiteral(" GAVRIN ->  abend1.GVN");
    hf.befehle().DateiOeffnenMit(pfad);
    QCOMPARE(test::Titelzeile(hf), titel);
    QVERIFY(!hf.isWindowModified());
    auto kaufen = [&] {
        hf.sitzung().Aendern(QStringLiteral("1 Land"), [](Spiel& t) {
            t.Erwerb(1, 1, 1) += 1;
            return true;
        });
    };
    kaufen();
    QCOMPARE(test::Titelzeile(hf), titel + "*");
    hf.befehle().DateiSpeichern();
    QCOMPARE(test::Titelzeile(hf), titel);
    kaufen();
    QCOMPARE(test::Titelzeile(hf), titel + "*");
    hf.verlauf().Rueckgaengig();
    QCOMPARE(test::Titelzeile(hf), titel);
    hf.verlauf().Wiederholen();
    QCOMPARE(test::Titelzeile(hf), titel + "*");
    hf.befehle().DateiSpeichern();

    // Restored from a copy, the game is unlike its file.
    QVERIFY(QFile::copy(pfad, pfad + ".kopie"));
    QVERIFY(hf.befehle().SpielUebernehmen((pfad + ".kopie").toStdString(), pfad.toStdString(),
                                          QStringLiteral("Wiederherstellung")));
    QCOMPARE(test::Titelzeile(hf), titel + "*");
    QVERIFY(!hf.verlauf().rueckgaengigMoeglich());
}

QTEST_MAIN(HauptfensterDateiTest)
#include "hauptfenster_test.moc"

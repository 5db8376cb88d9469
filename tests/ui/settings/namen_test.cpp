// The names dialog and the note dialog against the stand-in application, and
// what they enter going through a game file and back.
#include "persistence/spieldatei.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/settings/frmBemerkung.h"
#include "ui/settings/frmNamen.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"

#include <QRadioButton>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// The game as a file and back into a fresh game.
Spiel UeberDatei(const Spiel& s) {
    QTemporaryDir tmp;
    const std::string pfad = tmp.filePath("NAMEN.GVN").toStdString();
    if (SpielDateiSchreiben(s, pfad) != 0) qFatal("cannot write %s", pfad.c_str());
    Spiel gelesen = NeuesStandardspiel();
    if (!SpielDateiLesen(gelesen, pfad).vollstaendig()) qFatal("cannot read %s", pfad.c_str());
    return gelesen;
}

} // namespace

class NamenTest : public QObject {
    Q_OBJECT
  private slots:
    void felderDesSpiels();
    void escapeBricht_data();
    void escapeBricht();
    void okSpeichertUeberDatei();
    void abbruchVerwirft();
    void spielAendertSichWaehrendOffen();
    void abgelehnt_data();
    void abgelehnt();
    void bemerkung();
};

void NamenTest::felderDesSpiels() {
    TestAnwendung app;
    Spiel& s = app.spielstand;
    s.AnzGruppen = 2;
    TabellenDimensionieren(s);
    s.Gruppenname(2) = "Schwertbrüder";
    s.Besitzname(6) = "Bauernhof";
    frmNamen f(app);
    QCOMPARE(f.windowTitle(), QStringLiteral("Namen"));
    QVERIFY(f.gruppenfeld(2) && !f.gruppenfeld(3));
    QVERIFY(f.artfeld(11) && !f.artfeld(12));
    QCOMPARE(f.gruppenfeld(2)->text(), QStringLiteral("Schwertbrüder"));
    QCOMPARE(f.gruppenfeld(1)->text(), QString());
    QCOMPARE(f.artfeld(6)->text(), QStringLiteral("Bauernhof"));
    // At most 30 characters go into a field.
    f.artfeld(1)->setText(QString(40, QLatin1Char('x')));
    QCOMPARE(f.artfeld(1)->text().size(), frmNamen::MaxLaenge);
}

// OK takes every field, empty ones too, as one change of the game; the game
// file gives back exactly what was entered (commas and blanks at the ends included).
void NamenTest::okSpeichertUeberDatei() {
    TestAnwendung app;
    QPointer<frmNamen> f = new frmNamen(app);
    f->show();
    const QString namen[] = {QStringLiteral("Orden, der Deutsche"), QStringLiteral(" Ritter "),
                             QString(), QStringLiteral("Die \"Templer\"")};
    for (int g = 1; g <= 4; ++g)
        f->gruppenfeld(g)->setText(namen[g - 1]);
    f->artfeld(5)->setText(QStringLiteral("Häuschen"));
    f->artfeld(11)->setText(QStringLiteral("Brot"));
    f->cmdOK_Click();
    Aufraeumen();
    QVERIFY(!f);
    QCOMPARE(app.schritte, QStringList{QStringLiteral("Namen")});
    QCOMPARE(app.programmwerte.Geaendert, 1);
    QCOMPARE(app.spielplanAnzeigen, 1);
    const Spiel& s = app.spielstand;
    for (int g = 1; g <= 4; ++g)
        QCOMPARE(QString::fromStdString(s.Gruppenname(g)), namen[g - 1]);
    QCOMPARE(s.Besitzname(5), std::string("Häuschen"));

    const Spiel gelesen = UeberDatei(s);
    QCOMPARE(gelesen.Gruppenname, s.Gruppenname);
    QCOMPARE(gelesen.Besitzname, s.Besitzname);

    // OK without a change is no change of the game.
    frmNamen g(app);
    g.cmdOK_Click();
    QCOMPARE(app.schritte.size(), 1);
}

void NamenTest::abbruchVerwirft() {
    TestAnwendung app;
    const Spiel vorher = app.spielstand;
    QPointer<frmNamen> f = new frmNamen(app);
    f->show();
    f->gruppenfeld(1)->setText(QStringLiteral("Andere"));
    f->cmdAbbruch_Click();
    Aufraeumen();
    QVERIFY(!f);
    QVERIFY(app.spielstand == vorher);
    QVERIFY(app.schritte.isEmpty());
}

// A game opened (or a new game, an undo) while the dialog is open: untouched
// fields follow it, OK writes only what the user typed, a group the game no
// longer has cannot be named.
void NamenTest::spielAendertSichWaehrendOffen() {
    TestAnwendung app;
    frmNamen f(app);
    f.gruppenfeld(2)->setText(QStringLiteral("Getippt"));
    Spiel& s = app.spielstand;
    Spiel datei = s;
    datei.AnzGruppen = 3;
    datei.Gruppenname(1) = "Aus der Datei";
    datei.Gruppenname(2) = "Auch aus der Datei";
    datei.Besitzname(4) = "Burg";
    app.sitzung().Ersetzen(datei, QStringLiteral("Öffnen"), true);
    app.schritte.clear();
    QCOMPARE(f.gruppenfeld(1)->text(), QStringLiteral("Aus der Datei"));
    QCOMPARE(f.gruppenfeld(2)->text(), QStringLiteral("Getippt"));
    QCOMPARE(f.artfeld(4)->text(), QStringLiteral("Burg"));
    QVERIFY(!f.gruppenfeld(4)->isEnabled());
    s.Besitzname(5) = "Hütte"; // changed once more, after the last refresh
    f.cmdOK_Click();
    QCOMPARE(s.Gruppenname(1), std::string("Aus der Datei"));
    QCOMPARE(s.Gruppenname(2), std::string("Getippt"));
    QCOMPARE(s.Besitzname(5), std::string("Hütte"));
    QCOMPARE(s.Gruppenname(4), std::string("Templer"));
    QCOMPARE(app.schritte, QStringList{QStringLiteral("Namen")});

    frmBemerkung b(app);
    datei.Bemerkung = "aus der Datei";
    app.sitzung().Ersetzen(datei, QStringLiteral("Öffnen"), true);
    QCOMPARE(b.txtBemerkung()->toPlainText(), QStringLiteral("aus der Datei"));
    s.Bemerkung = "noch später";
    b.cmdOK_Click(); // untouched: nothing written
    QCOMPARE(s.Bemerkung, std::string("noch später"));
    QCOMPARE(app.schritte, (QStringList{QStringLiteral("Namen"), QStringLiteral("Öffnen")}));
}

void NamenTest::abgelehnt_data() {
    QTest::addColumn<bool>("gruppe");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Euro") << true << 2 << QStringLiteral("Gilde €")
                          << QStringLiteral("Gruppe 2: das Zeichen „€“ kann die Spieldatei nicht "
                                            "speichern");
    QTest::newRow("Schriftzeichen") << false << 7 << QStringLiteral("Hospital 病院")
                                    << QStringLiteral("Besitzart 7: das Zeichen „病“ kann die "
                                                      "Spieldatei nicht speichern");
    QTest::newRow("Anführung und Komma")
        << true << 1 << QStringLiteral("\"Orden\", der")
        << QStringLiteral("Gruppe 1: Anführungszeichen mit Komma oder am Anfang kann die "
                          "Spieldatei nicht halten");
    QTest::newRow("Anführung am Anfang")
        << false << 3 << QStringLiteral("\"Dom\"")
        << QStringLiteral("Besitzart 3: Anführungszeichen mit Komma oder am Anfang kann die "
                          "Spieldatei nicht halten");
}

// A name the game file cannot keep: a German message naming the field, the
// field keeps the focus, nothing is stored.
void NamenTest::abgelehnt() {
    QFETCH(bool, gruppe);
    QFETCH(int, nummer);
    QFETCH(QString, name);
    QFETCH(QString, meldung);
    TestAnwendung app;
    const Spiel vorher = app.spielstand;
    QPointer<frmNamen> f = new frmNamen(app);
    f->show();
    f->gruppenfeld(4)->setText(QStringLiteral("Neu"));
    QLineEdit* feld = gruppe ? f->gruppenfeld(nummer) : f->artfeld(nummer);
    feld->setText(name);
    f->cmdOK_Click();
    Aufraeumen();
    QVERIFY(f && f->isVisible());
    QCOMPARE(app.meldungen.size(), 1);
    QCOMPARE(app.meldungen[0].text, meldung);
    QVERIFY(app.spielstand == vorher);
    QVERIFY(app.schritte.isEmpty());
    delete f;
}

void NamenTest::bemerkung() {
    TestAnwendung app;
    app.spielstand.Bemerkung = "alt";
    QPointer<frmBemerkung> f = new frmBemerkung(app);
    f->show();
    QCOMPARE(f->windowTitle(), QStringLiteral("Bemerkungen"));
    QCOMPARE(f->txtBemerkung()->toPlainText(), QStringLiteral("alt"));

    // Outside Latin-1: refused, nothing stored.
    f->txtBemerkung()->setPlainText(QStringLiteral("Preis 5 €"));
    f->cmdOK_Click();
    QCOMPARE(app.meldungen.size(), 1);
    QVERIFY(app.meldungen[0].text.startsWith(QStringLiteral("Bemerkungen: das Zeichen „€“")));
    QCOMPARE(app.spielstand.Bemerkung, std::string("alt"));
    // So is a leading quote, which the file's reader would take off.
    f->txtBemerkung()->setPlainText(QStringLiteral("\"Zitat\", sagte er"));
    f->cmdOK_Click();
    QCOMPARE(app.meldungen.size(), 2);
    QCOMPARE(app.spielstand.Bemerkung, std::string("alt"));

    // The note is one item of the file: line breaks become blanks.
    f->txtBemerkung()->setPlainText(QStringLiteral("Runde 1, Streit\num Korn\r\n\nÄrger"));
    f->cmdOK_Click();
    Aufraeumen();
    QVERIFY(!f);
    QCOMPARE(app.spielstand.Bemerkung, std::string("Runde 1, Streit um Korn  Ärger"));
    QCOMPARE(app.schritte, QStringList{QStringLiteral("Bemerkungen")});
    QCOMPARE(UeberDatei(app.spielstand).Bemerkung, app.spielstand.Bemerkung);

    // Abbruch leaves the note alone.
    f = new frmBemerkung(app);
    f->txtBemerkung()->setPlainText(QStringLiteral("weg"));
    f->cmdAbbruch_Click();
    Aufraeumen();
    QCOMPARE(app.spielstand.Bemerkung, std::string("Runde 1, Streit um Korn  Ärger"));
}

// Escape in any of the settings dialogs acts as its cancel: the dialog goes,
// the game stays as it was, whatever was typed or chosen.
void NamenTest::escapeBricht_data() {
    QTest::addColumn<int>("dialog");
    QTest::newRow("Vorgaben") << 0;
    QTest::newRow("Einstellungen") << 1;
    QTest::newRow("Namen") << 2;
    QTest::newRow("Bemerkungen") << 3;
}

void NamenTest::escapeBricht() {
    QFETCH(int, dialog);
    TestAnwendung app;
    QPointer<QWidget> w;
    switch (dialog) {
    case 0:
        w = new frmVorgaben(app);
        break;
    case 1:
        w = new frmStaerke(app);
        break;
    case 2:
        w = new frmNamen(app);
        break;
    default:
        w = new frmBemerkung(app);
        break;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::setActiveWindow(w);
    const Spiel vorher = app.spielstand;
    QWidget* ziel = w;
    if (auto* feld = w->findChild<QLineEdit*>()) {
        feld->setFocus();
        feld->setText(QStringLiteral("77"));
        ziel = feld;
    } else if (auto* text = w->findChild<QPlainTextEdit*>()) {
        text->setFocus();
        text->setPlainText(QStringLiteral("getippt"));
        ziel = text;
    } else if (auto* option = w->findChild<QRadioButton*>()) {
        option->click();
        option->setFocus();
        ziel = option;
    }
    QTest::keyClick(ziel, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull() || !w->isVisible());
    QVERIFY(app.spielstand == vorher);
    QVERIFY(app.schritte.isEmpty());
    delete w;
}

QTEST_MAIN(NamenTest)
#include "namen_test.moc"

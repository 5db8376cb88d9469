// The program's help: its files answer every help index the windows ask for,
// the help window shows them, and F1, help buttons, toolbar and menu reach it.
#include "tests/ui/support/skript_plattform.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/main/frmHilfe.h"
#include "ui/main/frmMDI.h"
#include "ui/settings/frmVorgaben.h"

#include "persistence/dateisystem.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace varlo;
using namespace varlo::ui;

namespace {

// VARLO_HILFEORDNER must be a string literal given by the build: it is joined to the file names at
// compile time, so nothing in the environment changes these two paths.
const Hilfedateien Programmhilfe{VARLO_HILFEORDNER "/hilfeindex.txt",
                                 VARLO_HILFEORDNER "/hilfetext.txt"};

// A result other than 0 from DateiLesen ends as an empty array, so a caller can tell a failed read
// only by testing for emptiness.
QByteArray Lesen(const std::string& pfad) {
    std::string bytes;
    if (DateiLesen(pfad, bytes) != 0) return {};
    return QByteArray::fromStdString(bytes);
}

// Sets the help file settings for one test and takes them back after.
struct Hilfeumgebung {
    // Environment variables hold for the whole process, so this object has to exist before the
    // main window looks its help files up.
    Hilfeumgebung(const QString& liste, const QString& text) {
        qputenv("VARLO_HILFEINDEX", liste.toLocal8Bit());
        qputenv("VARLO_HILFETEXT", text.toLocal8Bit());
    }
    // Runs also when a failed QVERIFY or QCOMPARE leaves the test early, so the paths do not reach
    // the next slot. The variables are removed, not put back to an earlier value.
    ~Hilfeumgebung() {
        qunsetenv("VARLO_HILFEINDEX");
        qunsetenv("VARLO_HILFETEXT");
    }
};

} // namespace

// Works from the files up to the windows: first the two help files and the lookup HilfeSuchen,
// then frmHilfe alone with paths handed in, at last the main window with the paths set in the
// environment. Qt Test runs the slots in the order declared here and calls a slot once for each
// row its "_data" partner adds, so a new case is mostly a new row.
class HilfeTest : public QObject {
    Q_OBJECT
  private slots:
    void dateienImFormatDesProgramms();
    void jederIndexHatSeinenText_data();
    void jederIndexHatSeinenText();
    void fensterZeigtEintragUndSucht();
    void kaputteDateien_data();
    void kaputteDateien();
    void f1KnoepfeUndMenue();
    void tastenAusJedemFenster_data();
    void tastenAusJedemFenster();
};

// Latin-1 with CR LF at every line end, like every text file of the program.
void HilfeTest::dateienImFormatDesProgramms() {
    for (const std::string& pfad : {Programmhilfe.indexliste, Programmhilfe.hilfetext}) {
        const QByteArray b = Lesen(pfad);
        // Lesen gives nothing for a file it cannot read. Tested first, this names the path, where
        // the checks below would only report wrong line ends.
        QVERIFY2(!b.isEmpty(), pfad.c_str());
        QVERIFY(b.endsWith("\r\n"));
        // Equal counts mean no LF without a CR before it, and the next check rules out a CR
        // without an LF: "a\r\nb\n" has two LF but one pair and fails here, "a\rb\r\n" passes here
        // and fails there.
        QCOMPARE(b.count('\n'), b.count("\r\n"));
        QCOMPARE(b.count('\r'), b.count("\r\n"));
        // UTF-8 would show up as two bytes from 0xC2/0xC3 on: "ü" is one byte here.
        QVERIFY(!b.contains("\xC3\xBC"));
    }
    // The literal is cut after \xFC because a hex escape swallows the hex digits behind it:
    // written in one piece, the "f" of "fungen" would be read as part of the number.
    QVERIFY(Lesen(Programmhilfe.hilfetext)
                .contains("Pr\xFC"
                          "fungen"));
    // Every entry of the list finds its own text, titled as in the list.
    const std::vector<Hilfeeintrag> eintraege =
        HilfeEintraege(Lesen(Programmhilfe.indexliste).toStdString());
    // A lower limit, not the exact number: entries may be added, but a list read only in part
    // fails here instead of giving the loop less to check.
    QVERIFY(eintraege.size() >= 25);
    for (const Hilfeeintrag& e : eintraege) {
        const HilfeErgebnis r =
            HilfeSuchen(std::to_string(e.index), Programmhilfe.indexliste, Programmhilfe.hilfetext);
        // The text is tested for presence before its size is read. One of 40 characters or fewer
        // fails like a missing one.
        QVERIFY2(r.text && r.text->size() > 40, e.titel.c_str());
        const QByteArray text = Lesen(Programmhilfe.hilfetext);
        // position counts from 1 and mid() from 0, hence the minus one: position 1 searches bytes
        // 0 to 199. The index and two blanks must stand there, such as "320  ", so the position
        // leads to this entry and not to a neighbour.
        QVERIFY(text.mid(r.position - 1, 200).contains(QByteArray::number(e.index) + "  "));
    }
}

// The numbers the windows carry and every window's own entry.
void HilfeTest::jederIndexHatSeinenText_data() {
    // An empty "fenster" skips the check of the window's name, for entries that belong to no
    // window; "wort" must occur in the text found under "index".
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("wort");
    QTest::newRow("Meldungsfenster") << "frmMeldung" << 1110 << "Meldung";
    QTest::newRow("Wertungstabelle") << "frmTabelle" << 601 << "Wertungstabelle";
    QTest::newRow("Jahrestabellen") << "frmTabelleV" << 602 << "Vermögen";
    QTest::newRow("Vorgaben") << "frmVorgaben" << 371 << "Maximalbesitz";
    // This number belongs to one button, not to a window; f1KnoepfeUndMenue reaches it with F1 on
    // cmdAbbruch.
    QTest::newRow("Vorgaben_Abbruch") << "" << 370 << "Abbruch";
    QTest::newRow("Hauptfenster") << "frmMDI" << 300 << "Werkzeugleiste";
    QTest::newRow("Spielplan") << "frmSpiel" << 310 << "Wappen";
    QTest::newRow("Besitzschaubild") << "frmBesitz" << 603 << "Balken";
    QTest::newRow("Dateiauswahlbox") << "frmDatei" << 700 << "BackUp";
    QTest::newRow("Einstellungen") << "frmStaerke" << 380 << "Spielzeit";
    QTest::newRow("Programm-Info") << "frmInfo" << 340 << "Version";
    QTest::newRow("Hilfefenster") << "frmHilfe" << 350 << "VARLO_HILFEINDEX";
    // A window name the program does not know must lead to the contents, 100, rather than to no
    // help.
    QTest::newRow("Inhalt") << "unbekannt" << 100 << "Erste Schritte";
    QTest::newRow("Laufnamen") << "frmNamen" << 820 << "Namen der Gruppen";
    QTest::newRow("Bemerkungen") << "frmBemerkung" << 830 << "F7";
    QTest::newRow("Siegerliste") << "frmSiegerliste" << 840 << "Endvermögen";
    QTest::newRow("Diagramm") << "frmDiagramm" << 845 << "F6";
    QTest::newRow("Publikumsansicht") << "frmPublikum" << 848 << "Projektor";
    QTest::newRow("Tastatur") << "" << 320 << "Strg+1";
    // contains() compares character by character, so the blanks between the columns must stand in
    // the help text exactly like this.
    QTest::newRow("Grundwerte") << "" << 260 << "Kathedrale      0      4     70";
    QTest::newRow("Sicherung") << "" << 800 << "wiederherstellung.GVN";
    QTest::newRow("Rueckgaengig") << "" << 810 << "Strg+Z";
    QTest::newRow("Tabellenkalkulation") << "" << 730 << "Arbeitsmappe (*.xlsx)";
    QTest::newRow("Spiele_vergleichen") << "frmVergleich" << 855 << "varlo-cli rangliste";
}

void HilfeTest::jederIndexHatSeinenText() {
    QFETCH(QString, fenster);
    QFETCH(int, index);
    QFETCH(QString, wort);
    if (!fenster.isEmpty()) {
        // The index is found by object name, so a plain widget with the window's name is enough
        // and the real window need not be built.
        QWidget w;
        w.setObjectName(fenster);
        QLabel innen(&w);
        // Asked for the unnamed label inside, not for the window: the search has to climb to the
        // parent, as it must when F1 is pressed in a control.
        QCOMPARE(HilfeindexFuer(&innen), index);
    }
    const HilfeErgebnis r =
        HilfeSuchen(std::to_string(index), Programmhilfe.indexliste, Programmhilfe.hilfetext);
    QVERIFY(!r.meldung);
    // A failure here leaves the slot, so the line below never reads an empty optional.
    QVERIFY(r.text);
    // fromStdString reads UTF-8. A word such as "Vermögen" is found only because the lookup has
    // turned the Latin-1 bytes of the file into UTF-8.
    QVERIFY2(QString::fromStdString(*r.text).contains(wort), qPrintable(wort));
}

void HilfeTest::fensterZeigtEintragUndSucht() {
    test::TestAnwendung app;
    // The window gets its paths from a function, so this test needs no environment settings and
    // kaputteDateien can hand it other files.
    frmHilfe hilfe(app, [] { return Programmhilfe; });
    // The result says whether there was something to show; on success the window is visible
    // without a call of show().
    QVERIFY(hilfe.EintragZeigen(1110));
    QVERIFY(hilfe.isVisible());
    QCOMPARE(hilfe.windowTitle(), QStringLiteral("VARLO – Hilfe"));
    QVERIFY(hilfe.text().startsWith(QStringLiteral("Das Meldungsfenster")));
    auto* liste = hilfe.findChild<QListWidget*>("lstHilfe");
    // Opening an entry by number must move the selection in the list too, or list and text would
    // name different entries.
    QCOMPARE(liste->currentItem()->text(), QStringLiteral("Meldungsfenster"));

    // Choosing an entry of the list shows it.
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text() == QStringLiteral("Land")) liste->setCurrentRow(i);
    QCOMPARE(hilfe.gezeigterIndex(), 220);
    QVERIFY(hilfe.text().contains(QStringLiteral("6 Einheiten Land")));

    // The search keeps the entries whose title or text holds the word.
    hilfe.findChild<QLineEdit*>("txtSuchen")->setText(QStringLiteral("Lagerhalle"));
    // The search only hides rows, so count() stays the same and each item has to be asked whether
    // it is hidden.
    QStringList sichtbar;
    for (int i = 0; i < liste->count(); ++i)
        if (!liste->item(i)->isHidden()) sichtbar << liste->item(i)->text();
    QVERIFY(sichtbar.contains(QStringLiteral("Korn, Lagerhallen und Verderb")));
    QVERIFY(!sichtbar.contains(QStringLiteral("Meldungsfenster")));

    // The texts point to entries by number ("siehe 320"): the number finds
    // that entry, and Enter opens it rather than the first text naming it.
    auto* suchen = hilfe.findChild<QLineEdit*>("txtSuchen");
    suchen->setText(QStringLiteral("320"));
    // The loop below appends, so hits of the "Lagerhalle" search would otherwise still be counted.
    sichtbar.clear();
    for (int i = 0; i < liste->count(); ++i)
        if (!liste->item(i)->isHidden()) sichtbar << liste->item(i)->text();
    QVERIFY(sichtbar.contains(QStringLiteral("Tastatur am Spielplan")));
    QTest::keyClick(suchen, Qt::Key_Return);
    QCOMPARE(hilfe.gezeigterIndex(), 320);
    QVERIFY(app.meldungen.isEmpty());
}

// A missing or damaged help file: the lookup's messages, never a crash.
void HilfeTest::kaputteDateien_data() {
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("meldung"); // empty: the window says the entry is damaged
    // A sound text file of 18 bytes: three lines stand before the text and a line with "$" ends
    // it. A row that uses it fails because of its index list alone.
    const QByteArray gut = "a\r\nb\r\nc\r\nText\r\n$\r\n";
    // QByteArray() is null, and kaputteDateien writes no file for a null array; QByteArray("")
    // would be empty but not null and give a file of no bytes.
    QTest::newRow("Indexliste fehlt")
        << QByteArray() << gut << "Ich kann den Hilfetext nicht finden";
    QTest::newRow("Hilfetext fehlt") << QByteArray("1110\r\nT\r\n1\r\n") << QByteArray()
                                     << "Ich kann den Hilfetext nicht finden";
    QTest::newRow("Eintrag fehlt")
        << QByteArray("200\r\nT\r\n1\r\n") << gut << "Ich kann die Hilfe nicht finden !";
    // The length 7 is needed because the first byte is zero; without it the constructor would stop
    // there and the list would be empty.
    QTest::newRow("Binärmüll") << QByteArray("\x00\xFF\x01\r\r\n\n", 7) << gut
                               << "Ich kann die Hilfe nicht finden !";
    QTest::newRow("ohne Dollar") << QByteArray("1110\r\nT\r\n1\r\n")
                                 << QByteArray("a\r\nb\r\nc\r\nText ohne Ende\r\n") << "";
    // The index is found here, so the lookup has no message of its own: the window opens and
    // reports the damage, as position 999999 lies far behind the 18 bytes.
    QTest::newRow("Position hinter dem Ende") << QByteArray("1110\r\nT\r\n999999\r\n") << gut << "";
}

void HilfeTest::kaputteDateien() {
    QFETCH(QByteArray, liste);
    QFETCH(QByteArray, text);
    QFETCH(QString, meldung);
    // A new folder for each row, removed at its end, so no file of one row is there in a row that
    // needs it missing.
    QTemporaryDir tmp;
    const QString l = tmp.filePath("liste"), t = tmp.filePath("text");
    for (const auto& [pfad, inhalt] : {std::pair{l, liste}, std::pair{t, text}}) {
        if (inhalt.isNull()) continue;
        // The destructor closes the file at the end of each pass, so the bytes are on disk before
        // the window reads them.
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    test::TestAnwendung app;
    // The function refers to l and t instead of copying them. They are declared before the window
    // and so outlive it.
    frmHilfe hilfe(app, [&] { return Hilfedateien{l.toStdString(), t.toStdString()}; });
    const bool gezeigt = hilfe.EintragZeigen(1110);
    if (meldung.isEmpty()) {
        QVERIFY(gezeigt);
        QVERIFY(app.meldungen.isEmpty());
        QVERIFY(hilfe.text().contains(QStringLiteral("beschädigt")));
    } else {
        // With nothing to show, the window stays closed and one message takes its place. The size
        // is checked before element 0 is read.
        QVERIFY(!gezeigt);
        QVERIFY(!hilfe.isVisible());
        QCOMPARE(app.meldungen.size(), 1);
        QCOMPARE(app.meldungen[0].text, meldung);
        QCOMPARE(app.meldungen[0].bild, 1);
    }
}

void HilfeTest::f1KnoepfeUndMenue() {
    // Declared before the main window, so the paths are set when it is built and removed only
    // after it is gone.
    const Hilfeumgebung umgebung(QString::fromStdString(Programmhilfe.indexliste),
                                 QString::fromStdString(Programmhilfe.hilfetext));
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    // Qt reports a focus widget only for the active window, and the key below is sent to that
    // widget.
    QApplication::setActiveWindow(&hf);
    auto* brett = hf.findChild<frmSpiel*>();
    QVERIFY(brett);

    // F1 on the board: the board's entry.
    brett->findChild<QWidget*>("spnJahr")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(hf.hilfe().gezeigterIndex(), 310);
    hf.hilfe().close();

    // The board's help button, the toolbar, the three menu entries.
    brett->findChild<QToolButton*>("cmdHilfe")->click();
    QCOMPARE(hf.hilfe().gezeigterIndex(), 310);
    hf.findChild<QToolButton*>("cmdAllgemein_1")->click();
    QCOMPARE(hf.hilfe().gezeigterIndex(), 100);
    hf.findChild<QAction*>("mInfo_4")->trigger();
    QVERIFY(hf.hilfe().isVisible());
    hf.findChild<QAction*>("mInfo_3")->trigger();
    QCOMPARE(hf.hilfe().gezeigterIndex(), 100);

    // The parameters dialog: its help button, and F1 on its cancel button (370).
    auto* vorgaben = qobject_cast<frmVorgaben*>(hf.OffenesFenster(Fenster::Vorgaben));
    QVERIFY(vorgaben);
    vorgaben->show();
    QApplication::setActiveWindow(vorgaben);
    vorgaben->findChild<QPushButton*>("cmdHilfe")->click();
    QCOMPARE(hf.hilfe().gezeigterIndex(), 371);
    auto* abbruch = vorgaben->findChild<QPushButton*>("cmdAbbruch");
    abbruch->setFocus();
    QTest::keyClick(abbruch, Qt::Key_F1);
    // A control with an entry of its own goes before the window around it: 370 here, though the
    // dialog's button gave 371.
    QCOMPARE(hf.hilfe().gezeigterIndex(), 370);
    // Failures can surface in two places, as a message through the platform or in the main
    // window's own message window; both must be empty.
    QCOMPARE(p.nachrichten.size(), 0);
    QVERIFY(!hf.meldung());
}

// The menus' keys work from every window of the program, the windows of
// their own included; F1 opens the help of the window it is pressed in.
void HilfeTest::tastenAusJedemFenster_data() {
    QTest::addColumn<int>("fenster"); // 0 help window, 1 audience window
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("gezeigt"); // the window the key shows
    QTest::newRow("F5 im Hilfefenster") << 0 << int(Qt::Key_F5) << int(Fenster::Siegerliste);
    QTest::newRow("F6 im Hilfefenster") << 0 << int(Qt::Key_F6) << int(Fenster::Diagramm);
    QTest::newRow("F5 in der Publikumsansicht")
        << 1 << int(Qt::Key_F5) << int(Fenster::Siegerliste);
    QTest::newRow("F7 in der Publikumsansicht") << 1 << int(Qt::Key_F7) << int(Fenster::Bemerkung);
}

void HilfeTest::tastenAusJedemFenster() {
    QFETCH(int, fenster);
    QFETCH(int, taste);
    QFETCH(int, gezeigt);
    const Hilfeumgebung umgebung(QString::fromStdString(Programmhilfe.indexliste),
                                 QString::fromStdString(Programmhilfe.hilfetext));
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QWidget* w = nullptr;
    if (fenster == 0) {
        hf.HilfeFensterZeigen(100);
        // The help window is reached through hilfe(), the audience window through its Fenster
        // value.
        w = &hf.hilfe();
    } else {
        hf.FensterZeigen(Fenster::Publikum);
        w = hf.OffenesFenster(Fenster::Publikum);
    }
    QVERIFY(w && w->isVisible());
    QApplication::setActiveWindow(w);
    // If the focus still lies in another window, the key would test that one. The focused widget
    // is taken only when it belongs to w, otherwise the key goes to w itself.
    QWidget* ziel = QApplication::focusWidget() && QApplication::focusWidget()->window() == w
                        ? QApplication::focusWidget()
                        : w;
    QTest::keyClick(ziel, Qt::Key(taste));
    QWidget* neu = hf.OffenesFenster(Fenster(gezeigt));
    QVERIFY(neu && neu->isVisible());

    // F1 here: this window's help, not the board's.
    QApplication::setActiveWindow(w);
    // Worked out again because the window just opened may have taken the focus.
    ziel = QApplication::focusWidget() && QApplication::focusWidget()->window() == w
               ? QApplication::focusWidget()
               : w;
    QTest::keyClick(ziel, Qt::Key_F1);
    // The help window showed 100 until now, so 350 proves that F1 switched it to its own entry.
    QCOMPARE(hf.hilfe().gezeigterIndex(), fenster == 0 ? 350 : 848);
}

// Makes main() with the QApplication that widgets need. The .moc file is included below because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(HilfeTest)
#include "frmHilfe_test.moc"

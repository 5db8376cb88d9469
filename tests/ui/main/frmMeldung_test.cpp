// The message dialog: line rule, replacement, pictures, number, help button.
#include "tests/ui/support/skript_plattform.h"
#include "ui/common/geometrie.h"
#include "ui/main/frmMDI.h"
#include "ui/main/frmMeldung.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace varlo;
using namespace varlo::ui;

// Checks the message dialog frmMeldung, mostly by building it directly and looking up its child
// widgets by object name, so those names are part of what is tested. Where replacing, closing or
// window order matters, the dialog is instead opened through frmMDI and followed with a QPointer,
// which turns null once the dialog is destroyed. Qt Test runs the private slots one by one, and a
// slot ending in _data fills the table for the test of the same name. Each test creates its own
// SkriptPlattform before any window that takes it, so no recorded message carries over.
class MeldungTest : public QObject {
    Q_OBJECT
  private slots:
    void zeilenregel_data();
    void zeilenregel();
    void reinerText();
    void zahlGanz_data();
    void zahlGanz();
    void bilder_data();
    void bilder();
    void neueMeldungErsetztAlte();
    void knopfSchliesst();
    void ueberModalemFenster();
    void hilfeknopf();
    void bild3Druckt();
    void beendetSanduhr();
};

namespace {
// Whether the label shows its whole text, on as many lines as it has.
bool GanzSichtbar(const QLabel* l) {
    // Alignment and wrapping go into the measurement because the same text needs a different
    // rectangle when it may break: a wrapped label grows in height, an unwrapped one in width.
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect noetig = l->fontMetrics().boundingRect(l->contentsRect(), flags, l->text());
    return l->contentsRect().contains(noetig);
}
} // namespace

void MeldungTest::zeilenregel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("zeilen");
    // Narrow letters fit one line in any font: the count decides.
    QTest::newRow("45 Zeichen: eine Zeile") << QString(45, QLatin1Char('i')) << 1;
    // One narrow letter more than the row above must switch to two lines even though the text
    // would still fit on one, so this pair pins the limit between 45 and 46.
    QTest::newRow("46 Zeichen: zwei Zeilen") << QString(46, QLatin1Char('i')) << 2;
    QTest::newRow("leer") << QString() << 1;
    // Shorter than 46 characters but too wide for one line: two lines, not cut.
    QTest::newRow("45 breite Zeichen")
        << QStringLiteral("BackUp angelegt : TURNIER_WINTERS_RUNDE_1.BAK") << 2;
    // Even 44 characters, two below the count limit, must wrap when capitals make the text too
    // wide, so the dialog has to measure the width as well as count.
    QTest::newRow("44 breite Zeichen")
        << QStringLiteral("BackUp angelegt : TURNIER_WINTER_RUNDE_1.BAK") << 2;
}

void MeldungTest::zeilenregel() {
    QFETCH(QString, text);
    QFETCH(int, zeilen);
    test::SkriptPlattform p;
    frmMeldung m(p, 0, text, 7, QStringLiteral("Aha"), {});
    QCOMPARE(m.zeilen(), zeilen);
    // The second line adds 195 twips to both the label and the window: the label goes from 315 to
    // 510, the window from 2610 to 2805. The width stays at 4755.
    const int zusatz = zeilen == 2 ? 195 : 0;
    QCOMPARE(m.size(), TwipsGroesse(4755, 2610 + zusatz));
    auto* l = m.findChild<QLabel*>("lblMeldung");
    QCOMPARE(l->height(), Twips(315 + zusatz));
    QCOMPARE(l->text(), text);
    QVERIFY(GanzSichtbar(l));
    QCOMPARE(m.findChild<QPushButton*>("cmdKenntnis")->text(), QStringLiteral("Aha"));
    QCOMPARE(m.windowTitle(), QStringLiteral("Depesche"));
}

// A name in the text is shown as it is: no markup, no lost characters.
void MeldungTest::reinerText() {
    test::SkriptPlattform p;
    const QString text = QStringLiteral("Datei gespeichert unter <h1>GROSS.GVN");
    frmMeldung m(p, 9, text, 0, QStringLiteral("RUNDE<b>ZWEI"), {});
    // The format has to be checked itself: QLabel::text() returns the string as it was set, tags
    // included, so comparing the text would pass even if the label rendered it as markup.
    for (const char* name : {"lblMeldung", "lblNr"})
        QCOMPARE(m.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
    QCOMPARE(m.findChild<QLabel*>("lblMeldung")->text(), text);
}

// The number in the corner shows whole, also with four digits and a sign.
void MeldungTest::zahlGanz_data() {
    QTest::addColumn<int>("zahl");
    for (int z : {0, 7, 62, 1110, 9999, -1, -32768, 32767})
        QTest::addRow("%d", z) << z;
}

void MeldungTest::zahlGanz() {
    QFETCH(int, zahl);
    test::SkriptPlattform p;
    frmMeldung m(p, 0, QStringLiteral("Text"), zahl, QStringLiteral("OK"), {});
    auto* l = m.findChild<QLabel*>("lblNr");
    QCOMPARE(l->text(), QString::number(zahl));
    QVERIFY(GanzSichtbar(l));
    QCOMPARE(l->pos(), TwipsPunkt(105, 2310));
    // QRect::right() is the last column inside the rectangle, so being less than the width means
    // the label ends within the window.
    QVERIFY(l->geometry().right() < m.width());
}

void MeldungTest::bilder_data() {
    QTest::addColumn<int>("bild");
    QTest::addColumn<int>("zahl");
    // Each picture gets its own number, for example -3000 for picture 3, so a number that is not
    // passed through shows up as well.
    for (int b = 0; b <= 10; ++b)
        QTest::addRow("Bild %d", b) << b << (b == 0 ? 0 : -b * 1000);
}

void MeldungTest::bilder() {
    QFETCH(int, bild);
    QFETCH(int, zahl);
    test::SkriptPlattform p;
    frmMeldung m(p, bild, QStringLiteral("Text"), zahl, QStringLiteral("OK"), {});
    // isVisible() is false for a child of a window that was never shown, so the help button check
    // below needs this call.
    m.show();
    QCOMPARE(m.findChild<QLabel*>("lblNr")->text(), QString::number(zahl));
    int sichtbar = 0;
    for (int i = 0; i < frmMeldung::Bilder; ++i) {
        auto* pic = m.findChild<QLabel*>(QStringLiteral("picMeldung_%1").arg(i));
        QVERIFY(pic);
        // The pictures are told apart by position, not by visibility: the chosen one sits at 2070
        // twips, the others must lie at or beyond the right edge of the window.
        if (pic->x() == Twips(2070)) {
            ++sichtbar;
            QCOMPARE(i, bild);
            QVERIFY(!pic->pixmap().isNull());
        } else {
            QVERIFY(pic->x() >= m.width());
        }
    }
    // Value 10 puts no picture in place and shows the help button instead; 0 to 9 show exactly one
    // picture and no help button.
    QCOMPARE(sichtbar, bild == 10 ? 0 : 1);
    QCOMPARE(m.findChild<QPushButton*>("cmdHilfe")->isVisible(), bild == 10);
}

void MeldungTest::neueMeldungErsetztAlte() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.MeldungZeigen(5, QStringLiteral("Erste"), 1, QStringLiteral("Schade"));
    QPointer<frmMeldung> erste = hf.meldung();
    QVERIFY(erste && erste->isVisible());
    hf.MeldungZeigen(4, QStringLiteral("Zweite"), 2, QStringLiteral("Aha"));
    QVERIFY(hf.meldung() != erste.data());
    // The old dialog may be destroyed at once or only hidden and deleted later; both count as
    // replaced.
    QVERIFY(!erste || !erste->isVisible());
    QCOMPARE(hf.meldung()->findChild<QLabel*>("lblMeldung")->text(), QStringLiteral("Zweite"));
    // The dialog belongs to the main window, so it stays in front of it.
    QCOMPARE(hf.meldung()->parentWidget(), &hf);
    hf.MeldungSchliessen();
    QVERIFY(!hf.meldung());
}

void MeldungTest::knopfSchliesst() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.MeldungZeigen(0, QStringLiteral("Text"), 0, QStringLiteral("Gut"));
    QPointer<frmMeldung> m = hf.meldung();
    QTest::mouseClick(m->findChild<QPushButton*>("cmdKenntnis"), Qt::LeftButton);
    // Waits with the event loop running, since the deletion may come only after the click has
    // returned. A null pointer proves the dialog is destroyed, not just hidden.
    QTRY_VERIFY(!m);
}

// The file dialog is application-modal: a message shown while it is open must
// still take clicks, and must not vanish when the dialog closes first.
void MeldungTest::ueberModalemFenster() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    // Declared after the main window, so it is destroyed first and takes itself off the parent's
    // child list; otherwise the parent would delete an object on the stack.
    QDialog dialog(&hf);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    hf.MeldungZeigen(0, QStringLiteral("Keinen Ordner gelöscht !"), 0, QStringLiteral("Danke"));
    QPointer<frmMeldung> m = hf.meldung();
    // The click below goes to windowHandle(), so the native window must exist and be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m));
    auto* knopf = m->findChild<QPushButton*>("cmdKenntnis");
    // Clicked the way the window system delivers it, which modality filters.
    QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {},
                      knopf->mapTo(m.data(), knopf->rect().center()));
    QTRY_VERIFY(!m);

    hf.MeldungZeigen(0, QStringLiteral("Ich habe den Ordner gelöscht !"), 0,
                     QStringLiteral("Na also"));
    m = hf.meldung();
    QVERIFY(QTest::qWaitForWindowExposed(m));
    dialog.hide();
    QVERIFY(m && m->isVisible());
    // The parent must be the main window even while the file dialog is open, because hiding a
    // parent also hides its child windows.
    QCOMPARE(m->parentWidget(), &hf);
}

void MeldungTest::hilfeknopf() {
    test::SkriptPlattform p;
    // Must be declared before the dialog, whose callback holds a reference to this list.
    QStringList gesucht;
    frmMeldung m(p, 10, QStringLiteral("Text"), 0, QStringLiteral("OK"),
                 [&](const QString& i) { gesucht << i; });
    m.show();
    QTest::mouseClick(m.findChild<QPushButton*>("cmdHilfe"), Qt::LeftButton);
    // A failed QCOMPARE leaves the test function, so the accesses to element 0 below are reached
    // only when there is one.
    QCOMPARE(p.nachrichten.size(), 1);
    // The dialog was given number 0, so 1110 does not come from the number in the corner. The same
    // text must reach both the message box and the callback.
    QCOMPARE(p.nachrichten[0].text, QStringLiteral("1110"));
    QCOMPARE(p.nachrichten[0].symbol, Symbol::Keins);
    QCOMPARE(p.nachrichten[0].knoepfe, Knoepfe::OK);
    QCOMPARE(p.nachrichten[0].titel, Programmtitel);
    QCOMPARE(gesucht, QStringList{QStringLiteral("1110")});
}

void MeldungTest::bild3Druckt() {
    test::SkriptPlattform p;
    // Picture 4 is the counter-check: the same two clicks must count 2 on picture 3 and 0 here. A
    // new dialog per round starts a new count.
    for (int bild : {3, 4}) {
        frmMeldung m(p, bild, QStringLiteral("Text"), 0, QStringLiteral("OK"), {});
        m.show();
        auto* pic = m.findChild<QLabel*>(QStringLiteral("picMeldung_%1").arg(bild));
        QTest::mouseClick(pic, Qt::LeftButton);
        QTest::mouseClick(pic, Qt::LeftButton);
        QCOMPARE(m.drucke(), bild == 3 ? 2 : 0);
    }
}

void MeldungTest::beendetSanduhr() {
    test::SkriptPlattform p;
    // Override cursors form a stack. With two pushed, a single restore would leave one active, so
    // the test passes only if the constructor clears them all.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmMeldung m(p, 0, QStringLiteral("Text"), 0, QStringLiteral("OK"), {});
    QVERIFY(!QApplication::overrideCursor());
}

// The class with Q_OBJECT is declared in this .cpp, so the generated moc code has to be included
// after it or the test will not link.
QTEST_MAIN(MeldungTest)
#include "frmMeldung_test.moc"

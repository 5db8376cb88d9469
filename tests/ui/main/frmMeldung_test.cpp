// The message dialog: line rule, replacement, pictures, number, help button.
#include "tests/ui/support/skript_plattform.h"
#include "ui/common/geometrie.h"
#include "ui/main/frmMDI.h"
#include "ui/main/frmMeldung.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace varlo;
using namespace varlo::ui;

class MeldungTest : public QObject {
    Q_OBJECT
  private slots:
    void zeilenregel_data();
    void zeilenregel();
    void bilder_data();
    void bilder();
    void neueMeldungErsetztAlte();
    void knopfSchliesst();
    void hilfeknopf();
    void bild3Druckt();
    void beendetSanduhr();
};

void MeldungTest::zeilenregel_data() {
    QTest::addColumn<int>("laenge");
    QTest::addColumn<int>("zeilen");
    QTest::newRow("45 Zeichen: eine Zeile") << 45 << 1;
    QTest::newRow("46 Zeichen: zwei Zeilen") << 46 << 2;
    QTest::newRow("leer") << 0 << 1;
}

void MeldungTest::zeilenregel() {
    QFETCH(int, laenge);
    QFETCH(int, zeilen);
    test::SkriptPlattform p;
    frmMeldung m(p, 0, QString(laenge, QLatin1Char('x')), 7, QStringLiteral("Aha"), {});
    QCOMPARE(m.zeilen(), zeilen);
    const int zusatz = zeilen == 2 ? 195 : 0;
    QCOMPARE(m.size(), TwipsGroesse(4755, 2610 + zusatz));
    QCOMPARE(m.findChild<QLabel*>("lblMeldung")->height(), Twips(315 + zusatz));
    QCOMPARE(m.findChild<QLabel*>("lblMeldung")->text(), QString(laenge, QLatin1Char('x')));
    QCOMPARE(m.findChild<QPushButton*>("cmdKenntnis")->text(), QStringLiteral("Aha"));
    QCOMPARE(m.windowTitle(), QStringLiteral("Depesche"));
}

void MeldungTest::bilder_data() {
    QTest::addColumn<int>("bild");
    QTest::addColumn<int>("zahl");
    for (int b = 0; b <= 10; ++b)
        QTest::addRow("Bild %d", b) << b << (b == 0 ? 0 : -b * 1000);
}

void MeldungTest::bilder() {
    QFETCH(int, bild);
    QFETCH(int, zahl);
    test::SkriptPlattform p;
    frmMeldung m(p, bild, QStringLiteral("Text"), zahl, QStringLiteral("OK"), {});
    m.show();
    QCOMPARE(m.findChild<QLabel*>("lblNr")->text(), QString::number(zahl));
    int sichtbar = 0;
    for (int i = 0; i < frmMeldung::Bilder; ++i) {
        auto* pic = m.findChild<QLabel*>(QStringLiteral("picMeldung_%1").arg(i));
        QVERIFY(pic);
        if (pic->x() == Twips(2070)) {
            ++sichtbar;
            QCOMPARE(i, bild);
            QVERIFY(!pic->pixmap().isNull());
        } else {
            QVERIFY(pic->x() >= m.width());
        }
    }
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
    QTRY_VERIFY(!m);
}

void MeldungTest::hilfeknopf() {
    test::SkriptPlattform p;
    QStringList gesucht;
    frmMeldung m(p, 10, QStringLiteral("Text"), 0, QStringLiteral("OK"),
                 [&](const QString& i) { gesucht << i; });
    m.show();
    QTest::mouseClick(m.findChild<QPushButton*>("cmdHilfe"), Qt::LeftButton);
    QCOMPARE(p.nachrichten.size(), 1);
    QCOMPARE(p.nachrichten[0].text, QStringLiteral("1110"));
    QCOMPARE(p.nachrichten[0].symbol, Symbol::Keins);
    QCOMPARE(p.nachrichten[0].knoepfe, Knoepfe::OK);
    QCOMPARE(p.nachrichten[0].titel, Programmtitel);
    QCOMPARE(gesucht, QStringList{QStringLiteral("1110")});
}

void MeldungTest::bild3Druckt() {
    test::SkriptPlattform p;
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmMeldung m(p, 0, QStringLiteral("Text"), 0, QStringLiteral("OK"), {});
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(MeldungTest)
#include "frmMeldung_test.moc"

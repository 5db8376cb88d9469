// The audience window on one screen and on two (the offscreen platform set
// up with one or two screens by the test's run): where it opens, who keeps
// the keyboard, F9 twice, and the leader's windows above it and on the main
// window's screen.
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/main/frmHilfe.h"
#include "ui/main/frmMDI.h"
#include "ui/room/frmPublikum.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QtTest>

using namespace varlo;
using namespace varlo::ui;

class BildschirmeTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void oeffnenUndUmschalten();
    void fensterDesLeitersDavor();

  private:
    bool zwei_ = false;
};

void BildschirmeTest::initTestCase() {
    const int n = static_cast<int>(QGuiApplication::screens().size());
    QVERIFY2(n == 1 || n == 2, "the run sets up one screen or two");
    zwei_ = n == 2;
}

void BildschirmeTest::oeffnenUndUmschalten() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QApplication::setActiveWindow(&hf);
    QVERIFY(QTest::qWaitForWindowActive(&hf));
    QScreen* hier = hf.screen();
    QWidget* jahr = qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel))
                        ->findChild<QWidget*>(QStringLiteral("spnJahr"));
    jahr->setFocus();
    QAction* f9 = hf.findChild<QAction*>(QStringLiteral("mPublikum"));
    QCOMPARE(f9->shortcut(), QKeySequence(Qt::Key_F9));

    QTest::keyClick(&hf, Qt::Key_F9);
    auto* publikum = qobject_cast<frmPublikum*>(hf.OffenesFenster(Fenster::Publikum));
    QVERIFY(publikum && publikum->isVisible() && publikum->vorn());
    QVERIFY(!publikum->obenAuf());
    if (zwei_) {
        // Full screen on the screen the main window does not hold.
        QScreen* projektor = QGuiApplication::screens().at(hier == QGuiApplication::screens()[0]);
        QCOMPARE(publikum->projektor(), projektor);
        QTRY_VERIFY(publikum->isFullScreen());
        QCOMPARE(publikum->screen(), projektor);
        QCOMPARE(publikum->geometry(), projektor->geometry());
    } else {
        // An ordinary window of its old size, whole on the main window's screen.
        QVERIFY(!publikum->projektor());
        QVERIFY(!publikum->isFullScreen());
        QCOMPARE(publikum->size(), QSize(960, 540));
        QCOMPARE(publikum->screen(), hier);
        QVERIFY(hier->availableGeometry().contains(publikum->geometry()));
    }
    // The board keeps the keyboard.
    QCOMPARE(QApplication::activeWindow(), &hf);
    QCOMPARE(QApplication::focusWidget(), jahr);

    // F9 again: the board in front, with the keyboard; a third brings the
    // room's view back, in the same place.
    const QRect lage = publikum->geometry();
    QTest::keyClick(&hf, Qt::Key_F9);
    QVERIFY(publikum->isVisible());
    QVERIFY(!publikum->vorn());
    QCOMPARE(QApplication::activeWindow(), &hf);
    QCOMPARE(QApplication::focusWidget(), jahr);
    QTest::keyClick(&hf, Qt::Key_F9);
    QVERIFY(publikum->vorn());
    QCOMPARE(publikum->geometry(), lage);
    QCOMPARE(QApplication::focusWidget(), jahr);
    QCOMPARE(hf.OffenesFenster(Fenster::Publikum), publikum);

    // The choice is kept by the screen set-up of this run.
    hf.findChild<QAction*>(QStringLiteral("mPublikumVorne"))->trigger();
    QVERIFY(publikum->obenAuf());
    const QString aufbau = frmPublikum::Bildschirmaufbau();
    QCOMPARE(aufbau, zwei_ ? QStringLiteral("1280x720+1920+0,1920x1080+0+0")
                           : QStringLiteral("1920x1080+0+0"));
    QCOMPARE(hf.optionenJetzt().PublikumVorne, (std::map<QString, bool>{{aufbau, true}}));
}

// A dialog, a message and the help window, even one made for the audience
// window, come on the main window's screen, and the audience window stands
// back while they are open, "immer im Vordergrund" or not.
void BildschirmeTest::fensterDesLeitersDavor() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QApplication::setActiveWindow(&hf);
    hf.findChild<QAction*>(QStringLiteral("mPublikum"))->trigger();
    auto* publikum = qobject_cast<frmPublikum*>(hf.OffenesFenster(Fenster::Publikum));
    hf.findChild<QAction*>(QStringLiteral("mPublikumVorne"))->trigger();
    QVERIFY(publikum->obenAuf());

    QDialog dialog(publikum);
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(!publikum->obenAuf());
    QTRY_COMPARE(dialog.screen(), hf.screen());
    QVERIFY(hf.screen()->geometry().contains(dialog.geometry()));
    dialog.hide();
    QVERIFY(publikum->obenAuf());

    hf.MeldungZeigen(0, QStringLiteral("Nachricht"), 0, QString());
    QVERIFY(!publikum->obenAuf());
    hf.MeldungSchliessen();
    QTRY_VERIFY(publikum->obenAuf());

    frmHilfe& hilfe = hf.hilfe();
    hilfe.show();
    QVERIFY(!publikum->obenAuf());
    QTRY_COMPARE(hilfe.screen(), hf.screen());
    hilfe.close();
    QVERIFY(publikum->obenAuf());
    // The audience window stays where it was the whole time.
    QCOMPARE(publikum->isFullScreen(), zwei_);
}

QTEST_MAIN(BildschirmeTest)
#include "bildschirme_test.moc"

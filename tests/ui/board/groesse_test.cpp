// The board at other sizes: at 100 % exactly the design, larger every
// control, font and picture by the factor; the size from the menu and the
// options.
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/main/frmMDI.h"

#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <cmath>

using namespace varlo;
using namespace varlo::ui;

namespace {

// What is compared of a control: its rectangle in its parent's coordinates, its font size in
// points and its icon size. bild stays an invalid QSize for a control without an icon, which
// isValid() tells apart later.
struct Stand {
    QRect ort;
    qreal punkte;
    QSize bild;
};

// Every control of the board by name, as it lies now.
QMap<QString, Stand> Aufnahme(frmSpiel& plan) {
    QMap<QString, Stand> m;
    for (QWidget* w : plan.findChildren<QWidget*>()) {
        // A control without a name could not be found again in a second recording, and "qt_" marks
        // children Qt makes for itself. The name is the key, so of two controls with one name the
        // later replaces the earlier.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        auto* b = qobject_cast<QToolButton*>(w);
        m.insert(w->objectName(), {w->geometry(), w->font().pointSizeF(),
                                   b && !b->icon().isNull() ? b->iconSize() : QSize()});
    }
    return m;
}

// Positions are whole pixels, the scaled design is not, hence one pixel of play: 33 at 125 % is
// 41.25, so 41 and 42 pass and 43 fails.
bool Nahe(int ist, double soll) {
    return std::abs(ist - soll) <= 1.0;
}

} // namespace

class GroesseTest : public QObject {
    Q_OBJECT
  private slots:
    void skaliert_data();
    void skaliert();
    void ausDemMenue();
};

void GroesseTest::skaliert_data() {
    QTest::addColumn<int>("prozent");
    QTest::newRow("150 %") << 150;
    QTest::newRow("200 %") << 200;
    QTest::newRow("125 %") << 125;
}

void GroesseTest::skaliert() {
    QFETCH(int, prozent);
    test::TestAnwendung app;
    frmSpiel plan(app);
    // Group 1 is chosen before the first recording, so that the recordings differ by the size and
    // not by what the board shows.
    plan.grpGruppe_Click(1);
    const QMap<QString, Stand> heute = Aufnahme(plan);
    const QSize groesse = plan.sizeHint();
    // The loops below run over this recording; were it empty they would pass without comparing
    // anything.
    QVERIFY(heute.size() > 80);
    QCOMPARE(plan.groesse(), 100);

    plan.setGroesse(prozent);
    const double f = prozent / 100.0;
    QCOMPARE(plan.groesse(), prozent);
    QVERIFY(Nahe(plan.sizeHint().width(), groesse.width() * f));
    QVERIFY(Nahe(plan.sizeHint().height(), groesse.height() * f));
    const QMap<QString, Stand> jetzt = Aufnahme(plan);
    for (auto it = heute.begin(); it != heute.end(); ++it) {
        const Stand& a = it.value();
        // A control missing now gives a default Stand with an empty rectangle and 0 points, so it
        // fails the comparisons below instead of being skipped.
        const Stand& b = jetzt.value(it.key());
        const QByteArray name = it.key().toUtf8();
        QVERIFY2(Nahe(b.ort.x(), a.ort.x() * f) && Nahe(b.ort.y(), a.ort.y() * f) &&
                     Nahe(b.ort.width(), a.ort.width() * f) &&
                     Nahe(b.ort.height(), a.ort.height() * f),
                 name);
        // Points may be fractions, unlike pixels, so the font has to fit much closer: 9 points at
        // 125 % must be 11.25.
        QVERIFY2(std::abs(b.punkte - a.punkte * f) < 0.01, name);
        if (a.bild.isValid()) {
            QVERIFY2(Nahe(b.bild.width(), a.bild.width() * f), name);
            QVERIFY2(Nahe(b.bild.height(), a.bild.height() * f), name);
        }
    }
    // Back at 100 %: exactly the design again.
    plan.setGroesse(100);
    // Compared without the pixel of play: a remainder left from rounding at the other size would
    // show here.
    const QMap<QString, Stand> wieder = Aufnahme(plan);
    for (auto it = heute.begin(); it != heute.end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        QVERIFY2(wieder.value(it.key()).ort == it.value().ort, name);
        QVERIFY2(wieder.value(it.key()).punkte == it.value().punkte, name);
        QVERIFY2(wieder.value(it.key()).bild == it.value().bild, name);
    }
    QCOMPARE(plan.sizeHint(), groesse);
}

// Anzeige → Größe, Ctrl++ / Ctrl+- / Ctrl+0, kept with the options and given
// to a board opened anew.
void GroesseTest::ausDemMenue() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QApplication::setActiveWindow(&hf);
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    // Asked anew each time, because the board is closed and opened again below and a kept pointer
    // would dangle. It gives null while no board is open.
    auto brett = [&] { return qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel)); };
    const QSize design = brett()->size();
    // Sent to the window and not to a chosen control, so the shortcut has to work wherever the
    // focus lies.
    QTest::keyClick(hf.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(brett()->groesse(), 125);
    QTest::keyClick(hf.windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(brett()->groesse(), 150);
    QVERIFY(test::Eintrag(hf, "mGroesse_150")->isChecked());
    QVERIFY(!test::Eintrag(hf, "mGroesse_100")->isChecked());
    QCOMPARE(hf.optionenJetzt().Brettgroesse, 150);
    // The board's frame follows it.
    QTRY_VERIFY(qobject_cast<QMdiSubWindow*>(brett()->parentWidget())->width() >
                design.width() * 1.4);
    QTest::keyClick(hf.windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(brett()->groesse(), 125);
    QTest::keyClick(hf.windowHandle(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(brett()->groesse(), 100);
    QCOMPARE(brett()->size(), design);

    test::Eintrag(hf, "mGroesse_200")->trigger();
    QCOMPARE(brett()->groesse(), 200);
    // 200 % is the upper end, so the entry for the next size is disabled there.
    QVERIFY(!test::Eintrag(hf, "mGroesser")->isEnabled());
    // From the settings; a board opened anew has it too.
    Optionen o = hf.optionenJetzt();
    o.Brettgroesse = 175;
    hf.OptionenSetzen(o);
    QCOMPARE(brett()->groesse(), 175);
    // The old board must be seen to be gone before a new one is opened; otherwise the last
    // comparison could read the 175 from the old one.
    brett()->cmdAbbruch_Click();
    test::Aufraeumen();
    QVERIFY(!brett());
    hf.FensterZeigen(Fenster::Spiel);
    QCOMPARE(brett()->groesse(), 175);
}

QTEST_MAIN(GroesseTest)
#include "groesse_test.moc"

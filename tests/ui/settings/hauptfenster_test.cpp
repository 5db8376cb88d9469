// The two settings dialogs inside the running main window.
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/common/geometrie.h"
#include "ui/main/frmMDI.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace varlo;
using namespace varlo::ui;

using test::Aufraeumen;

// Runs the settings dialogs in a real main window, opened by toolbar buttons or FensterZeigen and
// looked up through OffenesFenster. The parameters dialog lives on hidden after OK and is
// destroyed by cancel, while the new-game dialog sits in a child frame and goes once the game has
// started. Deletions are deferred, so Aufraeumen() has to run before a window can be checked as
// gone.
class HauptfensterTest : public QObject {
    Q_OBJECT
  private slots:
    void vorgabenLebenslauf();
    void neuesSpielAusDerToolbar();
};

void HauptfensterTest::vorgabenLebenslauf() {
    test::SkriptPlattform p;
    // Declared after the platform and so destroyed before it, since the window is built on it.
    frmMDI hf(p);
    hf.show();
    // Loaded hidden at program start.
    QPointer<QWidget> erster = hf.OffenesFenster(Fenster::Vorgaben);
    QVERIFY(qobject_cast<frmVorgaben*>(erster.data()));
    QVERIFY(erster->isHidden());
    QVERIFY(erster->isWindow()); // its own window, not one in the client area

    hf.findChild<QToolButton*>("cmdVorgaben_2")->click();
    QVERIFY(erster->isVisible());
    auto* vorgaben = qobject_cast<frmVorgaben*>(erster.data());
    vorgaben->findChild<QLineEdit*>("txtKosten_3")->setText("80");
    vorgaben->cmdOK_Click();
    QVERIFY(erster->isHidden());
    QCOMPARE(hf.spiel().Preis(3), 80);
    QCOMPARE(hf.werte().Geaendert, 1);

    hf.FensterZeigen(Fenster::Vorgaben); // the same dialog with its texts
    // The same pointer shows that OK only hid the dialog.
    QCOMPARE(hf.OffenesFenster(Fenster::Vorgaben), erster.data());
    QCOMPARE(vorgaben->findChild<QLineEdit*>("txtKosten_3")->text(), QStringLiteral("80"));
    vorgaben->cmdAbbruch_Click();
    Aufraeumen();
    QVERIFY(erster.isNull());
    QVERIFY(!hf.OffenesFenster(Fenster::Vorgaben));
    hf.FensterZeigen(Fenster::Vorgaben); // created anew
    QVERIFY(hf.OffenesFenster(Fenster::Vorgaben));
    QVERIFY(hf.OffenesFenster(Fenster::Vorgaben)->isVisible());
}

void HauptfensterTest::neuesSpielAusDerToolbar() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    // Selects group 4, which the coming game of two groups does not have, so that the reset of the
    // selection to 0 shows.
    QVERIFY(hf.sitzung().AuswahlSetzen(4, hf.spiel().AktJahr));
    hf.findChild<QToolButton*>("cmdDatei_0")->click();
    auto* neu = qobject_cast<frmStaerke*>(hf.OffenesFenster(Fenster::Staerke));
    QVERIFY(neu);
    auto* rahmen = qobject_cast<QMdiSubWindow*>(neu->parentWidget());
    QVERIFY(rahmen); // a child window of the main window
    QVERIFY(hf.mdi()->subWindowList().contains(rahmen));
    // At its design place, fixed, without a maximise box.
    QCOMPARE(rahmen->pos(), TwipsPunkt(1950, 1440));
    QCOMPARE(neu->size(), TwipsGroesse(3375, 2055));
    // Equal smallest and largest sizes are what makes the frame fixed.
    QCOMPARE(rahmen->minimumSize(), rahmen->maximumSize());
    QVERIFY(!(rahmen->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(rahmen->isVisible());
    neu->optGruppen_Click(2);
    neu->optSpielzeit_Click(3);
    // Has to be queued before the click, which asks for the confirmation and uses the answer up.
    p.antworten.push_back(Antwort::Ja);
    neu->cmdStaerke_Click();
    Aufraeumen();
    QVERIFY(!hf.OffenesFenster(Fenster::Staerke));
    QCOMPARE(hf.spiel().AnzGruppen, 2);
    QCOMPARE(hf.spiel().AnzJahre, 15);
    QCOMPARE(hf.spiel().AktGruppe, 0);
    QCOMPARE(hf.werte().Geaendert, 1);
}

QTEST_MAIN(HauptfensterTest)
#include "hauptfenster_test.moc"

// What a screen reader hears: every control a user can reach or press in the
// main window, the board, the dialogs and the room's windows has a German
// name.
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/main/frmMDI.h"
#include "ui/room/frmPublikum.h"
#include "ui/settings/frmVorgaben.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QMenuBar>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;

namespace {

QString Name(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

QString Beschreibung(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Description) : QString();
}

// The controls of `fenster` without a name: every one that takes the focus
// and every button. (The menu bar's entries are named by their texts.)
QStringList Namenlose(QWidget* fenster) {
    QStringList ohne;
    QList<QWidget*> alle = fenster->findChildren<QWidget*>();
    alle.prepend(fenster);
    for (QWidget* w : alle) {
        // Qt's own (the menu bar's extension button) and the menus, named by their texts.
        if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w) ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A list's popup is a window of its own, named by its entries.
        if (w->window() != fenster->window()) continue;
        // A scroll area's viewport is part of the named area (Qt 6.8 leaves
        // some viewports without Qt's own name).
        if (auto* bereich = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
            bereich && bereich->viewport() == w)
            continue;
        // Hidden for good (a place kept free); hidden with its page or window counts.
        if (w->isHidden() && w != fenster) continue;
        const bool erreichbar = w->focusPolicy() != Qt::NoFocus && w != fenster;
        if (!erreichbar && !qobject_cast<QAbstractButton*>(w)) continue;
        if (Name(w).trimmed().isEmpty())
            ohne << QStringLiteral("%1 (%2 in %3)")
                        .arg(w->objectName(), QLatin1String(w->metaObject()->className()),
                             w->parentWidget()
                                 ? QLatin1String(w->parentWidget()->metaObject()->className())
                                 : QLatin1String("-"));
    }
    return ohne;
}

} // namespace

class ZugangTest : public QObject {
    Q_OBJECT
  private slots:
    void jedesBedienelementHatEinenNamen();
    void brettSagtWasEsTut();
};

void ZugangTest::jedesBedienelementHatEinenNamen() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    hf.FensterZeigen(Fenster::Vorgaben);
    hf.FensterZeigen(Fenster::Publikum);
    for (Fenster f : {Fenster::Vorgaben, Fenster::Publikum})
        QVERIFY(hf.OffenesFenster(f));
    hf.findChild<frmSpiel*>()->grpGruppe_Click(1);
    QCOMPARE(Namenlose(&hf), QStringList());
    QCOMPARE(Namenlose(hf.OffenesFenster(Fenster::Vorgaben)), QStringList());
    QCOMPARE(Namenlose(hf.OffenesFenster(Fenster::Publikum)), QStringList());
    // Every other window of the program as well.
    for (Fenster f :
         {Fenster::Tabelle, Fenster::TabelleV, Fenster::Besitz, Fenster::Staerke, Fenster::Info,
          Fenster::Siegerliste, Fenster::Diagramm, Fenster::Namen, Fenster::Bemerkung,
          Fenster::Gruppenseiten, Fenster::Vergleich, Fenster::Protokoll}) {
        hf.FensterZeigen(f);
        QWidget* w = hf.OffenesFenster(f);
        QVERIFY2(w, qPrintable(QString::number(int(f))));
        const QStringList ohne = Namenlose(w);
        QVERIFY2(ohne.isEmpty(), qPrintable(QString::number(int(f)) + QStringLiteral(": ") +
                                            ohne.join(QStringLiteral(", "))));
    }
}

// The board's controls by what they do, with their state: the chosen
// shield, a purchase's price.
void ZugangTest::brettSagtWasEsTut() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    auto* plan = hf.findChild<frmSpiel*>();
    plan->grpGruppe_Click(2);
    auto w = [&](const char* name) { return plan->findChild<QWidget*>(QLatin1String(name)); };
    const std::pair<const char*, const char*> namen[] = {
        {"spnKaufen_5", "Haus kaufen"},
        {"spnKaufen_3", "Kathedrale kaufen"},
        {"cmdBesitz_4", "Schloß: Besitzschaubild anzeigen"},
        {"grpGruppe_1", "Deutscher Orden wählen"},
        {"grpGruppe_2", "Schwertbrüder wählen"},
        {"spnJahr", "Jahr vor / Jahr zurück"},
        {"cmdEreignis", "Ereignis auslösen"},
        {"cmdStart", "Spielbeginn, Uhren starten"},
        {"cmdAbbruch", "Spielplan ausblenden"},
        {"pnlKosten_3", "Kosten Kathedrale"},
        {"pnlHaben", "Haben"},
    };
    for (const auto& [name, soll] : namen)
        QCOMPARE(Name(w(name)), QString::fromUtf8(soll));
    // The chosen shield says so.
    auto zustand = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(w(name))->state();
    };
    QVERIFY(zustand("grpGruppe_2").checked);
    QVERIFY(!zustand("grpGruppe_1").checked);
    // A purchase's price as its description, following the game.
    QCOMPARE(Beschreibung(w("spnKaufen_3")), QStringLiteral("Preis 70 je Stück"));
    QVERIFY(hf.sitzung().Aendern(QStringLiteral("Preis"), [](Spiel& s) {
        s.Preis(3) = 85;
        return true;
    }));
    QCOMPARE(Beschreibung(w("spnKaufen_3")), QStringLiteral("Preis 85 je Stück"));
    // Toolbar buttons show pictures: named by what their line says.
    QCOMPARE(Name(hf.findChild<QWidget*>("cmdDatei_0")), QStringLiteral("Neues Spiel beginnen"));
}

QTEST_MAIN(ZugangTest)
#include "zugang_test.moc"

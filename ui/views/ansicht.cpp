/*
 * Builds the picture buttons of the evaluation windows and converts between window sizes in twips
 * and client areas in pixels. Sizes are counted with a fixed frame, so a given size yields the
 * same client area whatever borders the style draws. Sizing and moving act on the enclosing
 * QMdiSubWindow when there is one, otherwise on the widget itself.
 */
#include "ansicht.h"

#include "model/spiel.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/vorgezeichnet.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QToolButton>

namespace varlo::ui {

namespace {

// The frame of a child window as the layout rules count it, in twips.
constexpr int RahmenBreite = 120, RahmenHoehe = 405;

// Null when the direct parent is no QMdiSubWindow or there is no parent; the callers then treat
// the widget as standing alone.
QMdiSubWindow* Unterfenster(const QWidget* w) {
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

// What the child window adds around its client area (title bar, borders).
QSize Zugabe(const QMdiSubWindow* sub) {
    QMargins m = sub->contentsMargins();
    if (sub->layout()) m += sub->layout()->contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

} // namespace

QIcon Bild(const QString& pfad) {
    return bleibendesIcon(pfad);
}

QString Gruppenbild(int g) {
    return QStringLiteral(":/board/schild_%1.svg").arg(g);
}
QString Artbild(int k) {
    return QStringLiteral(":/board/art_%1.svg").arg(k);
}

void MauszeigerNormal() {
    // Override cursors form a stack and each restore takes off one, so nested ones need the loop
    // until none is left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

QToolButton* Bildknopf(QWidget* eltern, const QString& name, const QRect& twips,
                       const QString& bild, const QString& hilfe) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(name);
    b->setGeometry(TwipsRechteck(twips.x(), twips.y(), twips.width(), twips.height()));
    b->setIcon(Bild(bild));
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::TabFocus);
    HilfeSetzen(b, hilfe);
    return b;
}

QButtonGroup* Gruppenknoepfe(QWidget* eltern, const int (&links)[4], int oben, int breite,
                             int hoehe) {
    auto* gruppe = new QButtonGroup(eltern);
    gruppe->setExclusive(true);
    for (int g = 1; g <= 4; ++g) {
        auto* b = Bildknopf(eltern, QStringLiteral("grpGruppe_%1").arg(g),
                            QRect(links[g - 1], oben, breite, hoehe), Gruppenbild(g), {});
        b->setCheckable(true);
        // The pressed group must be plain to see, as on the board.
        b->setStyleSheet(QStringLiteral(
            "QToolButton:checked { background-color: #808080; border: 2px inset #404040; }"));
        gruppe->addButton(b, g);
    }
    return gruppe;
}

void GruppenknoepfeAnpassen(QButtonGroup* knoepfe, const Spiel& s, int g, bool mitHilfe) {
    for (QAbstractButton* b : knoepfe->buttons()) {
        const int i = knoepfe->id(b);
        // With three groups in the game, button 4 is disabled and is read out as "Gruppe 4
        // wählen".
        const bool da = i <= s.AnzGruppen && s.Gruppenname.gueltig(i);
        b->setEnabled(da);
        // A screen reader names the shield by its group; checked says it is chosen.
        b->setAccessibleName(
            (da ? QString::fromStdString(s.Gruppenname(i)) : QStringLiteral("Gruppe %1").arg(i)) +
            QStringLiteral(" wählen"));
        if (mitHilfe)
            HilfeSetzen(b, QStringLiteral(" Gruppe : ") +
                               (da ? QString::fromStdString(s.Gruppenname(i)) : QString()));
    }
    if (QAbstractButton* b = knoepfe->button(g))
        b->setChecked(true);
    else if (QAbstractButton* gedrueckt = knoepfe->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // the moment. This runs when g has no button, as with 0.
        knoepfe->setExclusive(false);
        gedrueckt->setChecked(false);
        knoepfe->setExclusive(true);
    }
}

QSize Fenstergroesse(const QWidget* w) {
    return {PixelInTwips(w->width()) + RahmenBreite, PixelInTwips(w->height()) + RahmenHoehe};
}

QSize Innengroesse(int breite, int hoehe) {
    // 5000 x 3000 twips leave a client area of 4880 x 2595 twips, which is then converted to
    // pixels.
    return TwipsGroesse(breite - RahmenBreite, hoehe - RahmenHoehe);
}

void FenstergroesseSetzen(QWidget* w, int breite, int hoehe) {
    const QSize innen = Innengroesse(breite, hoehe);
    // The child window gets the client size plus its real decoration, not the fixed frame, so the
    // widget inside ends up with the computed client area.
    if (QMdiSubWindow* sub = Unterfenster(w))
        sub->resize(innen + Zugabe(sub));
    else
        w->resize(innen);
}

void FensterVerschieben(QWidget* w, int links, int oben) {
    // A top-level window with no child window around it stays where it is.
    if (QMdiSubWindow* sub = Unterfenster(w))
        sub->move(TwipsPunkt(links, oben));
    else if (w->isWindow() == false)
        w->move(TwipsPunkt(links, oben));
}

} // namespace varlo::ui

/*
 * Closes and sizes a widget through the QMdiSubWindow that is its direct parent, or by itself when
 * there is none, and binds Escape to a callback.
 */
#include "fenster.h"

#include "geometrie.h"

#include <QMdiSubWindow>
#include <QShortcut>
#include <QWidget>

namespace varlo::ui {

namespace {
QMdiSubWindow* Rahmen(QWidget* w) {
    return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
}
} // namespace

void FensterSchliessen(QWidget* w) {
    if (!w) return;
    if (QMdiSubWindow* sub = Rahmen(w))
        sub->close();
    else
        w->close();
}

void FesteGroesseTwips(QWidget* w, int breite, int hoehe) {
    if (!w) return;
    w->setFixedSize(TwipsGroesse(breite, hoehe));
    if (QMdiSubWindow* sub = Rahmen(w)) sub->adjustSize();
}

void EscapeBricht(QWidget* w, std::function<void()> abbrechen) {
    auto* taste = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    // Fires only while w or a child of it has the focus, so Escape elsewhere leaves this callback
    // alone.
    taste->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(taste, &QShortcut::activated, w, std::move(abbrechen));
}

} // namespace varlo::ui

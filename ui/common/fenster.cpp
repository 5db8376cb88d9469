#include "fenster.h"

#include "geometrie.h"

#include <QMdiSubWindow>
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

} // namespace varlo::ui

#include "hilfe.h"

#include <QVariant>
#include <QWidget>

namespace varlo::ui {

void HilfeSetzen(QWidget* w, const QString& text) {
    w->setProperty(HilfeEigenschaft, text);
    w->setMouseTracking(true);
}

QString HilfeVon(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(HilfeEigenschaft);
        if (v.isValid()) return v.toString();
    }
    return {};
}

} // namespace varlo::ui

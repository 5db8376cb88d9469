#include "hilfe.h"

#include <QAbstractButton>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

namespace varlo::ui {

void HilfeSetzen(QWidget* w, const QString& text) {
    w->setProperty(HilfeEigenschaft, text);
    w->setMouseTracking(true);
    // A screen reader says the same: a button that shows only a picture is
    // named by what the line says it does; every control is described by it.
    const QString gesagt = text.trimmed();
    if (gesagt.isEmpty()) return;
    if (w->accessibleDescription().isEmpty()) w->setAccessibleDescription(gesagt);
    auto* knopf = qobject_cast<QAbstractButton*>(w);
    if (knopf && knopf->text().isEmpty() && w->accessibleName().isEmpty())
        w->setAccessibleName(gesagt);
}

QString HilfeVon(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(HilfeEigenschaft);
        if (v.isValid()) return v.toString();
    }
    return {};
}

QString Tipptext(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace varlo::ui

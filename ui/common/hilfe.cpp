#include "hilfe.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

namespace varlo::ui {

void HilfeSetzen(QWidget* w, const QString& text) {
    const QString vorher = w->property(HilfeEigenschaft).toString().trimmed();
    w->setProperty(HilfeEigenschaft, text);
    w->setMouseTracking(true);
    // A screen reader says the same: a button that shows only a picture is
    // named by what the line says it does; every control is described by it.
    const QString gesagt = text.trimmed();
    // A description of the control's own (not the help line's) stays.
    if (w->accessibleDescription().isEmpty() || w->accessibleDescription() == vorher)
        w->setAccessibleDescription(gesagt);
    if (gesagt.isEmpty()) return;
    // A field without a label of its own likewise.
    auto* knopf = qobject_cast<QAbstractButton*>(w);
    const bool feld = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                      qobject_cast<QAbstractScrollArea*>(w);
    if (((knopf && knopf->text().isEmpty()) || feld) &&
        (w->accessibleName().isEmpty() || w->accessibleName() == vorher))
        w->setAccessibleName(gesagt);
}

QString HilfeVon(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(HilfeEigenschaft);
        // An empty text that was set is still valid and hides the parent's.
        if (v.isValid()) return v.toString();
    }
    return {};
}

QString Tipptext(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace varlo::ui

/*
 * Stores a help text as a dynamic property of the widget and finds it by walking up the parents.
 */
#include "hilfe.h"

#include <QTextDocument>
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

// One-line help texts: a control carries its text, and the main window's event
// filter writes it into the status bar when the mouse moves over the control.
#pragma once

#include <QString>

class QWidget;

namespace varlo::ui {

inline constexpr const char* HilfeEigenschaft = "varloHilfe";

void HilfeSetzen(QWidget* w, const QString& text);
// The help text of w, or of the nearest parent that has one; empty when none.
QString HilfeVon(const QWidget* w);

// A tooltip that shows the text as it is: a name such as "<b>Gilde" would
// otherwise be read as markup.
QString Tipptext(const QString& text);

} // namespace varlo::ui

// Loading the chart module on first use.
#pragma once

#include <QString>

class QWidget;

namespace varlo::ui {

class Diagrammflaeche;

// A new chart widget, or null with the reason in `fehler`. The module is
// looked for beside the program and in the program's library folder; it is
// loaded once and stays loaded.
Diagrammflaeche* DiagrammflaecheErzeugen(QWidget* eltern, QString& fehler);
// Where the module is, for programs that do not lie beside it (tests, benchmarks).
void DiagrammmodulSetzen(const QString& pfad);

} // namespace varlo::ui

/*
 * Builds the plain message box on the virtual Nachricht and drops its answer.
 */
#include "plattform.h"

namespace varlo::ui {

void Plattform::Hinweis(const QString& text, const QString& titel) {
    Nachricht(text, Symbol::Keins, Knoepfe::OK, titel);
}

} // namespace varlo::ui

// Qt's own texts (standard buttons, the print and page-setup dialogs, the
// context menus of text fields, shortcut names) in German.
#pragma once

class QCoreApplication;

namespace varlo::ui {

// Installs Qt's German translation, whatever the system language. False when
// the translation file is not installed (Qt then speaks English).
bool DeutschLaden(QCoreApplication& app);

} // namespace varlo::ui

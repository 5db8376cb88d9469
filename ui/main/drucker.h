// The printer the main window's print entries set up and every later print
// uses, and the print of a window's picture (the board).
#pragma once

#include "einstellungen.h"

class QPrinter;
class QWidget;

namespace varlo::ui {

// The resolution a window's picture is printed at.
inline constexpr int BildAufloesung = 300;

// The caption, then the picture of `w` as it is on screen, drawn at
// BildAufloesung, scaled to fit the page and centred. False when the printer
// could not be used.
bool FensterbildDrucken(QPrinter& p, QWidget* w, const QString& titel);

} // namespace varlo::ui

// Helpers for the child windows: a window inside the main window's client area
// is closed and sized through its sub-window frame.
#pragma once

#include <functional>

class QWidget;

namespace varlo::ui {

// Closes w, or the sub-window that holds it, so that it is unloaded for good.
void FensterSchliessen(QWidget* w);
// Gives w a fixed size in twips; a sub-window around it follows.
void FesteGroesseTwips(QWidget* w, int breite, int hoehe);
// Escape anywhere in w (a dialog) runs `abbrechen`, as its cancel button does.
void EscapeBricht(QWidget* w, std::function<void()> abbrechen);

} // namespace varlo::ui

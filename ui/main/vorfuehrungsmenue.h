// The entries of the audience window's story in the "&Anzeige" menu: what
// each starts, and their ticks and greying as the story stands.
#pragma once

#include "menue.h"

#include <QAction>
#include <functional>

namespace varlo::ui {

class Vorfuehrung;

// `eintrag` finds the menu's entry of a command; `publikumZeigen` brings the
// audience window on the screen (the keyboard stays where it is); the entries
// work from every window of the program.
void VorfuehrungsmenueVerbinden(Vorfuehrung& vorfuehrung,
                                const std::function<QAction*(Befehl, int)>& eintrag,
                                std::function<void()> publikumZeigen);

} // namespace varlo::ui

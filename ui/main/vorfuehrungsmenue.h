// The entries of the audience window's story in the "&Anzeige" menu: what
// each starts, and their ticks and greying as the story stands.
#pragma once

#include <QAction>
#include <QString>
#include <functional>
#include <map>

namespace varlo::ui {

class Vorfuehrung;

// `publikumZeigen` brings the audience window on the screen (the keyboard
// stays where it is); the entries work from every window of the program.
void VorfuehrungsmenueVerbinden(Vorfuehrung& vorfuehrung,
                                const std::map<QString, QAction*>& eintraege,
                                std::function<void()> publikumZeigen);

} // namespace varlo::ui

// The menu bar of the main window as a table: one row per menu, entry and
// separator line, deeper levels for submenus.
#pragma once

#include <span>

namespace varlo::ui {

struct Menuepunkt {
    enum : unsigned { Normal = 0, Aus = 1, Versteckt = 2, Haken = 4, Angehakt = 8 };
    int ebene;         // 0 a menu of the bar, 1 its entry, 2 and 3 entries of submenus
    const char* name;  // objectName of the entry; may be empty for a line
    const char* text;  // caption with its access key; null for a separator line
    const char* taste; // shortcut, or null
    unsigned art = Normal;
};

std::span<const Menuepunkt> Menuetabelle();

} // namespace varlo::ui

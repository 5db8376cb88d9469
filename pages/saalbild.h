// What the room may see: the standings as the audience window shows them at
// this moment (every figure hidden, names only, or the prize-giving revealed
// place by place; the story's year), for the projector and the public page
// alike, so that no phone learns what the projector hides.
#pragma once

#include "model/spiel.h"

#include <optional>
#include <string>
#include <vector>

namespace varlo::seiten {

enum class Saalmodus {
    Stand,       // the standings of the game as it is
    Verdeckt,    // names and shields only, in the groups' order
    Rueckblick,  // the standings at the end of the story's year
    Siegerehrung // the final places revealed from the last to the first
};

// What the leader set for the room.
struct Saalangaben {
    Saalmodus modus = Saalmodus::Stand;
    int jahr = 1;       // the story's year (Rueckblick), 1 ... endjahr
    int aufgedeckt = 0; // places the prize-giving revealed, counted from the last
    bool operator==(const Saalangaben&) const = default;
};

// What a row shows: nothing yet, the group's name and shield, or all of it.
enum class Saalsicht { Nichts, Name, Alles };

struct Saalzeile {
    int gruppe = 0; // 0 in a row that shows nothing
    Saalsicht sicht = Saalsicht::Alles;
    // Only where the row shows all of it; else 0 and none.
    int platz = 0;
    std::optional<int> prozent;
    int vermoegen = 0;
};

struct Saalbild {
    Saalmodus modus = Saalmodus::Stand;
    // The year shown: the game's, or the story's; `ende` for the story's last.
    int kalenderjahr = 0;
    bool ende = false;
    std::vector<Saalzeile> zeilen; // in the order shown
};

// The room's view of `s`. Hidden figures are not in it at all.
Saalbild SaalbildMachen(const Spiel& s, const Saalangaben& a);

} // namespace varlo::seiten

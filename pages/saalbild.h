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

// One row of a tournament's ranking as the host computed it
// (persistence/turnier.h), best first.
struct Turnierzeile {
    int tisch = 0;    // the table's place in the host's list, from 1
    int gruppe = 0;   // the group's number at its table (shield and colour)
    std::string name; // "group (table)"
    int vermoegen = 0;
    int platz = 0;
    std::optional<int> anteil;
    bool operator==(const Turnierzeile&) const = default;
};
// The rows of a tournament the room sees at most: the best ones.
inline constexpr std::size_t MaxTurnierzeilen = 12;

// What the leader set for the room.
struct Saalangaben {
    Saalmodus modus = Saalmodus::Stand;
    int jahr = 1;       // the story's year (Rueckblick), 1 ... endjahr
    int aufgedeckt = 0; // places the prize-giving revealed, counted from the last
    // "Turnierstand": the tournament's ranking instead of the game's; the
    // hidden figures and the prize-giving work on it alike (no story).
    bool turnier = false;
    std::vector<Turnierzeile> turnierstand;
    bool operator==(const Saalangaben&) const = default;
};

// What a row shows: nothing yet, the group's name and shield, or all of it.
enum class Saalsicht { Nichts, Name, Alles };

struct Saalzeile {
    int gruppe = 0; // 0 in a row that shows nothing
    Saalsicht sicht = Saalsicht::Alles;
    // In the tournament: the row's name ("group (table)") and the table's
    // place in the host's list; else empty and 0 (the game's own groups).
    std::string name;
    int tisch = 0;
    // Only where the row shows all of it; else 0 and none.
    int platz = 0;
    std::optional<int> prozent;
    int vermoegen = 0;
};

struct Saalbild {
    Saalmodus modus = Saalmodus::Stand;
    bool turnier = false; // the tournament's ranking
    // The year shown: the game's, or the story's; `ende` for the story's last.
    int kalenderjahr = 0;
    bool ende = false;
    std::vector<Saalzeile> zeilen; // in the order shown
};

// The room's view of `s`. Hidden figures are not in it at all.
Saalbild SaalbildMachen(const Spiel& s, const Saalangaben& a);

} // namespace varlo::seiten

// The standings of the groups: who leads by final wealth, with the figures the
// winners' list and the audience window show.
#pragma once

#include "spiel.h"

#include <optional>
#include <vector>

namespace varlo {

struct Rangplatz {
    int Gruppe = 0;
    // 1 for the best; groups with equal final wealth share a place and the
    // next place counts them all (1, 1, 3).
    int Platz = 0;
    int Geld = 0;         // Vermoegen (g, AnzJahre): money at the end
    int Endwert = 0;      // Endwert (g): end value of the holdings
    int Endvermoegen = 0; // Vermoegen (g, AnzJahre + 1)
    // The bar value of the board: final wealth in percent of the best, whole
    // and half to even. Empty where the bar cannot show it (best final wealth
    // 0, or a share outside 0 ... 100).
    std::optional<int> Prozent;
};

// One entry per group 1 ... AnzGruppen, best final wealth first; equal final
// wealth keeps the group order.
std::vector<Rangplatz> Rangliste(const Spiel& s);

// The standings as they stood at the end of year `jahr` (0 ... endjahr): the
// groups ranked by their wealth in that year, Vermoegen (g, jahr), which
// stands in `Endvermoegen`, and the bars as shares of the best of that year.
// For endjahr it equals Rangliste (s).
std::vector<Rangplatz> Rangliste(const Spiel& s, int jahr);

} // namespace varlo

// The group comparison of the board: fill percentage of each group's bar.
#pragma once

#include "spiel.h"

#include <vector>

namespace varlo {

struct Diagramm {
    // Prozent[g] for g = 1 ... FehlerGruppe - 1 (all groups when no failure);
    // index 0 unused. Bars of later groups keep what they showed.
    std::vector<int> Prozent;
    // 0: every bar was set. Otherwise the group at which the comparison failed
    // (1 for a best final wealth of 0); the board then shows "Diagramm !?".
    int FehlerGruppe = 0;

    bool ok() const { return FehlerGruppe == 0; }
};

// Sets MaxEndvermoegen and Diagrammwert as far as they get, and returns the
// whole-number percentages (half goes to the even neighbour).
Diagramm DiagrammProzente(Spiel& s);

// One group's Diagrammwert: its final wealth in percent of the best one, in
// the 32-bit floating point the bars are computed in. maxEndvermoegen != 0.
float Balkenwert(int endvermoegen, int32_t maxEndvermoegen);

// Fill colours of the four bars as &H00BBGGRR: black, yellow, red, green.
inline constexpr unsigned DiagrammFarbe[5] = {0, 0x000000, 0x00FFFF, 0x0000FF, 0x00FF00};

} // namespace varlo

// What the open command does to the game once the file was read.
#pragma once

#include "model/jahresrechnung.h"
#include "model/spiel.h"

namespace varlo {

// The game as the program starts it: defaults, then the recompute of the
// start and the one of the board's first showing (year 1, no group chosen).
Spiel Programmstartspiel();

// After SpielDateiLesen returned 0: the shown group and year are kept inside
// the game, the cost record is rebuilt for every year (the file holds no
// costs), then AllesBerechnen. An overflow leaves the tables as they were and
// is reported in the result (meldung() gives the German text).
Berechnung NachDemLesen(Spiel& s);

// Kosten (g, k, y) = Erwerb (g, k, y) x Preis (k) for every group, kind and
// year 1 ... AnzJahre, and the sum row. All-or-nothing on 16-bit overflow.
Berechnung KostenNeuAufbauen(Spiel& s);

} // namespace varlo

// The yearly accounts: every derived table of the game from the acquisitions,
// the lists, the start values and the shown year.
#pragma once

#include "spiel.h"

#include <string>

namespace varlo {

// Outcome of a recompute. On overflow the tables are exactly as before the run,
// and `meldung()` tells the user in German where the figures left the range.
struct Berechnung {
    bool ok = true;
    std::string tabelle; // table whose value left -32768 ... 32767
    int gruppe = 0, art = 0, jahr = 0;
    long long wert = 0; // the value that did not fit

    explicit operator bool() const { return ok; }
    std::string meldung() const;
};

// Recomputes holdings, land, costs, taxes, grain, storage, money and the end
// valuation for every group. All-or-nothing: a value outside the 16-bit range
// leaves every table untouched and is reported in the result.
Berechnung AllesBerechnen(Spiel& s);

} // namespace varlo

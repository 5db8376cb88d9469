// A game of as many groups as values whose only figures are the groups' end
// wealth in the last year: enough for rankings and the end chart.
#pragma once

#include "model/spiel.h"

#include <cstdint>
#include <vector>

namespace varlo::test {

inline Spiel MitEndvermoegen(const std::vector<int16_t>& werte) {
    Spiel s;
    s.AnzGruppen = static_cast<int16_t>(werte.size());
    TabellenDimensionieren(s);
    for (std::size_t g = 0; g < werte.size(); ++g)
        s.Vermoegen(static_cast<int>(g) + 1, s.endjahr()) = werte[g];
    return s;
}

} // namespace varlo::test

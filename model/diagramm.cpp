/*
 * Scales each group's final wealth against the best in three passes: find the maximum, store every
 * ratio in the game, then round until one leaves 0 to 100.
 */
#include "diagramm.h"

#include <cmath>

namespace varlo {

float Balkenwert(int endvermoegen, int32_t maxEndvermoegen) {
    // Narrowed to float before the multiplication, so rounding happens twice.
    const float w = static_cast<float>(static_cast<double>(endvermoegen) /
                                       static_cast<double>(maxEndvermoegen));
    return w * 100.0f;
}

Diagramm DiagrammProzente(Spiel& s) {
    const int G = s.AnzGruppen, E = s.endjahr();
    Diagramm d;
    d.Prozent.assign(static_cast<std::size_t>(G) + 1, 0);

    // Below every 16-bit value, so the first group replaces it even when in debt.
    s.MaxEndvermoegen = -99999;
    for (int g = 1; g <= G; ++g)
        if (s.Vermoegen(g, E) > s.MaxEndvermoegen) s.MaxEndvermoegen = s.Vermoegen(g, E);

    if (s.MaxEndvermoegen == 0) { // division by zero: no bar is set
        d.FehlerGruppe = 1;
        return d;
    }
    for (int g = 1; g <= G; ++g)
        s.Diagrammwert(g) = Balkenwert(s.Vermoegen(g, E), s.MaxEndvermoegen);
    for (int g = 1; g <= G; ++g) {
        // nearbyint rounds half to even in the default rounding mode.
        const double p = std::nearbyint(static_cast<double>(s.Diagrammwert(g)));
        // With a best of -50, a group at -100 gets 200 and stops here; -1 against 300 rounds to -0
        // and passes.
        if (p < 0 || p > 100) {
            d.FehlerGruppe = g;
            return d;
        }
        d.Prozent[static_cast<std::size_t>(g)] = static_cast<int>(p);
    }
    return d;
}

} // namespace varlo

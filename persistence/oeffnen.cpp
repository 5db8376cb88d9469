#include "oeffnen.h"

namespace varlo {

Spiel Programmstartspiel() {
    Spiel s = NeuesStandardspiel();
    AllesBerechnen(s);
    AllesBerechnen(s);
    return s;
}

Berechnung KostenNeuAufbauen(Spiel& s) {
    // The yearly recompute settles the costs of the shown year only (the cost
    // record keeps the prices of the year a unit was bought). A file holds no
    // costs, so without this every other year would keep the previous game's.
    Tabelle3 kosten = s.Kosten;
    for (int g = 1; g <= s.AnzGruppen; ++g)
        for (int k = 1; k <= s.AnzArten; ++k)
            for (int y = 1; y <= s.AnzJahre; ++y) {
                const long long v = static_cast<long long>(s.Erwerb(g, k, y)) * s.Preis(k);
                if (v < INT16_MIN || v > INT16_MAX) {
                    Berechnung b;
                    b.ok = false;
                    b.tabelle = "Kosten";
                    b.gruppe = g;
                    b.art = k;
                    b.jahr = y;
                    b.wert = v;
                    return b;
                }
                kosten(g, k, y) = static_cast<int16_t>(v);
            }
    s.Kosten = std::move(kosten);
    return {};
}

Berechnung NachDemLesen(Spiel& s) {
    // A game with fewer groups or years than the one before leaves the old
    // choice outside the game.
    AuswahlBegrenzen(s);
    if (Berechnung b = KostenNeuAufbauen(s); !b) return b;
    return AllesBerechnen(s);
}

} // namespace varlo

/*
 * Ranks the groups by their wealth in one year and adds each group's share of the best. The
 * entries are built in group order, then sorted, and places are given last because they depend on
 * the sorted neighbours.
 */
#include "rangliste.h"

#include "diagramm.h"

#include <algorithm>
#include <cmath>

namespace varlo {

std::vector<Rangplatz> Rangliste(const Spiel& s) {
    return Rangliste(s, s.endjahr());
}

std::vector<Rangplatz> Rangliste(const Spiel& s, int jahr) {
    const int G = s.AnzGruppen, J = s.AnzJahre, E = std::clamp(jahr, 0, s.endjahr());
    std::vector<Rangplatz> liste;
    if (G < 1) return liste;
    liste.reserve(static_cast<std::size_t>(G));
    // The best final wealth as the bars find it.
    int32_t bestes = -99999;
    // The start value lies below the 16-bit range, so the first group replaces it even when deep
    // in debt.
    for (int g = 1; g <= G; ++g)
        bestes = std::max<int32_t>(bestes, s.Vermoegen(g, E));
    for (int g = 1; g <= G; ++g) {
        Rangplatz r;
        r.Gruppe = g;
        // Stays the money of the last game year, whichever year is ranked.
        r.Geld = s.Vermoegen(g, J);
        r.Endwert = s.Endwert(g);
        r.Endvermoegen = s.Vermoegen(g, E);
        if (bestes != 0) {
            const double p =
                std::nearbyint(static_cast<double>(Balkenwert(r.Endvermoegen, bestes)));
            if (p >= 0 && p <= 100) r.Prozent = static_cast<int>(p);
        }
        liste.push_back(r);
    }
    std::stable_sort(liste.begin(), liste.end(), [](const Rangplatz& a, const Rangplatz& b) {
        return a.Endvermoegen > b.Endvermoegen;
    });
    // Wealth of 500, 500 and 300 gives places 1, 1 and 3: a tie copies the place before it,
    // otherwise the index counts.
    for (std::size_t i = 0; i < liste.size(); ++i)
        liste[i].Platz = i > 0 && liste[i].Endvermoegen == liste[i - 1].Endvermoegen
                             ? liste[i - 1].Platz
                             : static_cast<int>(i) + 1;
    return liste;
}

} // namespace varlo

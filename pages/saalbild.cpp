#include "saalbild.h"

#include "model/rangliste.h"

#include <algorithm>

namespace varlo::seiten {

Saalbild SaalbildMachen(const Spiel& s, const Saalangaben& a) {
    Saalbild b;
    b.modus = a.modus;
    const int letztes = std::max(1, s.endjahr());
    const int jahr = std::clamp(a.jahr, 1, letztes);
    const bool rueckblick = a.modus == Saalmodus::Rueckblick;
    b.kalenderjahr = Kalenderjahr(rueckblick ? jahr : s.AktJahr);
    b.ende = rueckblick && jahr >= s.endjahr();
    std::vector<Rangplatz> liste = rueckblick ? Rangliste(s, jahr) : Rangliste(s);
    // The order of the rows would tell the places.
    if (a.modus == Saalmodus::Verdeckt)
        std::stable_sort(liste.begin(), liste.end(), [](const Rangplatz& x, const Rangplatz& y) {
            return x.Gruppe < y.Gruppe;
        });
    const std::size_t n = liste.size();
    const std::size_t verdeckt =
        a.modus == Saalmodus::Siegerehrung
            ? n - std::min(n, static_cast<std::size_t>(std::max(0, a.aufgedeckt)))
            : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Rangplatz& r = liste[i];
        Saalzeile z;
        z.sicht = a.modus == Saalmodus::Verdeckt ? Saalsicht::Name
                  : i < verdeckt                 ? Saalsicht::Nichts
                                                 : Saalsicht::Alles;
        // Who stands in a row still hidden would tell that group's place.
        if (z.sicht != Saalsicht::Nichts) z.gruppe = r.Gruppe;
        if (z.sicht == Saalsicht::Alles) {
            z.platz = r.Platz;
            z.prozent = r.Prozent;
            z.vermoegen = r.Endvermoegen;
        }
        b.zeilen.push_back(z);
    }
    return b;
}

} // namespace varlo::seiten

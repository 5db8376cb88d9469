#include "saalbild.h"

#include "model/rangliste.h"

#include <algorithm>

namespace varlo::seiten {

namespace {

// A row before the room's choices hide any of it.
struct Eintrag {
    int gruppe = 0, platz = 0, vermoegen = 0, tisch = 0;
    std::optional<int> prozent;
    std::string name;
};

} // namespace

Saalbild SaalbildMachen(const Spiel& s, const Saalangaben& a) {
    Saalbild b;
    b.modus = a.modus;
    b.turnier = a.turnier;
    const int letztes = std::max(1, s.endjahr());
    const int jahr = std::clamp(a.jahr, 1, letztes);
    // A tournament has no story of years: its ranking as it stands.
    const bool rueckblick = a.modus == Saalmodus::Rueckblick && !a.turnier;
    b.kalenderjahr = Kalenderjahr(rueckblick ? jahr : s.AktJahr);
    b.ende = rueckblick && jahr >= s.endjahr();
    std::vector<Eintrag> liste;
    if (a.turnier) {
        for (const Turnierzeile& z : a.turnierstand) {
            if (liste.size() >= MaxTurnierzeilen) break;
            liste.push_back({z.gruppe, z.platz, z.vermoegen, z.tisch, z.anteil, z.name});
        }
    } else {
        for (const Rangplatz& r : rueckblick ? Rangliste(s, jahr) : Rangliste(s))
            liste.push_back({r.Gruppe, r.Platz, r.Endvermoegen, 0, r.Prozent, {}});
    }
    // The order of the rows would tell the places.
    if (a.modus == Saalmodus::Verdeckt)
        std::stable_sort(liste.begin(), liste.end(), [](const Eintrag& x, const Eintrag& y) {
            return std::pair(x.tisch, x.gruppe) < std::pair(y.tisch, y.gruppe);
        });
    const std::size_t n = liste.size();
    const std::size_t verdeckt =
        a.modus == Saalmodus::Siegerehrung
            ? n - std::min(n, static_cast<std::size_t>(std::max(0, a.aufgedeckt)))
            : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Eintrag& r = liste[i];
        Saalzeile z;
        z.sicht = a.modus == Saalmodus::Verdeckt ? Saalsicht::Name
                  : i < verdeckt                 ? Saalsicht::Nichts
                                                 : Saalsicht::Alles;
        // Who stands in a row still hidden would tell that group's place.
        if (z.sicht != Saalsicht::Nichts) {
            z.gruppe = r.gruppe;
            z.name = r.name;
            z.tisch = r.tisch;
        }
        if (z.sicht == Saalsicht::Alles) {
            z.platz = r.platz;
            z.prozent = r.prozent;
            z.vermoegen = r.vermoegen;
        }
        b.zeilen.push_back(z);
    }
    return b;
}

} // namespace varlo::seiten

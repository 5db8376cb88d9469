#include "kauf.h"

namespace varlo {

namespace {

Kaufentscheid Meldung(int bild, const char* text, const char* knopf) {
    return {Kaufentscheid::Folge::Melden, bild, text, 1, knopf};
}

} // namespace

int FreiesLand(const Spiel& s, int g, int y) {
    return s.Besitz(g, ArtLand, y) - s.LandBebaut(g, s.Summenzeile(), y);
}

Kaufentscheid KaufPruefen(const Spiel& s, int k) {
    const int g = s.AktGruppe, y = s.AktJahr;
    if (s.Besitz(g, k, y) >= s.Kauflimit(k))
        return Meldung(1, "Höchstbesitzzahl erreicht !", "Schade");
    if (FreiesLand(s, g, y) < s.Landverbrauch(k))
        return Meldung(7, "Dafür reicht das Land nicht !", "Schade");
    if (s.SchuldenErlaubt == 0 && s.Vermoegen(g, y) < s.Preis(k))
        return Meldung(8, "Dafür reicht das Geld nicht !", "Schade");
    if (k == ArtKornfeld)
        return {Kaufentscheid::Folge::Hinweis,
                0,
                "Das ist nicht möglich !\r\n\r\n"
                "Du kannst aber ein Getreidefeld anlegen.\r\n\r\n"
                "Fehlendes Korn wird automatisch zugekauft !",
                0,
                {}};
    return {};
}

Kaufentscheid RueckgabePruefen(const Spiel& s, int k) {
    if (k == ArtKornfeld) return {Kaufentscheid::Folge::Nichts, 0, {}, 0, {}};
    // An exact equality: land already short of what is built on it may be given back.
    if (k == ArtLand && s.LandBebaut(s.AktGruppe, s.Summenzeile(), s.AktJahr) ==
                            s.Besitz(s.AktGruppe, ArtLand, s.AktJahr))
        return Meldung(7, "Kein freies Land übrig !", "!!!");
    return {};
}

} // namespace varlo

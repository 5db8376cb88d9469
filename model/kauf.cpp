/*
 * Answers whether one unit of a kind may be bought or given back, previews a purchase and carries
 * out whole runs of either. The checks only read the game and rely on figures that a recompute has
 * brought up to date. Preview and run share KaufPruefen, then change Erwerb by one and call
 * AllesBerechnen, the preview on a copy and the run on the caller's game. The recompute after each
 * unit lets the next check see that unit.
 */
#include "kauf.h"

#include "jahresrechnung.h"

#include <limits>

namespace varlo {

namespace {

Kaufentscheid Meldung(int bild, const char* text, const char* knopf) {
    return {Kaufentscheid::Folge::Melden, bild, text, 1, knopf};
}

} // namespace

// Takes the built land from the sum row. The result is negative when more is built on than held:
// 10 held and 12 built on give -2.
int FreiesLand(const Spiel& s, int g, int y) {
    return s.Besitz(g, ArtLand, y) - s.LandBebaut(g, s.summenzeile(), y);
}

Kaufentscheid KaufPruefen(const Spiel& s, int g, int k, int y) {
    // At the limit there is no room for one more: with a limit of 5, holding 4 passes and holding
    // 5 is refused.
    if (s.Besitz(g, k, y) >= s.Kauflimit(k))
        return Meldung(1, "Höchstbesitzzahl erreicht !", "Schade");
    if (FreiesLand(s, g, y) < s.Landverbrauch(k))
        return Meldung(7, "Dafür reicht das Land nicht !", "Schade");
    if (s.SchuldenErlaubt == 0 && s.Vermoegen(g, y) < s.Preis(k))
        return Meldung(8, "Dafür reicht das Geld nicht !", "Schade");
    // Tested last, so kind 9 gets this hint only when limit, land and money would have allowed it.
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

Kaufvorschau KaufVorschau(const Spiel& s, int k) {
    Kaufvorschau v;
    v.entscheid = KaufPruefen(s, k);
    if (!v.entscheid.angenommen()) return v;
    const int g = s.AktGruppe, y = s.AktJahr;
    Spiel danach = s;
    int16_t& erwerb = danach.Erwerb(g, k, y);
    // Caught before the increment, which would wrap 32767 to -32768. No recompute has run, so
    // ueberlauf stays empty and VorschauText shows only its general line.
    if (erwerb == INT16_MAX) {
        v.berechnet = false;
        return v;
    }
    ++erwerb;
    const Berechnung b = AllesBerechnen(danach);
    if (!b) {
        v.berechnet = false;
        v.ueberlauf = b.meldung();
        return v;
    }
    v.preis = s.Preis(k);
    v.landBedarf = s.Landverbrauch(k);
    v.landFreiDanach = FreiesLand(danach, g, y);
    v.habenDanach = danach.Vermoegen(g, y);
    v.steuerDanach = danach.Steuer(g, danach.summenzeile(), y);
    v.steuerMehr = v.steuerDanach - s.Steuer(g, s.summenzeile(), y);
    return v;
}

std::string VorschauText(const Spiel& s, int k, const Kaufvorschau& v) {
    const int g = s.AktGruppe, y = s.AktJahr;
    std::string t = "1 " + s.Besitzname(k) + " mehr";
    const auto zeile = [&t](const std::string& z) { t += "\n" + z; };
    const auto zahl = [](int n) { return std::to_string(n); };
    switch (v.entscheid.folge) {
    case Kaufentscheid::Folge::Annehmen:
        break;
    case Kaufentscheid::Folge::Melden:
        t += " geht nicht:";
        zeile(v.entscheid.text);
        // The picture number tells which test of KaufPruefen refused, so a number changed there
        // must change here too.
        if (v.entscheid.bild == 1)
            zeile("Besitz " + zahl(s.Besitz(g, k, y)) + ", höchstens " + zahl(s.Kauflimit(k)));
        else if (v.entscheid.bild == 7)
            zeile("frei " + zahl(FreiesLand(s, g, y)) + ", gebraucht " + zahl(s.Landverbrauch(k)));
        else if (v.entscheid.bild == 8)
            zeile("Haben " + zahl(s.Vermoegen(g, y)) + " Taler, Preis " + zahl(s.Preis(k)) +
                  " Taler");
        return t;
    case Kaufentscheid::Folge::Hinweis:
    case Kaufentscheid::Folge::Nichts: {
        t += " geht nicht:";
        // The box's lines, without the empty lines between them.
        std::string rest = v.entscheid.text;
        // With A, two line breaks and B, the first pass adds A, the second finds a break at
        // position 0 and only removes it, and B is added after the loop.
        for (std::size_t p; (p = rest.find("\r\n")) != std::string::npos;) {
            if (p > 0) zeile(rest.substr(0, p));
            rest.erase(0, p + 2);
        }
        if (!rest.empty()) zeile(rest);
        return t;
    }
    }
    if (!v.berechnet) {
        t += " geht nicht:";
        zeile("So große Zahlen kann das Spiel nicht zählen !");
        if (!v.ueberlauf.empty()) zeile(v.ueberlauf);
        return t;
    }
    zeile("Preis: " + zahl(v.preis) + " Taler");
    if (v.landBedarf > 0)
        zeile("Land: braucht " + zahl(v.landBedarf) + ", frei danach " + zahl(v.landFreiDanach));
    else
        zeile("Land: frei danach " + zahl(v.landFreiDanach));
    zeile("Haben danach: " + zahl(v.habenDanach) + " Taler");
    zeile("Steuern: " + std::string(v.steuerMehr >= 0 ? "+" : "") + zahl(v.steuerMehr) +
          " Taler im Jahr (dann " + zahl(v.steuerDanach) + ")");
    return t;
}

Kaufentscheid RueckgabePruefen(const Spiel& s, int g, int k, int y) {
    if (k == ArtKornfeld) return {Kaufentscheid::Folge::Nichts, 0, {}, 0, {}};
    // An exact equality: land already short of what is built on it may be given back.
    if (k == ArtLand && s.LandBebaut(g, s.summenzeile(), y) == s.Besitz(g, ArtLand, y))
        return Meldung(7, "Kein freies Land übrig !", "!!!");
    return {};
}

Kauflauf EinheitenKaufen(Spiel& s, int g, int k, int y, int anzahl, bool fortsetzen) {
    Kauflauf lauf;
    const int schritt = anzahl > 0 ? 1 : -1;
    for (int rest = anzahl; rest != 0; rest -= schritt) {
        const int erwerb = s.Erwerb(g, k, y);
        const bool erste = lauf.erledigt == 0 && !fortsetzen;
        // Once every unit of the year is given back, the run is done; a
        // single return is still checked first.
        if (schritt < 0 && erwerb == 0 && !erste) break;
        const Kaufentscheid e =
            schritt > 0 ? KaufPruefen(s, g, k, y) : RueckgabePruefen(s, g, k, y);
        if (!e.angenommen()) {
            lauf.abgelehnt = e;
            break;
        }
        // The first unit of a fresh run gets here with the counter at 0 when its check passed:
        // nothing is left to give back, so the run ends without a refusal.
        if (schritt < 0 && erwerb == 0) break;
        // The sum is an int, so 32768 is seen here before the cast to 16 bits could wrap it.
        if (erwerb + schritt > std::numeric_limits<int16_t>::max()) {
            lauf.ueberlauf.ok = false;
            lauf.ueberlauf.tabelle = "Erwerb";
            lauf.ueberlauf.gruppe = g, lauf.ueberlauf.art = k, lauf.ueberlauf.jahr = y;
            lauf.ueberlauf.wert = erwerb + schritt;
            break;
        }
        s.Erwerb(g, k, y) = static_cast<int16_t>(erwerb + schritt);
        // All-or-nothing: an overflow leaves the figures of the unit before.
        if (Berechnung b = AllesBerechnen(s); !b) {
            // Only the counter needs restoring, as the failed recompute has left the derived
            // tables alone.
            s.Erwerb(g, k, y) = static_cast<int16_t>(erwerb);
            lauf.ueberlauf = std::move(b);
            break;
        }
        lauf.erledigt += schritt;
    }
    return lauf;
}

} // namespace varlo

// The board's purchase rules: whether one more unit of a kind may be bought or
// one taken away, for the shown group and year. Pure: the board shows the answer.
#pragma once

#include "jahresrechnung.h"
#include "spiel.h"

#include <optional>
#include <string>

namespace varlo {

struct Kaufentscheid {
    enum class Folge {
        Annehmen, // change the counter, copy it into Erwerb, recompute, redraw
        Melden,   // refused: the message dialog with bild, text, zahl, knopf
        Hinweis,  // refused: a plain message box with text (kind 9)
        Nichts,   // the arrow does nothing at all, not even a recompute
    };
    Folge folge = Folge::Annehmen;
    int bild = 0;
    std::string text;
    int zahl = 0;
    std::string knopf;

    bool angenommen() const { return folge == Folge::Annehmen; }
};

// Free land of group g in year y: land held minus land built on.
int FreiesLand(const Spiel& s, int g, int y);

// Upper arrow of kind k for group g in year y (without them: AktGruppe and
// AktJahr). The figures already contain this year's purchases, so every test is
// about one unit more: the limit, then the free land, then (unless debts are
// allowed) the money; kind 9 is never sold.
Kaufentscheid KaufPruefen(const Spiel& s, int g, int k, int y);
inline Kaufentscheid KaufPruefen(const Spiel& s, int k) {
    return KaufPruefen(s, s.AktGruppe, k, s.AktJahr);
}

// What one more unit of kind k would do for AktGruppe in AktJahr: the
// purchase's own check, and when it passes the figures after it, taken from a
// recompute of a copy of the game, so that preview and purchase agree.
struct Kaufvorschau {
    Kaufentscheid entscheid; // refused when !entscheid.angenommen() or !berechnet
    bool berechnet = true;   // false: the figures would leave the 16-bit range
    std::string ueberlauf;   // then what the recompute says about it
    int preis = 0;
    int landBedarf = 0;     // land one unit covers (land itself: 0)
    int landFreiDanach = 0; // free land after the purchase
    int habenDanach = 0;    // Vermoegen of the year after the purchase
    int steuerDanach = 0;   // tax income of the year after the purchase, all kinds
    int steuerMehr = 0;     // of which this unit adds

    bool angenommen() const { return entscheid.angenommen() && berechnet; }
};
Kaufvorschau KaufVorschau(const Spiel& s, int k);
// The preview as the board's tooltip shows it, a few German lines.
std::string VorschauText(const Spiel& s, int k, const Kaufvorschau& v);

// Lower arrow of kind k: kind 9 does nothing; land cannot be given back while
// none of it is free. Everything else goes ahead, also with a counter at 0.
Kaufentscheid RueckgabePruefen(const Spiel& s, int g, int k, int y);
inline Kaufentscheid RueckgabePruefen(const Spiel& s, int k) {
    return RueckgabePruefen(s, s.AktGruppe, k, s.AktJahr);
}

// What a run of purchases or returns did.
struct Kauflauf {
    int erledigt = 0; // units changed, with the run's sign
    // The refusal that ended the run (its unit and the ones after it not done).
    std::optional<Kaufentscheid> abgelehnt;
    // !ueberlauf: a unit would leave the 16-bit range (in Erwerb or in the
    // recompute) and ended the run; that unit is undone, the ones before stay.
    Berechnung ueberlauf;
};

// Up to |anzahl| units of kind k for group g in year y, bought (anzahl > 0) or
// given back (anzahl < 0) one after the other: each unit checked once against
// the figures the one before left, then counted in Erwerb, then the game
// recomputed. A refusal or an overflow ends the run. A run of returns ends
// when no unit of the year is left; its first unit is still checked (a refusal
// is told even at 0) unless the run `fortsetzen` one that went before.
// On return `s` is recomputed for every unit done (untouched when none was).
Kauflauf EinheitenKaufen(Spiel& s, int g, int k, int y, int anzahl, bool fortsetzen = false);

} // namespace varlo

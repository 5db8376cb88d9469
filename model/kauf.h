// The board's purchase rules: whether one more unit of a kind may be bought or
// one taken away, for the shown group and year. Pure: the board shows the answer.
#pragma once

#include "spiel.h"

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

// Upper arrow of kind k for AktGruppe and AktJahr. The figures already contain
// this year's purchases, so every test is about one unit more: the limit, then
// the free land, then (unless debts are allowed) the money; kind 9 is never sold.
Kaufentscheid KaufPruefen(const Spiel& s, int k);

// Lower arrow of kind k: kind 9 does nothing; land cannot be given back while
// none of it is free. Everything else goes ahead, also with a counter at 0.
Kaufentscheid RueckgabePruefen(const Spiel& s, int k);

} // namespace varlo

// What the room's views share: the standings as texts and the group colours.
#pragma once

#include "model/rangliste.h"

#include <QColor>
#include <QString>
#include <optional>

namespace varlo::ui {

class Anwendung;

// The group's colour as on the board's bars (group 1 ... 4).
QColor Gruppenfarbe(int g);
// Light colours (yellow, green) need a dark outline on a light ground.
bool BrauchtUmriss(int g);
// A sum of money in the German way: "1.234 Taler".
QString TalerText(int betrag);
QString ZahlText(int zahl);
// "83 %", or a dash where the bar has no value.
QString ProzentText(const std::optional<int>& prozent);
// "1." for the first place.
QString PlatzText(int platz);
QString Gruppenname(const Spiel& s, int g);
// The game's file as a print's header names it ("Spiel ohne Namen" unsaved).
QString Spieltext(Anwendung& a);

} // namespace varlo::ui

// How the game's tables are labelled for people: German titles instead of the
// members' names, calendar years instead of game years, the groups' and
// kinds' names, and text that a spreadsheet takes as text. The menu's CSV
// exports and the workbook use them; the command-line export keeps the
// members' names and game years for the scripts that read it.
#pragma once

#include "model/spiel.h"

#include <string>
#include <string_view>

namespace varlo {

// The title of a table or list of model/spieltabellen.h, by the member's name
// ("LandBebaut" -> "Land bebaut"); the name itself for one it does not know.
std::string_view Tabellentitel(std::string_view name);

// Whether the recompute keeps the table's sum row (kind AnzArten + 1).
bool MitSummenzeile(std::string_view name);

// Game year y as people count it: "1500" for the start (year 0), the calendar
// year for 1 ... AnzJahre, "Ende" for the valuation year AnzJahre + 1.
inline constexpr std::string_view EndjahrText = "Ende";
std::string Jahrestext(const Spiel& s, int y);

// The group's name, "Gruppe g" when it has none.
std::string Gruppentext(const Spiel& s, int g);
// The kind's name, "Art k" when it has none, "Summe" for the sum row.
std::string Arttext(const Spiel& s, int k);

// A text as one CSV field (separator ';'): in quotes where it holds a
// separator, a quote or a line break; a text beginning with =, +, -, @, a tab
// or a carriage return gets a leading apostrophe inside quotes, so that a
// spreadsheet shows it as text and never runs it as a formula.
std::string CsvFeld(std::string_view text);

} // namespace varlo

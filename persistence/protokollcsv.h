// The game's record as CSV for a spreadsheet or a check in a script: one row
// an entry, oldest first, columns zeit;spieluhr;gruppe;jahr;text;begruendung,
// UTF-8, LF, as the game's other CSV.
#pragma once

#include "beschriftung.h"

#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <string>
#include <string_view>

namespace varlo {

inline constexpr std::string_view ProtokollCsvKopf = "zeit;spieluhr;gruppe;jahr;text;begruendung\n";

// The group's name in `s` (empty for 0: the whole game) and the calendar
// year (empty for 0). When older entries were dropped, a first row says how many.
std::string ProtokollCsvText(const Spielprotokoll& p, const Spiel& s);

// The row of one entry.
std::string ProtokollCsvZeile(const Protokolleintrag& e, const Spiel& s);

} // namespace varlo

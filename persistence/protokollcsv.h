// The game's record as CSV for a spreadsheet or a check in a script: one row
// per value an entry changed (one row for an entry that changed none),
// oldest first, UTF-8, LF, as the game's other CSV. The columns: the
// entry's number, clock time, game clock, the group's number and name, the
// year, the German text and the reason; then the change as data: the
// entry's kind ("Kauf", "Rueckgabe", "Aenderung", ... "Text" for an older
// file's entry), 1 for a correction, the member ("Erwerb", "Preis",
// "Gruppenname", "AnzJahre", ...), its index ("g/k/y", "g/y" or "i"), the
// old and the new value, and for a purchase cell the count (new - old).
#pragma once

#include "beschriftung.h"

#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <string>
#include <string_view>

namespace varlo {

inline constexpr std::string_view ProtokollCsvKopf =
    "nummer;zeit;spieluhr;gruppennr;gruppe;jahr;text;begruendung;art;korrektur;liste;index;alt;"
    "neu;anzahl\n";

// The group's name in `s` (empty for 0: the whole game) and the calendar
// year (empty for 0). When older entries were dropped, a first row says how many.
std::string ProtokollCsvText(const Spielprotokoll& p, const Spiel& s);

// The rows of one entry, numbered `nummer` (counted from 1).
std::string ProtokollCsvZeile(const Protokolleintrag& e, const Spiel& s, std::uint64_t nummer);

} // namespace varlo

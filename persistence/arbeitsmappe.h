// The game as a workbook (*.xlsx) for a spreadsheet user: the ranking, one
// sheet per table of model/spieltabellen.h and the parameters, labelled with
// the groups' and kinds' names and calendar years, figures as numbers.
#pragma once

#include "model/spiel.h"
#include "turnier.h"

#include <string>
#include <string_view>
#include <vector>

namespace varlo {

inline constexpr std::string_view RanglisteBlatt = "Rangliste";
inline constexpr std::string_view VorgabenBlatt = "Vorgaben";
inline constexpr std::string_view TurnierBlatt = "Turnier";

// Sheets, in this order:
// - "Rangliste": Platz, Gruppe, Geld, Endwert, Endvermögen, Anteil (%) per
//   group, best first (model/rangliste.h);
// - one per group x kind x year table, named by its title (Tabellentitel):
//   columns Gruppe, Art, then the years 1500 ... and "Ende", one row per group
//   and kind, with the sum row "Summe" where the table has one;
// - one per group x year table: columns Gruppe and the years;
// - "Vorgaben": the per-kind parameters (Nr, Art, one column each), the
//   groups' start capital, then the game's counters, warehouse capacity,
//   debts and remark as rows of name and value.
// Every sheet's header row (and the name columns) stay in place when
// scrolling; every column is as wide as its longest entry.
//
// Writes it to `pfad` as DateiErsetzen does (atomic, see dateisystem.h):
// 0, or the file error code.
int ArbeitsmappeSchreiben(const Spiel& s, const std::string& pfad);

// A tournament's ranking as a workbook of one sheet "Turnier": Platz, Tisch,
// Nr, Gruppe, Endvermögen, Anteil (%), best first, the names as text and the
// figures as numbers; written as ArbeitsmappeSchreiben writes.
int TurniermappeSchreiben(const std::vector<Turnierplatz>& rangliste,
                          const std::vector<std::string>& tischnamen, const std::string& pfad);

} // namespace varlo

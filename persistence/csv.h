// The game's figures as CSV for a spreadsheet: one row per value, columns
// tabelle;gruppe;art;jahr;wert, UTF-8, LF. The command-line export and the
// main window's special save write the same rows.
#pragma once

#include "model/spiel.h"

#include <string>

namespace varlo {

enum class CsvAuswahl {
    Endergebnisse, // final wealth (Vermoegen of the year after the last) and Endwert per group
    Jahreswertung, // the six group x year series of every group, every year
    Gesamtwertung, // every table of every group: the seven kind tables, the series, Endwert
};

inline constexpr std::string_view CsvKopf = "tabelle;gruppe;art;jahr;wert\n";

// The header line and the chosen rows of groups 1 ... AnzGruppen.
std::string CsvText(const Spiel& s, CsvAuswahl auswahl = CsvAuswahl::Gesamtwertung);

} // namespace varlo

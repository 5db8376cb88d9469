// The game's figures as CSV: one row per value, columns
// tabelle;gruppe;art;jahr;wert, UTF-8, LF. The command-line export writes them
// with the members' names, group and kind numbers and game years, for scripts;
// the main window's special save writes the same rows for people, labelled.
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

// The same rows for a spreadsheet user: the tables' titles, the groups' and
// kinds' names ("Summe" for the sum row) and calendar years ("1500" for the
// start, "Ende" for the valuation), names kept as text (see CsvFeld).
inline constexpr std::string_view CsvKopfBeschriftet = "Tabelle;Gruppe;Art;Jahr;Wert\n";
std::string CsvTextBeschriftet(const Spiel& s, CsvAuswahl auswahl = CsvAuswahl::Gesamtwertung);

// The UTF-8 byte-order mark. A spreadsheet reads a CSV file that starts with
// it as UTF-8; without it, some take the system's 8-bit code page and show
// the umlauts wrongly. The windows' CSV files are for spreadsheets and carry
// it; the command line's are for scripts and carry it only when asked.
inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
inline std::string MitBom(std::string_view csv) {
    std::string aus(Utf8Bom);
    aus += csv;
    return aus;
}

} // namespace varlo

// Several games ranked together: every group of every game file by its final
// wealth, for the other tables of the same class or last year's game. The
// files are only read; nothing on disk changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct Vergleichsplatz {
    std::string Datei; // the file as it was named
    int Gruppe = 0;    // the group's number in its game
    std::string Gruppenname;
    int Endvermoegen = 0; // Vermoegen (g, AnzJahre + 1)
    // As in the ranking of one game: equal final wealth shares a place, and
    // the next place counts them all (1, 1, 3).
    int Platz = 0;
    // Final wealth in percent of the best of all files, as the board's bars
    // round it; empty where a bar could not show it (best 0, share outside
    // 0 ... 100).
    std::optional<int> Anteil;
};

struct UnlesbareDatei {
    std::string Datei;
    std::string Fehler; // German, one line
    bool Leer = false;  // the file holds no byte: nothing to rank, nothing broken
};

struct Spielvergleich {
    std::vector<Vergleichsplatz> Rangliste; // best first; equal wealth keeps file and group order
    std::vector<UnlesbareDatei> Unlesbar;   // in the order the files were named
};

// Opens every file as the open command does (program-start game, reading, the
// recompute). A file that does not exist, is empty, is no game, cannot be
// read to its end, lacks a section or overflows in the recompute is left out
// of the ranking and named with its error.
Spielvergleich SpieleVergleichen(const std::vector<std::string>& dateien);

// The ranking as CSV: datei;gruppe;endvermoegen;platz;anteil, UTF-8, LF; the
// file and group names kept as text (CsvFeld), an empty share left empty.
inline constexpr std::string_view VergleichKopf = "datei;gruppe;endvermoegen;platz;anteil\n";
std::string VergleichCsv(const Spielvergleich& v);

} // namespace varlo

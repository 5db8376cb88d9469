// Several games ranked together: every group of every game file by its final
// wealth, for the other tables of the same class or last year's game. The
// files are only read; nothing on disk changes.
#pragma once

#include "model/diagramm.h"
#include "model/spiel.h"

#include <algorithm>
#include <cmath>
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

// One game as the ranking reads it: the program-start game, the file read
// into it, the recompute. Nothing, with the error (German, one line) in
// `fehler`, for a file that does not exist, is no game, cannot be read to its
// end, lacks a section or overflows in the recompute. Every figure the
// ranking uses is the recompute's: none is taken from the file. An empty
// file is named as such (`leer`, where given, set).
std::optional<Spiel> VergleichsspielLesen(const std::string& pfad, std::string& fehler,
                                          bool* leer = nullptr);
// The same for the bytes of a file already in memory.
std::optional<Spiel> VergleichsspielLesenText(std::string_view bytes, std::string& fehler);

// Sorts the entries (members Endvermoegen, Platz, Anteil) best first, equal
// wealth keeping their order, and gives their places and shares.
template <class Platz> void PlaetzeVergeben(std::vector<Platz>& r) {
    std::stable_sort(r.begin(), r.end(), [](const Platz& a, const Platz& b) {
        return a.Endvermoegen > b.Endvermoegen;
    });
    const int32_t bestes = r.empty() ? 0 : r.front().Endvermoegen;
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i].Platz = i > 0 && r[i].Endvermoegen == r[i - 1].Endvermoegen ? r[i - 1].Platz
                                                                         : static_cast<int>(i) + 1;
        r[i].Anteil.reset();
        if (bestes != 0) {
            const double p =
                std::nearbyint(static_cast<double>(Balkenwert(r[i].Endvermoegen, bestes)));
            if (p >= 0 && p <= 100) r[i].Anteil = static_cast<int>(p);
        }
    }
}

// The ranking as CSV: datei;gruppe;endvermoegen;platz;anteil, UTF-8, LF; the
// file and group names kept as text (CsvFeld), an empty share left empty.
inline constexpr std::string_view VergleichKopf = "datei;gruppe;endvermoegen;platz;anteil\n";
std::string VergleichCsv(const Spielvergleich& v);

} // namespace varlo

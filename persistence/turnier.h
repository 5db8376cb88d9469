// A tournament: the games of several tables, each with its own leader, ranked
// together. The host reads every table's game (a file, or the bytes a table's
// address answered) and recomputes it with its own rules; no figure of the
// table is taken as it came.
#pragma once

#include "abruf.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct Tischgruppe {
    std::string Name; // as the ranking names it (Gruppentext)
    int Endvermoegen = 0;
};

// One table's game as the host computed it.
struct Tischwertung {
    std::vector<Tischgruppe> Gruppen; // groups 1 ... AnzGruppen; empty when unreadable
    std::string Fehler;               // German, one line; empty when the game was read
    // False when the table could not be asked or did not answer (TischFehlt);
    // then the error is the fetch's, else the reader's.
    bool erreicht = true;
    bool gelesen() const { return Fehler.empty(); }
};

// The game file at `pfad`, read as "Spiele vergleichen" reads it.
Tischwertung TischdateiWerten(const std::string& pfad);
// The bytes a table answered. An empty answer is no game.
Tischwertung TischspielWerten(std::string_view bytes);
// A table that could not be asked: its error as it stands.
Tischwertung TischFehlt(std::string fehler);

// Every table of the list: a game file read as above, or an address
// (IstAdresse) fetched — all addresses at once — and its answer read.
std::vector<Tischwertung> TischeWerten(const std::vector<std::string>& tische,
                                       const Abrufgrenzen& g = {});

struct Turnierplatz {
    std::size_t Tisch = 0; // index in the list of tables
    int Gruppe = 0;        // the group's number in its table's game
    std::string Gruppenname;
    int Endvermoegen = 0;
    // As in "Spiele vergleichen": equal wealth shares a place, the next place
    // counts them all (1, 1, 3); the share of the best as the bars round it.
    int Platz = 0;
    std::optional<int> Anteil;
};

// Every group of every table, best first; equal wealth keeps the order of the
// tables and groups. Tables without groups (unreadable) are left out.
std::vector<Turnierplatz> TurnierRangliste(const std::vector<Tischwertung>& tische);

// The ranking as CSV: tisch;gruppennr;gruppe;endvermoegen;platz, UTF-8, LF;
// `tischnamen` holds the name of every table of the ranking.
inline constexpr std::string_view TurnierKopf = "tisch;gruppennr;gruppe;endvermoegen;platz\n";
std::string TurnierCsv(const std::vector<Turnierplatz>& rangliste,
                       const std::vector<std::string>& tischnamen);

} // namespace varlo

// Values of the running program that are not part of the game itself.
// One object of this kind is owned by the session, which alone writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace varlo {

struct Programmwerte {
    std::string Dateiname;                 // path of the open game file, empty for a new game
    int16_t Geaendert = 0;                 // 1 once the game was changed since the last save
    std::array<std::string, 4> Dateiliste; // recent game files, newest first; empty = free
    int16_t SicherungAn = 0;               // make a backup copy before saving
    int16_t SchmaleSpalten = 0;            // narrow columns in the score tables
    int16_t Nullwerte = 0;                 // the score tables show 0 and negative values
    double Spielbeginn = 0;                // clock start, seconds since midnight; 0: not started
    int16_t Kalenderjahr = 1501;           // Kalenderjahr(AktJahr), see spiel.h
};

} // namespace varlo

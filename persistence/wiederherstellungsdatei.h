// The recovery file: the whole game as the game file holds it, followed by
// what only the running program knows (the game's file name, the clock start,
// the note) and an end mark, so that a file cut short is never taken for a game.
#pragma once

#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <string>
#include <string_view>

namespace varlo {

// What the leader would lose besides the game itself.
struct Sitzung {
    std::string Dateiname;  // the game's own file, empty for a game never saved
    double Spielbeginn = 0; // clock start, seconds since midnight; 0: not started
    int16_t AktGruppe = 0;  // the group and year the board showed: the grain
    int16_t AktJahr = 1;    // spoiled is taken from the shown year's stock
    std::string Bemerkung;  // the game's note (the game file does not write it)
    bool operator==(const Sitzung&) const = default;
};

// The game file's text, then "[WIEDERHERSTELLUNG]", the file name, the clock
// start, the shown group and year, the note and the end mark "Ende", one a line. Names are stored
// percent-encoded, so no comma, quote or bracket of a path can look like an
// item or a header to the game-file reader, which skips the whole trailer.
// The game part carries the game's record, as the game file does.
std::string WiederherstellungText(const Spiel& s, const Sitzung& sitzung,
                                  const Spielprotokoll& protokoll = {});

struct Wiederherstellbar {
    bool ok = false;
    Sitzung sitzung;
    std::string grund;      // German, when not ok
    int16_t AnzGruppen = 0; // the game's size, when ok
    int16_t AnzJahre = 0;
};

// Checks a recovery file without touching any game: the trailer complete with
// its end mark, and the game part a game file that reads to its end.
Wiederherstellbar WiederherstellungPruefen(std::string_view bytes);

// True when the recovery file brings nothing back that its game file does not
// hold: the game part equals the file byte for byte and there is no note
// (which the game file does not keep). A save that ended just before its
// recovery file was removed leaves such a file.
bool WiederherstellungGesichert(std::string_view bytes, std::string_view spieldatei);

} // namespace varlo

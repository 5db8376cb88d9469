// What a table offers a tournament's host at its own address: the game as it
// is shown, as the complete game file (names, parameters and remark
// included), and the game's record without the leader's reasons, which never
// leave the table.
#pragma once

#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <string>
#include <string_view>

namespace varlo::seiten {

// The bytes of the game file (Latin-1, CR LF) of `s` with `protokoll`, every
// entry's reason left out.
std::string Turnierspiel(const Spiel& s, const Spielprotokoll& protokoll);

// The path of the table's game: "/<code>/spiel.GVN", the tournament's code
// of the access codes (zugang.h); the same 404 as every wrong path for
// anything else.
std::string TurnierPfad(std::string_view code);

// Its type at the address (the game file's own text form).
inline constexpr const char* TurnierspielTyp = "text/plain; charset=ISO-8859-1";

} // namespace varlo::seiten

// What a table offers a tournament's host at its own address: the game as it
// is shown, as the complete game file (names, parameters and remark
// included), and the game's record without the leader's reasons, which never
// leave the table.
#pragma once

#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <string>

namespace varlo::seiten {

// The bytes of the game file (Latin-1, CR LF) of `s` with `protokoll`, every
// entry's reason left out.
std::string Turnierspiel(const Spiel& s, const Spielprotokoll& protokoll);

// Its type at the address (the game file's own text form).
inline constexpr const char* TurnierspielTyp = "text/plain; charset=ISO-8859-1";

} // namespace varlo::seiten

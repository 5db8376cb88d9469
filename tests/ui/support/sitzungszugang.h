// The running game open to a test's set-up, past the session's road: only the
// tests' support has this; the program never links it.
#pragma once

#include "ui/common/spielsitzung.h"

#include <functional>

namespace varlo::ui::test {

// The session's friend for the tests.
class Sitzungszugang {
  public:
    // The game open to writing without the road.
    static Spiel& spiel(Spielsitzung& sitzung) { return sitzung.spiel_; }
    // The program values open to writing without their calls.
    static Programmwerte& werte(Spielsitzung& sitzung) { return sitzung.werte_; }
    // The game set up by `einrichten` and recomputed, as if the program had
    // started with it: an empty history, Geaendert 0.
    static void Einrichten(Spielsitzung& sitzung, const std::function<void(Spiel&)>& einrichten);
};

inline Spiel& SpielZumEinrichten(Spielsitzung& sitzung) {
    return Sitzungszugang::spiel(sitzung);
}
inline Programmwerte& WerteZumEinrichten(Spielsitzung& sitzung) {
    return Sitzungszugang::werte(sitzung);
}
inline void Einrichten(Spielsitzung& sitzung, const std::function<void(Spiel&)>& einrichten) {
    Sitzungszugang::Einrichten(sitzung, einrichten);
}

} // namespace varlo::ui::test

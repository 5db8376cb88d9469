#include "turnier.h"

#include "persistence/spieldatei.h"

namespace varlo::seiten {

std::string Turnierspiel(const Spiel& s, const Spielprotokoll& protokoll) {
    Spielprotokoll ohneGruende;
    ohneGruende.setWeggelassen(protokoll.weggelassen());
    for (std::size_t i = 0; i < protokoll.anzahl(); ++i) {
        Protokolleintrag e = protokoll.eintrag(i);
        e.Begruendung.clear();
        ohneGruende.Anfuegen(std::move(e));
    }
    return SpielDateiText(s, ohneGruende);
}

std::string TurnierPfad(std::string_view code) {
    // Appended piece by piece: GCC 12 at -O3 takes `"/" + std::string(...)`
    // for an overlapping copy (a false -Wrestrict in std::string::insert).
    std::string pfad = "/";
    pfad += code;
    pfad += "/spiel.GVN";
    return pfad;
}

} // namespace varlo::seiten

#include "turnier.h"

#include "persistence/spieldatei.h"

namespace varlo::seiten {

namespace {

// The record notes each reason given as an entry of its own,
// "Begründung zu <entry>: <reason>" (ui/common/spielsitzung.cpp): the reason
// is in its text.
constexpr std::string_view Begruendungseintrag = "Begründung zu ";

} // namespace

std::string Turnierspiel(const Spiel& s, const Spielprotokoll& protokoll) {
    Spielprotokoll ohneGruende;
    ohneGruende.setWeggelassen(protokoll.weggelassen());
    for (std::size_t i = 0; i < protokoll.anzahl(); ++i) {
        Protokolleintrag e = protokoll.eintrag(i);
        e.Begruendung.clear();
        // That a reason was given stays, with the entry it was given to
        // where that is still in the record; the reason itself never.
        if (e.Text.rfind(Begruendungseintrag, 0) == 0) {
            std::string bezug;
            for (std::size_t k = 0; k < i && bezug.empty(); ++k) {
                const std::string& t = protokoll.eintrag(k).Text;
                const std::string kopf = std::string(Begruendungseintrag) + t + ": ";
                if (!t.empty() && e.Text.rfind(kopf, 0) == 0) bezug = t;
            }
            e.Text = bezug.empty() ? std::string("Begründung")
                                   : std::string(Begruendungseintrag) + bezug;
        }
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

#include "sicherung.h"

#include "dateisystem.h"
#include "pfad.h"

namespace varlo {

SicherungErgebnis Sicherungskopie(const std::string& dateiname, bool sicherungAn) {
    SicherungErgebnis r;
    if (!sicherungAn) return r;
    if (!DateiVorhanden(dateiname)) {
        r.meldung = Meldung{0, "Ich konnte kein BackUp anlegen von : " + dateiname, 1,
                            "Das finde ich nicht so gut"};
        return r;
    }
    const std::string ziel = Sicherungspfad(dateiname);
    std::string bytes;
    r.code = DateiLesen(dateiname, bytes);
    // The older backup is replaced only by a complete copy.
    if (r.code == 0) r.code = DateiErsetzen(ziel, bytes);
    if (r.code == 0)
        r.meldung = Meldung{0, "BackUp angelegt : " + Dateititel(ziel), 1, "Na denn ..."};
    return r;
}

} // namespace varlo

#include "sicherung.h"

#include "dateifehler.h"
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
    // It is as private as the file it copies.
    if (r.code == 0) r.code = DateiErsetzenWie(ziel, bytes, dateiname);
    if (r.code == Fehlercode::OrdnerGeschuetzt) {
        // A folder that takes no new files still lets the game be written
        // over its old file; only the copy is missing then.
        r.code = 0;
        r.meldung = Meldung{0, "Ich konnte kein BackUp anlegen von : " + dateiname, 1,
                            "Das finde ich nicht so gut"};
        return r;
    }
    if (r.code == 0)
        r.meldung = Meldung{0, "BackUp angelegt : " + Dateititel(ziel), 1, "Na denn ..."};
    return r;
}

} // namespace varlo

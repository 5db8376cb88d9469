// The backup copy made before a game file is saved.
#pragma once

#include "anzeige.h"

#include <optional>
#include <string>

namespace varlo {

struct SicherungErgebnis {
    int code = 0;                   // 0, or the file error code of the failed copy
    std::optional<Meldung> meldung; // what MeldungZeigen shows, if anything
    bool ok() const { return code == 0; }
};

// Off: nothing. A file at `dateiname`: copied over Sicherungspfad(dateiname),
// "BackUp angelegt : <title of the backup>". No file: "Ich konnte kein BackUp
// anlegen von : <dateiname>". A failed copy gives its code and no message;
// the caller hands the code to the file-error dialog.
SicherungErgebnis Sicherungskopie(const std::string& dateiname, bool sicherungAn);

} // namespace varlo

#include "arbeitsmappe.h"

#include "arbeitsmappenkern.h"
#include "dateifehler.h"
#include "dateisystem.h"
#include "modul.h"

#include "os/datei.h"
#include "os/system.h"

#include <functional>

#include <mutex>

namespace varlo {

namespace {

// An entry of the workbook's module: linked in, or from the module, loaded
// once and kept.
template <class Schreiber> Schreiber Einstieg(Schreiber gelinkt, const char* name) {
    if (gelinkt) return gelinkt;
    static std::once_flag einmal;
    static Schreiber schreiber = nullptr;
    std::call_once(einmal, [name] {
        std::string grund;
        schreiber = reinterpret_cast<Schreiber>(ModulEinstieg(Mappenmodul, name, grund));
    });
    return schreiber;
}

// The library writes a file of its own; it becomes the workbook the way
// every file of the program is replaced.
int Ersetzen(const std::string& pfad, bool geladen,
             const std::function<bool(const std::string&)>& schreiben) {
    if (const int code = ErsetzenPruefen(pfad)) return code;
    if (!geladen) return Fehlercode::Geraetefehler;
    std::string vorlage;
    if (os::TempdateiAnlegen("varlo-mappe-", vorlage)) return Fehlercode::Geraetefehler;
    std::string bytes;
    int code = schreiben(vorlage) ? DateiLesen(vorlage, bytes) : Fehlercode::Geraetefehler;
    os::Loeschen(vorlage);
    if (code == 0) code = DateiErsetzen(pfad, bytes);
    return code;
}

} // namespace

int ArbeitsmappeSchreiben(const Spiel& s, const std::string& pfad) {
    const Mappenschreiber schreiben =
        Einstieg<Mappenschreiber>(VARLO_EINGEBUNDEN(varlo_mappe_schreiben), Mappeneinstieg);
    return Ersetzen(pfad, schreiben != nullptr,
                    [&](const std::string& datei) { return schreiben(s, datei); });
}

int TurniermappeSchreiben(const std::vector<Turnierplatz>& rangliste,
                          const std::vector<std::string>& tischnamen, const std::string& pfad) {
    const Turniermappenschreiber schreiben = Einstieg<Turniermappenschreiber>(
        VARLO_EINGEBUNDEN(varlo_turniermappe_schreiben), Turniermappeneinstieg);
    return Ersetzen(pfad, schreiben != nullptr, [&](const std::string& datei) {
        return schreiben(rangliste, tischnamen, datei);
    });
}

} // namespace varlo

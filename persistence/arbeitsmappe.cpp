#include "arbeitsmappe.h"

#include "arbeitsmappenkern.h"
#include "dateifehler.h"
#include "dateisystem.h"
#include "modul.h"

#include "os/datei.h"

#include <mutex>

namespace varlo {

namespace {

// The writer: linked in, or from its module, loaded once and kept.
Mappenschreiber Schreiber() {
    if (const Mappenschreiber s = VARLO_EINGEBUNDEN(varlo_mappe_schreiben)) return s;
    static std::once_flag einmal;
    static Mappenschreiber schreiber = nullptr;
    std::call_once(einmal, [] {
        std::string grund;
        schreiber =
            reinterpret_cast<Mappenschreiber>(ModulEinstieg(Mappenmodul, Mappeneinstieg, grund));
    });
    return schreiber;
}

} // namespace

int ArbeitsmappeSchreiben(const Spiel& s, const std::string& pfad) {
    if (const int code = ErsetzenPruefen(pfad)) return code;
    const Mappenschreiber schreiben = Schreiber();
    if (!schreiben) return Fehlercode::Geraetefehler;
    // The library writes a file of its own; it becomes the workbook the way
    // every file of the program is replaced.
    std::string vorlage;
    if (os::TempdateiAnlegen("varlo-mappe-", vorlage)) return Fehlercode::Geraetefehler;
    std::string bytes;
    int code = schreiben(s, vorlage) ? DateiLesen(vorlage, bytes) : Fehlercode::Geraetefehler;
    os::Loeschen(vorlage);
    if (code == 0) code = DateiErsetzen(pfad, bytes);
    return code;
}

} // namespace varlo

#include "arbeitsmappe.h"

#include "arbeitsmappenkern.h"
#include "dateifehler.h"
#include "dateisystem.h"
#include "modul.h"

#include <filesystem>
#include <functional>
#include <mutex>

#include <unistd.h>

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
    std::error_code e;
    std::string vorlage = (std::filesystem::temp_directory_path(e) / "varlo-mappe-XXXXXX").string();
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) return Fehlercode::Geraetefehler;
    ::close(fd);
    std::string bytes;
    int code = schreiben(vorlage) ? DateiLesen(vorlage, bytes) : Fehlercode::Geraetefehler;
    ::unlink(vorlage.c_str());
    if (code == 0) code = DateiErsetzen(pfad, bytes);
    return code;
}

} // namespace

int ArbeitsmappeSchreiben(const Spiel& s, const std::string& pfad) {
    const Mappenschreiber schreiben = Einstieg<Mappenschreiber>(
        &varlo_mappe_schreiben ? &varlo_mappe_schreiben : nullptr, Mappeneinstieg);
    return Ersetzen(pfad, schreiben != nullptr,
                    [&](const std::string& datei) { return schreiben(s, datei); });
}

int TurniermappeSchreiben(const std::vector<Turnierplatz>& rangliste,
                          const std::vector<std::string>& tischnamen, const std::string& pfad) {
    const Turniermappenschreiber schreiben = Einstieg<Turniermappenschreiber>(
        &varlo_turniermappe_schreiben ? &varlo_turniermappe_schreiben : nullptr,
        Turniermappeneinstieg);
    return Ersetzen(pfad, schreiben != nullptr, [&](const std::string& datei) {
        return schreiben(rangliste, tischnamen, datei);
    });
}

} // namespace varlo

/*
 * Turns a module's name into two candidate paths and returns the entry address from the first one
 * that exists and loads, or null with a reason.
 */
#include "modul.h"

#include "os/datei.h"
#include "os/system.h"

namespace varlo {

namespace {

// The module's file name on this system: "libvarlo_x.so" is "libvarlo_x.dll"
// on Windows.
std::string Dateiname(const std::string& name) {
    const std::string_view so = ".so";
    // Strictly longer, so a bare ".so" stays unchanged.
    if (name.size() > so.size() && name.compare(name.size() - so.size(), so.size(), so) == 0)
        return name.substr(0, name.size() - so.size()) + os::Modulendung();
    return name;
}

} // namespace

std::vector<std::string> Modulorte(const std::string& name) {
    const std::string ordner = os::Programmordner();
    const std::string datei = Dateiname(name);
    return {ordner + "/" + datei, ordner + "/" VARLO_MODULORDNER "/" + datei};
}

void* ModulEinstieg(const std::string& name, const char* einstieg, std::string& grund) {
    const std::vector<std::string> orte = Modulorte(name);
    grund.clear();
    for (const std::string& ort : orte) {
        // A missing file leaves grund untouched, so a failed load's reason is kept.
        if (!os::EintragVorhanden(ort)) continue;
        if (void* adresse = os::ModulEinstieg(ort, einstieg, grund)) return adresse;
    }
    // Empty here when neither file exists; the text needs both paths from Modulorte.
    if (grund.empty())
        grund =
            "das Modul " + Dateiname(name) + " fehlt (gesucht: " + orte[0] + ", " + orte[1] + ")";
    return nullptr;
}

} // namespace varlo

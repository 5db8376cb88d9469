/*
 * Loads a shared library at run time from the first of two folders where both the load and the
 * symbol lookup succeed, and otherwise passes back a reason.
 */
#include "modul.h"

#include <climits>

#include <dlfcn.h>
#include <unistd.h>

namespace varlo {

namespace {

// The folder of the running program.
std::string Programmordner() {
    char pfad[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from the returned length.
    const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
    if (n <= 0) return {};
    const std::string s(pfad, static_cast<std::size_t>(n));
    return s.substr(0, s.rfind('/'));
}

} // namespace

std::vector<std::string> Modulorte(const std::string& name) {
    const std::string ordner = Programmordner();
    return {ordner + "/" + name, ordner + "/" VARLO_MODULORDNER "/" + name};
}

void* ModulEinstieg(const std::string& name, const char* einstieg, std::string& grund) {
    const std::vector<std::string> orte = Modulorte(name);
    grund.clear();
    for (const std::string& ort : orte) {
        if (::access(ort.c_str(), F_OK) != 0) continue;
        if (void* modul = ::dlopen(ort.c_str(), RTLD_NOW | RTLD_LOCAL))
            if (void* adresse = ::dlsym(modul, einstieg)) return adresse;
        // A failure here does not end the search; a failure at the second place overwrites this
        // reason.
        const char* warum = ::dlerror();
        grund = warum ? warum : ort;
    }
    // Still empty only when neither path existed.
    if (grund.empty())
        grund = "das Modul " + name + " fehlt (gesucht: " + orte[0] + ", " + orte[1] + ")";
    return nullptr;
}

} // namespace varlo

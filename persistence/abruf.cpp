/*
 * Turns a list of table addresses into one result each, through an entry that is either linked in
 * or taken from a module at first use. An empty list returns before that entry is sought. When
 * there is no entry, every result carries the reason as its error.
 */
#include "abruf.h"

#include "abrufkern.h"
#include "modul.h"

#include <mutex>

namespace varlo {

namespace {

// The fetcher: linked in, or from its module, loaded once and kept.
Abrufer Abrufer_(std::string& grund) {
    if (const auto e = VARLO_EINGEBUNDEN(varlo_abrufen)) return e;
    static std::once_flag einmal;
    static Abrufer abrufer = nullptr;
    static std::string warum;
    // A failed load is kept as well: later calls get the same null entry and the same `warum`.
    std::call_once(einmal, [] {
        abrufer = reinterpret_cast<Abrufer>(ModulEinstieg(Abrufmodul, Abrufeinstieg, warum));
    });
    grund = warum;
    return abrufer;
}

} // namespace

bool IstAdresse(std::string_view tisch) {
    const std::size_t ende = tisch.find("://");
    if (ende == std::string_view::npos || ende == 0) return false;
    for (std::size_t i = 0; i < ende; ++i) {
        const char c = tisch[i];
        const bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!buchstabe && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

std::vector<Abruf> Abrufen(const std::vector<std::string>& adressen, const Abrufgrenzen& g) {
    std::vector<Abruf> ergebnisse(adressen.size());
    if (adressen.empty()) return ergebnisse;
#ifdef VARLO_OHNE_ABRUF
    for (Abruf& a : ergebnisse)
        a.fehler = "Tische aus dem Netz abrufen gibt es in dieser Ausgabe von VARLO nicht.";
    return ergebnisse;
#endif
    std::string grund;
    if (const Abrufer abrufen = Abrufer_(grund)) {
        abrufen(adressen, g, ergebnisse);
    } else {
        for (Abruf& a : ergebnisse)
            a.fehler = "Ich kann keine Tische abrufen: " + grund;
    }
    return ergebnisse;
}

} // namespace varlo

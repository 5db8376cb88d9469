// A table's game fetched from its address on the room's network, for the
// tournament's window and the command line alike: plain http to the address
// the leader entered and nowhere else — no proxy, no redirect followed, no
// other protocol — within a time limit and the game reader's size limit.
// The HTTP client (Debian's libcurl) lies in a module of its own, loaded at
// the first fetch (see modul.h), so that neither the program's start nor the
// core loads it.
#pragma once

#include "dateisystem.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

struct Abrufgrenzen {
    std::size_t groesse = MaxDateigroesse; // bytes of the answer's body at most
    long verbindenMs = 2000;               // to make the connection
    long gesamtMs = 5000;                  // for the whole answer
};

struct Abruf {
    std::string bytes;  // the body of an answer 200
    std::string fehler; // German, one line; empty when fetched
    bool ok() const { return fehler.empty(); }
};

// True for a text of the form scheme://…: a table's address, not a file.
bool IstAdresse(std::string_view tisch);

// Fetches every address at once and returns the results in their order; an
// address that is not http://HOST[:PORT]/… is refused before any connection.
// Safe to call from any thread; it waits at most `gesamtMs` (and the module's
// loading on the first call).
std::vector<Abruf> Abrufen(const std::vector<std::string>& adressen, const Abrufgrenzen& g = {});

} // namespace varlo

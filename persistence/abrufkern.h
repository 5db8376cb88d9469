// The part of the fetching that holds libcurl: the program loads it as a
// module of its own at the first fetch (see modul.h); the command-line tool
// and the tests link it as it is.
#pragma once

#include "abruf.h"
#include "os/system.h"

namespace varlo {

using Abrufer = void (*)(const std::vector<std::string>& adressen, const Abrufgrenzen& g,
                         std::vector<Abruf>& ergebnisse);
inline constexpr const char* Abrufeinstieg = "varlo_abrufen";
inline constexpr const char* Abrufmodul = "libvarlo_abruf.so";

} // namespace varlo

// Defined by the module and by the objects linked into the tool and the
// tests; weak here, so that a program without them loads the module.
extern "C" VARLO_SCHWACH void varlo_abrufen(const std::vector<std::string>& adressen,
                                            const varlo::Abrufgrenzen& g,
                                            std::vector<varlo::Abruf>& ergebnisse);

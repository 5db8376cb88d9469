// The part of the workbook writer that holds libxlsxwriter, which brings
// zlib, minizip and OpenSSL along: the program loads it as a module of its
// own at the first workbook (see modul.h); the command-line tool, the tests
// and the benches link it as it is.
#pragma once

#include "model/spiel.h"
#include "os/system.h"
#include "turnier.h"

#include <string>
#include <vector>

namespace varlo {

// Writes the workbook of arbeitsmappe.h into `datei` as the library does
// (not atomically); false when the library fails.
using Mappenschreiber = bool (*)(const Spiel& s, const std::string& datei);
inline constexpr const char* Mappeneinstieg = "varlo_mappe_schreiben";
inline constexpr const char* Mappenmodul = "libvarlo_arbeitsmappe.so";
// The same for the tournament's workbook (TurniermappeSchreiben).
using Turniermappenschreiber = bool (*)(const std::vector<Turnierplatz>& rangliste,
                                        const std::vector<std::string>& tischnamen,
                                        const std::string& datei);
inline constexpr const char* Turniermappeneinstieg = "varlo_turniermappe_schreiben";

} // namespace varlo

// Defined by the module and by the objects linked into the tool and the
// tests; weak here, so that a program without them loads the module.
extern "C" VARLO_SCHWACH bool varlo_mappe_schreiben(const varlo::Spiel& s,
                                                    const std::string& datei);
extern "C" VARLO_SCHWACH bool
varlo_turniermappe_schreiben(const std::vector<varlo::Turnierplatz>& rangliste,
                             const std::vector<std::string>& tischnamen, const std::string& datei);

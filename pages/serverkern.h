// The part of the group pages' server that holds the HTTP library
// (libmicrohttpd, with GnuTLS behind it), whose loading every start of the
// program would pay though the pages are off by default; so the program
// loads this part as a module of its own when the pages are first switched
// on. Programs that link it (the tests, the benches) use it as it is.
#pragma once

#include "gruppenserver.h"
#include "os/system.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace varlo::seiten {

// A server that listens; destroying it stops it and waits for its threads.
class Serverkern {
  public:
    virtual ~Serverkern() = default;
    virtual int port() const = 0;
    virtual std::uint64_t antworten() const = 0;
    virtual std::uint64_t gesendet() const = 0;
    virtual int stroeme() const = 0;
    // A new snapshot was published: the open streams are given it.
    virtual void Geaendert() = 0;
};

// What a server is started with: where it listens, its limits, and the pages
// it answers with (read on its threads, published by the window thread).
struct Kernauftrag {
    std::string adresse;
    int port = 0;
    Gruppenserver::Grenzen grenzen;
    const std::atomic<std::shared_ptr<const Schnappschuss>>* stand = nullptr;
};

// The module's entry: a listening server, or null with a German text in
// `fehler`.
using Kernstarter = Serverkern* (*)(const Kernauftrag& auftrag, std::string& fehler);
inline constexpr const char* Kerneinstieg = "varlo_serverkern_starten";
inline constexpr const char* Kernmodul = "libvarlo_gruppenserver.so";

} // namespace varlo::seiten

// Defined by the module and by the objects the tests link; weak here, so
// that a program without them (the program itself) loads the module.
extern "C" VARLO_SCHWACH varlo::seiten::Serverkern*
varlo_serverkern_starten(const varlo::seiten::Kernauftrag& auftrag, std::string& fehler);

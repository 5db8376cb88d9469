// The server of the group pages: read-only pages on the room's network, on
// a thread of its own. It reads only the latest snapshot the window thread
// published and pushes it to the pages' open streams; nothing a request
// carries reaches the game.
#pragma once

#include "seite.h"
#include "zugang.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varlo::seiten {

// What the server answers, made on the window thread and never changed after.
struct Schnappschuss {
    struct Seiteninhalt {
        std::string html, json;
    };
    std::uint64_t version = 0;
    Zugangscodes codes;
    std::vector<Seiteninhalt> gruppen; // group g at g - 1: the groups the game has
    bool oeffentlich = false;          // the public page is served
    Seiteninhalt publikum;
    // Codes replaced while the program runs: their pages are told so and end.
    std::vector<std::string> erneuert;
    // The table's game for a tournament's host (pages/turnier.h), answered
    // at TurnierPfad(codes.turnier); empty: not offered.
    std::string turnierspiel;
};

// Every page of the game with the leader's choices.
std::shared_ptr<const Schnappschuss> SchnappschussMachen(const Spiel& s, const Angaben& a,
                                                         const Zugangscodes& codes,
                                                         bool oeffentlich, std::uint64_t version,
                                                         std::vector<std::string> erneuert = {},
                                                         std::string turnierspiel = {});

class Serverkern;

class Gruppenserver {
  public:
    struct Grenzen {
        int verbindungen = 512;             // open at once; more wait in the queue
        int jeAdresse = 8;                  // open at once from one address; one more is closed
        int warteschlange = 512;            // connections the system holds before they are taken
        int fehlversuche = 20;              // wrong codes from one address a minute, then 429
        std::chrono::seconds ruhezeit{5};   // a connection silent this long is closed
        std::chrono::seconds kommentar{15}; // a stream's sign of life
        std::size_t kopfgroesse = 8192;     // request line and headers together
        std::size_t speicher = 32768;       // the memory of one connection
    };

    Gruppenserver();
    explicit Gruppenserver(Grenzen grenzen);
    // Stops the server and waits for its threads.
    ~Gruppenserver();
    Gruppenserver(const Gruppenserver&) = delete;
    Gruppenserver& operator=(const Gruppenserver&) = delete;

    // Listens at `adresse` ("0.0.0.0" for every address of the computer,
    // "127.0.0.1" for this computer only) and `port` (0: any free port). False,
    // with a German text in `fehler`, when the port cannot be had.
    bool Starten(const std::string& adresse, int port, std::string& fehler);
    void Beenden();
    bool laeuft() const;
    int port() const;

    // From the window thread: the pages from now on.
    void Veroeffentlichen(std::shared_ptr<const Schnappschuss> stand);
    std::shared_ptr<const Schnappschuss> stand() const { return stand_.load(); }

    // Answers given so far, and figures pushed to the streams (for the
    // leader's window, the tests and the benches).
    std::uint64_t antworten() const;
    std::uint64_t gesendet() const;
    // Streams open now.
    int stroeme() const;

  private:
    Grenzen grenzen_;
    std::atomic<std::shared_ptr<const Schnappschuss>> stand_;
    std::unique_ptr<Serverkern> intern_;
};

// The address of a page: "http://<host>:<port>/<code>/".
std::string Seitenadresse(const std::string& host, int port, const std::string& code);

} // namespace varlo::seiten

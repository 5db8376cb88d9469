/*
 * Renders a game into a finished snapshot of HTML and JSON and controls the server core that hands
 * it out. SchnappschussMachen builds the snapshot whole, Veroeffentlichen swaps it into the atomic
 * pointer stand_ and then tells a running core. The core gets the address of that pointer when it
 * starts, so a snapshot published earlier is already in place. Whether a server runs is told by
 * intern_ alone.
 */
#include "gruppenserver.h"

#include "serverkern.h"

#include "persistence/modul.h"

#include <mutex>

namespace varlo::seiten {

namespace {

// The server's entry: linked in, or from its module, loaded once and kept.
Kernstarter Starter(std::string& fehler) {
    if (const auto e = VARLO_EINGEBUNDEN(varlo_serverkern_starten)) return e;
    static std::once_flag einmal;
    static Kernstarter starter = nullptr;
    static std::string grund;
    // A load that returns null is not tried again: grund keeps its reason, and every later start
    // reports the same one.
    std::call_once(einmal, [] {
        starter = reinterpret_cast<Kernstarter>(ModulEinstieg(Kernmodul, Kerneinstieg, grund));
    });
    if (!starter) fehler = "Die Gruppenseiten können nicht gestartet werden: " + grund + ".";
    return starter;
}

} // namespace

std::shared_ptr<const Schnappschuss> SchnappschussMachen(const Spiel& s, const Angaben& a,
                                                         const Zugangscodes& codes,
                                                         bool oeffentlich, std::uint64_t version,
                                                         std::vector<std::string> erneuert,
                                                         std::string turnierspiel) {
    auto st = std::make_shared<Schnappschuss>();
    st->version = version;
    st->codes = codes;
    for (int g = 1; g <= std::min<int>(s.AnzGruppen, MaxGruppen); ++g) {
        const Seite seite = Gruppenseite(s, g, a);
        st->gruppen.push_back({SeiteHtml(seite), SeiteJson(seite)});
    }
    st->oeffentlich = oeffentlich;
    if (oeffentlich) {
        const Seite seite = OeffentlicheSeite(s, a);
        st->publikum = {SeiteHtml(seite), SeiteJson(seite)};
    }
    st->erneuert = std::move(erneuert);
    st->turnierspiel = std::move(turnierspiel);
    return st;
}

std::string Seitenadresse(const std::string& host, int port, const std::string& code) {
    return "http://" + host + ":" + std::to_string(port) + "/" + code + "/";
}

Gruppenserver::Gruppenserver() : Gruppenserver(Grenzen{}) {}

Gruppenserver::Gruppenserver(Grenzen grenzen) : grenzen_(grenzen) {}

Gruppenserver::~Gruppenserver() {
    Beenden();
}

bool Gruppenserver::laeuft() const {
    return intern_ != nullptr;
}

int Gruppenserver::port() const {
    return intern_ ? intern_->port() : 0;
}

std::uint64_t Gruppenserver::antworten() const {
    return intern_ ? intern_->antworten() : 0;
}

std::uint64_t Gruppenserver::gesendet() const {
    return intern_ ? intern_->gesendet() : 0;
}

int Gruppenserver::stroeme() const {
    return intern_ ? intern_->stroeme() : 0;
}

void Gruppenserver::Veroeffentlichen(std::shared_ptr<const Schnappschuss> stand) {
    // Stored before the core is told, since a core reading at the notice would otherwise find the
    // old snapshot.
    stand_.store(std::move(stand));
    if (intern_) intern_->Geaendert();
}

bool Gruppenserver::Starten(const std::string& adresse, int port, std::string& fehler) {
    // The running server ends first, so a failed start leaves none running.
    Beenden();
    const Kernstarter starten = Starter(fehler);
    if (!starten) return false;
    // The core borrows stand_ by address; Beenden in the destructor ends the core while stand_
    // still exists.
    intern_.reset(starten(Kernauftrag{adresse, port, grenzen_, &stand_}, fehler));
    return intern_ != nullptr;
}

void Gruppenserver::Beenden() {
    intern_.reset();
}

} // namespace varlo::seiten

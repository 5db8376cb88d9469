#include "serverkern.h"

#include "turnier.h"

#include <microhttpd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#if __has_include(<netdb.h>)
#include <netdb.h>
#endif

namespace varlo::seiten {

namespace {

using Uhr = std::chrono::steady_clock;

const char* const Html = "text/html; charset=utf-8";
const char* const Zugangskopf = "X-Varlo-Zugang";

// The paths below a code.
const char* const Datenpfad = "/daten.json";
const char* const Strompfad = "/ereignisse";
const char* const Turnierdatei = "/spiel.GVN"; // the table's game, below the tournament's code

// Wrong codes asked per address in the last minute.
class Fehlversuche {
  public:
    explicit Fehlversuche(int grenze) : grenze_(static_cast<std::size_t>(grenze)) {}

    bool gesperrt(const std::string& adresse) {
        std::unique_lock lock(mutex_);
        auto it = liste_.find(adresse);
        if (it == liste_.end()) return false;
        Aufraeumen(it->second);
        return it->second.size() >= grenze_;
    }

    void Zaehlen(const std::string& adresse) {
        std::unique_lock lock(mutex_);
        // Bounded: a flood of addresses forgets the oldest entries, not the memory.
        if (liste_.size() > 4096) liste_.clear();
        auto& zeiten = liste_[adresse];
        Aufraeumen(zeiten);
        if (zeiten.size() < grenze_) zeiten.push_back(Uhr::now());
    }

  private:
    static void Aufraeumen(std::deque<Uhr::time_point>& zeiten) {
        const auto grenze = Uhr::now() - std::chrono::minutes(1);
        while (!zeiten.empty() && zeiten.front() < grenze)
            zeiten.pop_front();
    }
    const std::size_t grenze_;
    std::mutex mutex_;
    std::map<std::string, std::deque<Uhr::time_point>> liste_;
};

// Shaped like a code: 22 characters of base64url. Only such a path that
// matches no code counts as a guess; any other unknown path cannot be one.
bool Codeform(const std::string& s) {
    if (s.size() != 22) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_'))
            return false;
    return true;
}

// Which page a code opens in a snapshot: 0 the public page, g a group's,
// -1 none. Every code is compared, whichever matches.
int SeiteZumCode(const Schnappschuss& st, const std::string& code) {
    int seite = -1;
    for (std::size_t i = 0; i < st.codes.gruppe.size(); ++i) {
        if (!CodeGleich(code, st.codes.gruppe[i])) continue;
        if (i == 0 && st.oeffentlich) seite = 0;
        if (i >= 1 && i <= st.gruppen.size()) seite = static_cast<int>(i);
    }
    return seite;
}

// The tournament's code, offered while the snapshot holds the table's game.
bool Turniercode(const Schnappschuss& st, const std::string& code) {
    return !st.codes.turnier.empty() && !st.turnierspiel.empty() &&
           CodeGleich(code, st.codes.turnier);
}

bool Erneuert(const Schnappschuss& st, const std::string& code) {
    bool ja = false;
    for (const std::string& alt : st.erneuert)
        ja = CodeGleich(code, alt) || ja;
    return ja;
}

const Schnappschuss::Seiteninhalt& Inhalt(const Schnappschuss& st, int seite) {
    return seite == 0 ? st.publikum : st.gruppen[static_cast<std::size_t>(seite - 1)];
}

class Kern;

// One page's open stream of events. Its figures are written when they
// differ from the last ones sent; with nothing to write, the connection
// rests (suspended: no thread, no timeout) until the next snapshot or sign
// of life wakes it.
struct Strom {
    Kern* kern = nullptr;
    MHD_Connection* verbindung = nullptr;
    std::string code;
    std::string zuletzt; // the figures sent last
    std::string puffer;  // what is being written
    std::size_t geschrieben = 0;
    bool daten = false;     // the buffer holds figures (not a sign of life)
    bool kommentar = false; // a sign of life is due
    bool ruht = false;      // suspended by the reader
};

class Kern final : public Serverkern {
  public:
    explicit Kern(const Kernauftrag& auftrag)
        : stand_(*auftrag.stand), grenzen_(auftrag.grenzen), fehler_(auftrag.grenzen.fehlversuche) {
    }

    ~Kern() override {
        {
            std::unique_lock lock(mutex_);
            ende_ = true;
            // The library stops only with no connection suspended.
            Wecken(false);
        }
        takt_.notify_all();
        if (taktgeber_.joinable()) taktgeber_.join();
        if (daemon_) MHD_stop_daemon(daemon_);
    }

    int port() const override { return port_; }
    std::uint64_t antworten() const override { return antworten_.load(); }
    std::uint64_t gesendet() const override { return gesendet_.load(); }
    int stroeme() const override {
        std::unique_lock lock(mutex_);
        return static_cast<int>(stroeme_.size());
    }
    void Geaendert() override {
        {
            std::unique_lock lock(mutex_);
            geaendert_ = true;
        }
        takt_.notify_all();
    }

    bool Starten(const std::string& adresse, int port, std::string& fehler);

  private:
    static MHD_Result Anfrage(void* cls, MHD_Connection* v, const char* url, const char* methode,
                              const char* version, const char* rumpf, size_t* rumpfgroesse,
                              void** zustand);
    static ssize_t StromLesen(void* cls, uint64_t pos, char* puffer, size_t max);
    static void StromEnde(void* cls);

    // The answer to a request refused on its heads alone; none for one to answer.
    std::optional<MHD_Result> Pruefen(MHD_Connection* v, const std::string& url,
                                      const std::string& methode, const std::string& version);
    MHD_Result Beantworten(MHD_Connection* v, const std::string& url, const std::string& methode);
    MHD_Result Senden(MHD_Connection* v, unsigned status, const std::string& text, const char* art,
                      bool schliessen = false,
                      std::initializer_list<std::pair<const char*, const char*>> koepfe = {});
    MHD_Result StromOeffnen(MHD_Connection* v, const std::string& code);
    void Takten();
    // Under the mutex: every resting stream goes on (with a sign of life due).
    void Wecken(bool kommentar);

    const std::atomic<std::shared_ptr<const Schnappschuss>>& stand_;
    const Gruppenserver::Grenzen grenzen_;
    Fehlversuche fehler_;
    MHD_Daemon* daemon_ = nullptr;
    int port_ = 0;
    std::atomic<std::uint64_t> antworten_{0}, gesendet_{0};

    mutable std::mutex mutex_;
    std::condition_variable takt_; // the sign-of-life thread's own
    std::set<Strom*> stroeme_;
    bool geaendert_ = false, ende_ = false;
    std::thread taktgeber_;
};

void Koepfe(MHD_Response* r) {
    MHD_add_response_header(
        r, "Content-Security-Policy",
        "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
        "img-src 'self' data:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(r, "Referrer-Policy", "no-referrer");
    MHD_add_response_header(r, "Cache-Control", "no-store");
    MHD_add_response_header(r, "X-Frame-Options", "DENY");
}

// The peer's address as text, without its port.
std::string Adresse(MHD_Connection* v) {
    const MHD_ConnectionInfo* i = MHD_get_connection_info(v, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[64] = "";
    if (!i || !i->client_addr) return {};
    const socklen_t laenge =
        i->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    if (getnameinfo(i->client_addr, laenge, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return text;
}

MHD_Result Groesse(void* cls, MHD_ValueKind, const char* name, const char* wert) {
    *static_cast<std::size_t*>(cls) += std::char_traits<char>::length(name) +
                                       (wert ? std::char_traits<char>::length(wert) : 0) + 4;
    return MHD_YES;
}

MHD_Result Kern::Senden(MHD_Connection* v, unsigned status, const std::string& text,
                        const char* art, bool schliessen,
                        std::initializer_list<std::pair<const char*, const char*>> koepfe) {
    MHD_Response* r = MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()),
                                                      MHD_RESPMEM_MUST_COPY);
    if (!r) return MHD_NO;
    Koepfe(r);
    if (art) MHD_add_response_header(r, "Content-Type", art);
    for (const auto& [name, wert] : koepfe)
        MHD_add_response_header(r, name, wert);
    if (schliessen) MHD_add_response_header(r, "Connection", "close");
    const MHD_Result ok = MHD_queue_response(v, status, r);
    MHD_destroy_response(r);
    ++antworten_;
    return ok;
}

MHD_Result Kern::Anfrage(void* cls, MHD_Connection* v, const char* url, const char* methode,
                         const char* version, const char*, size_t* rumpfgroesse, void** zustand) {
    Kern& k = *static_cast<Kern*>(cls);
    const std::string m = methode ? methode : "";
    // First call, with the heads: what is refused is answered at once and
    // the connection closed, a body never read. What is asked is answered
    // at the second call, once the request is whole, so that the connection
    // goes on with the next.
    static char erledigt;
    if (*zustand == &erledigt) {
        *rumpfgroesse = 0;
        return MHD_YES;
    }
    if (!*zustand) {
        const std::optional<MHD_Result> abgelehnt =
            k.Pruefen(v, url ? url : "", m, version ? version : "");
        *zustand = abgelehnt ? &erledigt : cls;
        return abgelehnt.value_or(MHD_YES);
    }
    if (*rumpfgroesse != 0) return MHD_NO; // a body after all: closed
    *zustand = &erledigt;
    return k.Beantworten(v, url ? url : "", m);
}

std::optional<MHD_Result> Kern::Pruefen(MHD_Connection* v, const std::string& url,
                                        const std::string& methode, const std::string& version) {
    if (methode != "GET" && methode != "HEAD")
        return Senden(v, MHD_HTTP_METHOD_NOT_ALLOWED, "405", "text/plain", true,
                      {{"Allow", "GET, HEAD"}});
    std::size_t kopf = methode.size() + url.size() + version.size() + 4;
    MHD_get_connection_values(v, MHD_HEADER_KIND, Groesse, &kopf);
    MHD_get_connection_values(v, MHD_GET_ARGUMENT_KIND, Groesse, &kopf);
    if (kopf > grenzen_.kopfgroesse)
        return Senden(v, MHD_HTTP_REQUEST_HEADER_FIELDS_TOO_LARGE, "431", "text/plain", true);
    const char* laenge = MHD_lookup_connection_value(v, MHD_HEADER_KIND, "Content-Length");
    if (MHD_lookup_connection_value(v, MHD_HEADER_KIND, "Transfer-Encoding") ||
        (laenge && std::string(laenge) != "0"))
        return Senden(v, MHD_HTTP_CONTENT_TOO_LARGE, "413", "text/plain", true);
    if (fehler_.gesperrt(Adresse(v)))
        return Senden(v, MHD_HTTP_TOO_MANY_REQUESTS, "429", "text/plain", true,
                      {{"Retry-After", "60"}});
    return std::nullopt;
}

MHD_Result Kern::Beantworten(MHD_Connection* v, const std::string& url,
                             const std::string& methode) {
    const bool anhang = MHD_get_connection_values(v, MHD_GET_ARGUMENT_KIND, nullptr, nullptr) > 0;
    if (!anhang && url == Stilpfad)
        return Senden(v, MHD_HTTP_OK, Stil(), "text/css; charset=utf-8");
    if (!anhang && url == Skriptpfad)
        return Senden(v, MHD_HTTP_OK, Skript(), "text/javascript; charset=utf-8");
    // Every browser asks for it; no guess.
    if (url == "/favicon.ico") return Senden(v, MHD_HTTP_NO_CONTENT, "", nullptr);

    // "/<code>/", "/<code>", "/<code>/daten.json" or "/<code>/ereignisse";
    // no query, nothing else.
    const std::shared_ptr<const Schnappschuss> st = stand_.load();
    const std::size_t ende = url.find('/', 1);
    const std::string code =
        url.size() > 1 && url[0] == '/' ? url.substr(1, ende - 1) : std::string();
    const std::string rest = ende == std::string::npos ? std::string() : url.substr(ende);
    const bool json = rest == Datenpfad, strom = rest == Strompfad, spiel = rest == Turnierdatei;
    const bool weg = !anhang && (rest.empty() || rest == "/" || json || strom);
    // The tournament's code opens the table's game and nothing else; a
    // group's code never opens it.
    const bool turnier = st && Turniercode(*st, code);
    if (turnier && spiel && !anhang)
        return Senden(v, MHD_HTTP_OK, st->turnierspiel, TurnierspielTyp);
    const int treffer = st ? SeiteZumCode(*st, code) : -1;
    const int seite = weg ? treffer : -1;
    if (seite < 0) {
        // A renewed code is told so, with its own status and mark: its page
        // (or the host's fetch) ends.
        if (st && (weg || (spiel && !anhang)) && Erneuert(*st, code))
            return Senden(v, MHD_HTTP_GONE, UngueltigHtml(), Html, false,
                          {{Zugangskopf, "erneuert"}});
        if (treffer < 0 && !turnier && Codeform(code)) fehler_.Zaehlen(Adresse(v));
        return Senden(v, MHD_HTTP_NOT_FOUND, UngueltigHtml(), Html);
    }
    if (strom) {
        if (methode == "HEAD") return Senden(v, MHD_HTTP_OK, "", "text/event-stream");
        return StromOeffnen(v, code);
    }
    const Schnappschuss::Seiteninhalt& inhalt = Inhalt(*st, seite);
    return json ? Senden(v, MHD_HTTP_OK, inhalt.json, "application/json")
                : Senden(v, MHD_HTTP_OK, inhalt.html, Html);
}

MHD_Result Kern::StromOeffnen(MHD_Connection* v, const std::string& code) {
    auto* s = new Strom{this, v, code, {}, {}, 0, false, false, false};
    MHD_Response* r = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, &Kern::StromLesen,
                                                        s, &Kern::StromEnde);
    if (!r) {
        delete s;
        return MHD_NO;
    }
    {
        std::unique_lock lock(mutex_);
        stroeme_.insert(s);
    }
    Koepfe(r);
    MHD_add_response_header(r, "Content-Type", "text/event-stream; charset=utf-8");
    const MHD_Result ok = MHD_queue_response(v, MHD_HTTP_OK, r);
    MHD_destroy_response(r); // the stream ends with the connection: StromEnde
    ++antworten_;
    return ok;
}

ssize_t Kern::StromLesen(void* cls, uint64_t, char* puffer, size_t max) {
    Strom& s = *static_cast<Strom*>(cls);
    Kern& k = *s.kern;
    std::unique_lock lock(k.mutex_);
    if (s.geschrieben == s.puffer.size()) {
        s.puffer.clear();
        s.geschrieben = 0;
        s.daten = false;
        if (k.ende_) return MHD_CONTENT_READER_END_OF_STREAM;
        const std::shared_ptr<const Schnappschuss> st = k.stand_.load();
        const int seite = st ? SeiteZumCode(*st, s.code) : -1;
        // A code no longer valid ends the stream; the page asks again and
        // hears why.
        if (seite < 0) return MHD_CONTENT_READER_END_OF_STREAM;
        const std::string& json = Inhalt(*st, seite).json;
        if (json != s.zuletzt) {
            s.puffer = (s.zuletzt.empty() ? "retry: 2000\ndata: " : "data: ") + json + "\n\n";
            s.zuletzt = json;
            s.daten = true;
        } else if (s.kommentar) {
            s.puffer = ":\n\n";
        } else {
            s.ruht = true;
            MHD_suspend_connection(s.verbindung);
            return 0;
        }
        s.kommentar = false;
    }
    const std::size_t n = std::min(max, s.puffer.size() - s.geschrieben);
    s.puffer.copy(puffer, n, s.geschrieben);
    s.geschrieben += n;
    // Counted before the last bytes leave: whoever reads them sees the count.
    if (s.daten && s.geschrieben == s.puffer.size()) ++k.gesendet_;
    return static_cast<ssize_t>(n);
}

void Kern::StromEnde(void* cls) {
    auto* s = static_cast<Strom*>(cls);
    {
        std::unique_lock lock(s->kern->mutex_);
        s->kern->stroeme_.erase(s);
    }
    delete s;
}

void Kern::Wecken(bool kommentar) {
    for (Strom* s : stroeme_) {
        s->kommentar = s->kommentar || kommentar;
        if (!s->ruht) continue;
        s->ruht = false;
        MHD_resume_connection(s->verbindung);
    }
}

void Kern::Takten() {
    std::unique_lock lock(mutex_);
    auto naechster = Uhr::now() + grenzen_.kommentar;
    while (!ende_) {
        takt_.wait_until(lock, naechster, [this] { return ende_ || geaendert_; });
        if (ende_) break;
        const bool kommentar = Uhr::now() >= naechster;
        if (kommentar) naechster = Uhr::now() + grenzen_.kommentar;
        geaendert_ = false;
        Wecken(kommentar);
    }
}

bool Kern::Starten(const std::string& adresse, int port, std::string& fehler) {
    const std::string grund = "Die Gruppenseiten können nicht an " + adresse + ":" +
                              std::to_string(port) + " gestartet werden";
    addrinfo hinweis{};
    hinweis.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    hinweis.ai_socktype = SOCK_STREAM;
    addrinfo* ort = nullptr;
    if (getaddrinfo(adresse.c_str(), std::to_string(port).c_str(), &hinweis, &ort) != 0 || !ort) {
        fehler = grund + " (keine gültige Adresse).";
        return false;
    }
    // The thread of the signs of life first, then the library's: a system
    // that gives no further thread is told so, and no port stays taken.
    try {
        taktgeber_ = std::thread([this] { Takten(); });
    } catch (const std::system_error&) {
        freeaddrinfo(ort);
        fehler = "Die Gruppenseiten können nicht gestartet werden: das System gibt dem "
                 "Programm keinen weiteren Thread.";
        return false;
    }
    const auto u = [](auto x) { return static_cast<unsigned>(x); };
    unsigned flaggen = MHD_USE_AUTO_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME;
    if (ort->ai_family == AF_INET6) flaggen |= MHD_USE_IPv6;
    daemon_ = MHD_start_daemon(
        flaggen, static_cast<uint16_t>(port), nullptr, nullptr, &Kern::Anfrage, this,
        MHD_OPTION_SOCK_ADDR, ort->ai_addr, MHD_OPTION_CONNECTION_LIMIT, u(grenzen_.verbindungen),
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, u(grenzen_.jeAdresse), MHD_OPTION_CONNECTION_TIMEOUT,
        u(grenzen_.ruhezeit.count()), MHD_OPTION_LISTEN_BACKLOG_SIZE, u(grenzen_.warteschlange),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, grenzen_.speicher, MHD_OPTION_END);
    freeaddrinfo(ort);
    if (!daemon_) {
        fehler = grund + " (Adresse oder Port belegt oder nicht vorhanden).";
        return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
    return true;
}

Serverkern* KernStarten(const Kernauftrag& auftrag, std::string& fehler) {
    auto kern = std::make_unique<Kern>(auftrag);
    if (!kern->Starten(auftrag.adresse, auftrag.port, fehler)) return nullptr;
    return kern.release();
}

} // namespace

} // namespace varlo::seiten

extern "C" VARLO_KERNEINSTIEG varlo::seiten::Serverkern*
varlo_serverkern_starten(const varlo::seiten::Kernauftrag& auftrag, std::string& fehler) {
    return varlo::seiten::KernStarten(auftrag, fehler);
}

#include "serverkern.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <condition_variable>
#include <deque>
#include <dirent.h>
#include <future>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace varlo::seiten {

namespace {

using Uhr = std::chrono::steady_clock;

// The socket object behind a descriptor ("socket:[1234]"), 0 for anything else.
unsigned long Sockelnummer(int fd) {
    char pfad[64], ziel[64];
    std::snprintf(pfad, sizeof pfad, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(pfad, ziel, sizeof ziel - 1);
    if (n <= 8) return 0;
    ziel[n] = '\0';
    unsigned long nummer = 0;
    return std::sscanf(ziel, "socket:[%lu]", &nummer) == 1 ? nummer : 0;
}

int LokalerPort(int fd) {
    sockaddr_storage a{};
    socklen_t l = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) != 0) return -1;
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    return -1;
}

bool Verbunden(int fd) {
    sockaddr_storage a{};
    socklen_t l = sizeof a;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &l) == 0;
}

// The connections of the server: a fixed number of threads, each serving one
// connection. The library hands over a connection only as a job to run, so
// the socket it carries is found among the process's descriptors (the one
// accepted at the server's port that no job holds yet); with it a watchdog
// closes a connection that lives longer than the time allowed, however
// slowly it trickles, and a connection beyond the limit is refused at once.
class Verbindungen : public httplib::TaskQueue {
  public:
    // Throws std::system_error when the system gives no further thread, with
    // every thread it had started ended again.
    Verbindungen(int anzahl, Uhr::duration frist) : frist_(frist) {
        grenze_ = static_cast<std::size_t>(anzahl);
        try {
            for (int i = 0; i < anzahl; ++i)
                arbeiter_.emplace_back([this] { Arbeiten(); });
            waechter_ = std::thread([this] { Wachen(); });
        } catch (const std::system_error&) {
            shutdown();
            throw;
        }
    }

    // The server's port, once it is bound; before the first connection.
    void setPort(int port) { port_ = port; }

    void enqueue(std::function<void()> fn) override {
        const auto [fd, nummer] = NeueVerbindung();
        {
            std::unique_lock lock(mutex_);
            if (offen_.size() < grenze_) {
                offen_[nummer ? nummer : ++ohneNummer_] = {fd, Uhr::now(), false};
                auftraege_.push_back({std::move(fn), nummer ? nummer : ohneNummer_});
                cond_.notify_one();
                return;
            }
        }
        // Over the limit: answered and closed here, without taking a thread.
        if (fd >= 0) {
            static constexpr char voll[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: "
                                           "0\r\nConnection: close\r\nRetry-After: 2\r\n\r\n";
            (void)::send(fd, voll, sizeof voll - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_RDWR);
        }
        fn();
    }

    void shutdown() override {
        {
            std::unique_lock lock(mutex_);
            ende_ = true;
        }
        cond_.notify_all();
        for (std::thread& t : arbeiter_)
            t.join();
        if (waechter_.joinable()) waechter_.join();
    }

  private:
    struct Offen {
        int fd = -1;
        Uhr::time_point seit;
        bool getrennt = false;
    };
    struct Auftrag {
        std::function<void()> fn;
        unsigned long nummer = 0;
    };

    std::pair<int, unsigned long> NeueVerbindung() {
        std::pair<int, unsigned long> neu{-1, 0};
        DIR* d = ::opendir("/proc/self/fd");
        if (!d) return neu;
        std::unique_lock lock(mutex_);
        while (const dirent* e = ::readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (e->d_name[0] < '0' || e->d_name[0] > '9' || fd == ::dirfd(d)) continue;
            const unsigned long n = Sockelnummer(fd);
            if (n == 0 || n <= neu.second || offen_.count(n)) continue;
            if (LokalerPort(fd) == port_ && Verbunden(fd)) neu = {fd, n};
        }
        ::closedir(d);
        return neu;
    }

    void Arbeiten() {
        for (;;) {
            Auftrag a;
            {
                std::unique_lock lock(mutex_);
                cond_.wait(lock, [this] { return ende_ || !auftraege_.empty(); });
                if (auftraege_.empty()) return;
                a = std::move(auftraege_.front());
                auftraege_.pop_front();
            }
            a.fn();
            std::unique_lock lock(mutex_);
            offen_.erase(a.nummer);
        }
    }

    void Wachen() {
        std::unique_lock lock(mutex_);
        while (!ende_) {
            cond_.wait_for(lock, std::chrono::milliseconds(100));
            const auto jetzt = Uhr::now();
            for (auto& [nummer, o] : offen_)
                // The descriptor still names the same socket: the job has not
                // closed it yet (and no other connection took its number).
                if (!o.getrennt && o.fd >= 0 && jetzt - o.seit > frist_ &&
                    Sockelnummer(o.fd) == nummer) {
                    ::shutdown(o.fd, SHUT_RDWR);
                    o.getrennt = true;
                }
        }
    }

    const Uhr::duration frist_;
    int port_ = 0;
    std::size_t grenze_ = 0;
    std::mutex mutex_;
    std::condition_variable cond_;
    std::deque<Auftrag> auftraege_;
    std::map<unsigned long, Offen> offen_;
    unsigned long ohneNummer_ = 0; // keys of connections whose socket was not found
    bool ende_ = false;
    std::vector<std::thread> arbeiter_;
    std::thread waechter_;
};

// Unknown addresses asked per peer in the last minute.
class Fehlversuche {
  public:
    explicit Fehlversuche(int grenze) : grenze_(static_cast<std::size_t>(grenze)) {}

    bool gesperrt(const std::string& peer) {
        std::unique_lock lock(mutex_);
        auto it = liste_.find(peer);
        if (it == liste_.end()) return false;
        Aufraeumen(it->second);
        return it->second.size() >= grenze_;
    }

    void Zaehlen(const std::string& peer) {
        std::unique_lock lock(mutex_);
        // Bounded: a flood of peers forgets the oldest entries, not the memory.
        if (liste_.size() > 4096) liste_.clear();
        auto& zeiten = liste_[peer];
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

const char* const Html = "text/html; charset=utf-8";

class Kern final : public Serverkern {
  public:
    explicit Kern(int fehlversuche) : fehler(fehlversuche) {}
    ~Kern() override {
        server.stop();
        if (lauscher.joinable()) lauscher.join();
    }
    int port() const override { return port_; }
    std::uint64_t antworten() const override { return antworten_.load(); }

    httplib::Server server;
    std::thread lauscher;
    Fehlversuche fehler;
    std::atomic<std::uint64_t> antworten_{0};
    int port_ = 0;
};

Serverkern* KernStarten(const Kernauftrag& auftrag, std::string& fehler) {
    const std::string& adresse = auftrag.adresse;
    const int port = auftrag.port;
    const Gruppenserver::Grenzen& grenzen = auftrag.grenzen;
    const std::atomic<std::shared_ptr<const Schnappschuss>>& stand = *auftrag.stand;
    auto in = std::make_unique<Kern>(grenzen.fehlversuche);
    httplib::Server& sv = in->server;
    const auto lesen = grenzen.lesezeit.count();
    sv.set_read_timeout(lesen, 0);
    sv.set_write_timeout(lesen, 0);
    sv.set_keep_alive_timeout(2);
    sv.set_keep_alive_max_count(5);
    sv.set_payload_max_length(0);
    sv.set_default_headers({
        {"Content-Security-Policy",
         "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
         "img-src 'self' data:; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
        {"X-Frame-Options", "DENY"},
    });

    Kern* ip = in.get();
    const Gruppenserver::Grenzen g = grenzen;
    // Every request is answered here, before the library's own routes: there
    // are none, so nothing it would do on its own (files, bodies) is reached.
    sv.set_pre_routing_handler([&stand, ip, g](const httplib::Request& req, httplib::Response& res) {
        ++ip->antworten_;
        auto schliessen = [&](int status) {
            res.status = status;
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        };
        if (req.method != "GET" && req.method != "HEAD") {
            res.set_header("Allow", "GET, HEAD");
            return schliessen(405);
        }
        std::size_t kopf = req.target.size() + req.method.size() + 12;
        for (const auto& [name, wert] : req.headers)
            kopf += name.size() + wert.size() + 4;
        if (kopf > g.kopfgroesse) return schliessen(431);
        if (req.has_header("Transfer-Encoding") ||
            (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0"))
            return schliessen(413);
        if (ip->fehler.gesperrt(req.remote_addr)) {
            res.set_header("Retry-After", "60");
            return schliessen(429);
        }
        if (req.target == Stilpfad) {
            res.set_content(Stil(), "text/css; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.target == Skriptpfad) {
            res.set_content(Skript(), "text/javascript; charset=utf-8");
            return httplib::Server::HandlerResponse::Handled;
        }
        // "/<code>/", "/<code>" or "/<code>/daten.json"; no query, nothing else.
        const std::shared_ptr<const Schnappschuss> st = stand.load();
        const std::string& t = req.target;
        const std::size_t ende = t.find('/', 1);
        const std::string code = t.size() > 1 && t[0] == '/' ? t.substr(1, ende - 1) : std::string();
        const std::string rest = ende == std::string::npos ? std::string() : t.substr(ende);
        const bool json = rest == "/daten.json";
        const Schnappschuss::Seiteninhalt* seite = nullptr;
        if (st && (rest.empty() || rest == "/" || json)) {
            // Every code is compared, whichever matches.
            for (std::size_t i = 0; i < st->codes.gruppe.size(); ++i) {
                const bool gleich = CodeGleich(code, st->codes.gruppe[i]);
                if (!gleich) continue;
                if (i == 0 && st->oeffentlich) seite = &st->publikum;
                if (i >= 1 && i <= st->gruppen.size()) seite = &st->gruppen[i - 1];
            }
        }
        if (!seite) {
            ip->fehler.Zaehlen(req.remote_addr);
            res.status = 404;
            res.set_content(UngueltigHtml(), Html);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (json)
            res.set_content(seite->json, "application/json");
        else
            res.set_content(seite->html, Html);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Whatever the library itself refuses (a malformed request) carries no page.
    sv.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) res.set_content(std::to_string(res.status), "text/plain");
    });

    // Every thread of the server is made before the port is taken: a system
    // that gives no further thread is told then, and no port stays taken.
    // The listening thread waits until the port is bound.
    std::unique_ptr<Verbindungen> warteschlange;
    std::promise<bool> gebunden;
    try {
        warteschlange = std::make_unique<Verbindungen>(
            grenzen.verbindungen, std::chrono::duration_cast<Uhr::duration>(grenzen.frist));
        in->lauscher = std::thread([ip, los = gebunden.get_future()]() mutable {
            if (los.get()) ip->server.listen_after_bind();
        });
    } catch (const std::system_error&) {
        if (warteschlange) warteschlange->shutdown();
        fehler = "Die Gruppenseiten können nicht gestartet werden: das System gibt dem "
                 "Programm keinen weiteren Thread.";
        return nullptr;
    }
    const bool ok = port == 0 ? (in->port_ = sv.bind_to_any_port(adresse)) > 0
                              : sv.bind_to_port(adresse, in->port_ = port);
    if (!ok) {
        gebunden.set_value(false);
        warteschlange->shutdown();
        fehler = "Die Gruppenseiten können nicht an " + adresse + ":" + std::to_string(port) +
                 " gestartet werden (Adresse oder Port belegt oder nicht vorhanden).";
        return nullptr;
    }
    warteschlange->setPort(in->port_);
    // The library takes the queue when it starts listening, and deletes it.
    sv.new_task_queue = [w = warteschlange.release()] { return w; };
    gebunden.set_value(true);
    return in.release();
}


} // namespace

} // namespace varlo::seiten

extern "C" __attribute__((visibility("default"))) varlo::seiten::Serverkern*
varlo_serverkern_starten(const varlo::seiten::Kernauftrag& auftrag, std::string& fehler) {
    return varlo::seiten::KernStarten(auftrag, fehler);
}

// The group pages under a room of phones on the loopback network, as real
// phones behave: half of them poll with keep-alive once a second, half hold
// a stream; one address holds 64 trickling connections. The phones run in a
// process of their own, so that the server's CPU is the program's alone.
// Purchases are made all the while, rounds with the pages on and off
// interleaved; first 400 quick requests in a row and 200 page loads at once.
// The board's painted purchase (bench_board) is timed alone and while the
// room is served.
//   gruppenseiten_bench [seconds, default 20] [phones, default 300]
// Targets: no 503 and every request answered, poll p99 <= 10 ms, pushed
// purchase p95 <= 300 ms, no request of the 400 over 100 ms, the 200 page
// loads within 1 s.
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace varlo;
using namespace varlo::seiten;
using Uhr = std::chrono::steady_clock;

namespace {

// Each n gets a loopback address of its own, so the server sees every simulated phone as a
// separate peer. The last octet runs from 1 to 250, then the third moves on: n = 299 in netz 10
// gives 127.10.1.50.
std::string Adresse(int n, int netz) {
    return "127." + std::to_string(netz) + "." + std::to_string(n / 250) + "." +
           std::to_string(n % 250 + 1);
}

// Binds the socket to `quelle` before connecting, which fixes the peer address the server sees.
// The caller owns the returned descriptor; on failure it is closed here and -1 comes back.
int Verbinden(int port, const std::string& quelle) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in von{}, a{};
    // The source port stays 0, so the kernel picks a free one.
    von.sin_family = a.sin_family = AF_INET;
    ::inet_pton(AF_INET, quelle.c_str(), &von.sin_addr);
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&von), sizeof von) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// 1: bytes read, 0: none within `ms`, -1: closed.
int Nachlesen(int fd, std::string& r, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A poll error counts like a timeout.
    if (::poll(&p, 1, ms) <= 0) return 0;
    char puffer[16384];
    const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
    // An orderly close (0) and a receive error (-1) both end the connection for the caller.
    if (n <= 0) return -1;
    r.append(puffer, static_cast<std::size_t>(n));
    return 1;
}

// Folds timeout and close into false, since for an awaited answer both mean that none came.
bool Lesen(int fd, std::string& r, int ms) {
    return Nachlesen(fd, r, ms) > 0;
}

// One answer from the front of `vorrat`: its status, 0 for none.
int Antwort(int fd, std::string& vorrat, int ms = 2000) {
    // Bytes beyond the first answer stay in `vorrat`, so pipelined answers come out one per call.
    // `ms` limits each wait for more bytes, not the whole answer.
    for (;;) {
        const std::size_t ende = vorrat.find("\r\n\r\n");
        if (ende != std::string::npos) {
            const std::size_t l = vorrat.find("Content-Length: ");
            // The length only counts if it stands before the end of this header; otherwise it
            // belongs to a body or to the next answer. An answer without one is taken to have no
            // body.
            const std::size_t rumpf =
                l != std::string::npos && l < ende ? std::stoul(vorrat.substr(l + 16)) : 0;
            if (vorrat.size() >= ende + 4 + rumpf) {
                // Skips the nine characters of "HTTP/1.1 " to reach the status number.
                const int status = std::atoi(vorrat.c_str() + 9);
                vorrat.erase(0, ende + 4 + rumpf);
                return status;
            }
        }
        if (!Lesen(fd, vorrat, ms)) return 0;
    }
}

double Ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Quantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// Shared by the program and the phones' process.
struct Gemeinsam {
    std::atomic<std::int64_t> kauf{0}; // steady clock of the last purchase, ns
    std::atomic<int> port{0};
    // `an` tells the phones that the server is up and may be asked; `ende` makes their loops stop
    // and the figures be written.
    std::atomic<bool> an{false}, ende{false};
};

// The steady clock is system-wide on Linux, so a time stamped by the program can be subtracted
// from one taken in the phones' process.
std::int64_t Jetzt() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now().time_since_epoch())
        .count();
}

// The phones; writes their figures to `ausgang`.
void Telefone(Gemeinsam& g, const Zugangscodes& codes, int anzahl, int ausgang) {
    // Guards the two lists of times, which all phone threads append to; the counters are atomic
    // and need no lock.
    std::mutex m;
    std::vector<double> abfragen, stoesse;
    std::atomic<long> fehlgeschlagen{0}, status503{0}, gefragt{0};
    std::vector<std::thread> t;
    for (int i = 0; i < anzahl; ++i)
        t.emplace_back([&, i] {
            const std::string quelle = Adresse(i, 10);
            const std::string weg = "/" + codes.gruppe[static_cast<std::size_t>(i % 5)];
            std::string vorrat;
            int fd = -1;
            // Spreads the first polls evenly over one second: of 300 phones, number 150 starts 500
            // ms after number 0.
            auto naechste = Uhr::now() + std::chrono::milliseconds(i * 1000 / anzahl);
            while (!g.ende) {
                if (!g.an) {
                    // While the pages are off a phone gives up its connection, and opens a new one
                    // when they are back.
                    if (fd >= 0) ::close(fd), fd = -1;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    continue;
                }
                if (fd < 0) {
                    vorrat.clear();
                    fd = Verbinden(g.port, quelle);
                    if (fd < 0) continue;
                    // Odd phones ask once per connection for the stream and then only listen; even
                    // ones send a request for each poll.
                    if (i % 2 == 1) {
                        const std::string a =
                            "GET " + weg + "/ereignisse HTTP/1.1\r\nHost: x\r\n\r\n";
                        (void)::send(fd, a.data(), a.size(), MSG_NOSIGNAL);
                    }
                }
                if (i % 2 == 1) {
                    // A stream: each event after the first is a pushed purchase.
                    const int gelesen = Nachlesen(fd, vorrat, 200);
                    if (gelesen < 0) ::close(fd), fd = -1;
                    if (gelesen <= 0) continue;
                    std::size_t e;
                    while ((e = vorrat.find("data: ")) != std::string::npos) {
                        const std::size_t schluss = vorrat.find("\n\n", e);
                        // The event has not fully arrived; it stays in `vorrat` until a later read
                        // completes it.
                        if (schluss == std::string::npos) break;
                        // "retry:" ahead of the data marks the first event of a connection, which
                        // answers the connecting and no purchase. It is erased together with that
                        // event, so later events no longer find it.
                        const bool erstes = vorrat.find("retry:") < e;
                        vorrat.erase(0, schluss + 2);
                        if (erstes) continue;
                        std::lock_guard l(m);
                        stoesse.push_back(static_cast<double>(Jetzt() - g.kauf) / 1e6);
                    }
                    continue;
                }
                std::this_thread::sleep_until(naechste);
                // Counts on from the planned time, not from the answer, so a slow answer does not
                // stretch the interval. Polls missed during a round without pages follow at once
                // when the pages return.
                naechste += std::chrono::seconds(1);
                const std::string a = "GET " + weg + "/daten.json HTTP/1.1\r\nHost: x\r\n\r\n";
                const auto beginn = Uhr::now();
                ++gefragt;
                const bool geschickt = ::send(fd, a.data(), a.size(), MSG_NOSIGNAL) > 0;
                // Status 0 stands for a failed send as well as for an answer that did not come in
                // time.
                const int status = geschickt ? Antwort(fd, vorrat) : 0;
                const double ms = Ms(Uhr::now() - beginn);
                if (status == 503) ++status503;
                if (status != 200) {
                    // The server stopped between two rounds, or a failure.
                    if (g.an) ++fehlgeschlagen;
                    ::close(fd);
                    fd = -1;
                    continue;
                }
                std::lock_guard l(m);
                // Only polls answered with 200 enter the times; the others show up in the counters
                // alone.
                abfragen.push_back(ms);
            }
            if (fd >= 0) ::close(fd);
        });
    // The hostile address: 64 connections, a byte each every 100 ms.
    t.emplace_back([&] {
        std::vector<int> fd(64, -1);
        // Sent over and over, this text never contains an empty line, so the request never becomes
        // complete and the server has to keep waiting for its end.
        const std::string anfang = "GET /" + codes.gruppe[1] + "/ HTTP/1.1\r\nX-Langsam: ";
        for (std::size_t n = 0; !g.ende; ++n) {
            for (int& x : fd) {
                if (!g.an) {
                    if (x >= 0) ::close(x), x = -1;
                    continue;
                }
                // A connection the server has dropped is opened again on the next turn, which
                // keeps the load at 64.
                if (x < 0) x = Verbinden(g.port, "127.66.0.1");
                if (x >= 0 && ::send(x, &anfang[n % anfang.size()], 1, MSG_NOSIGNAL) != 1)
                    ::close(x), x = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (int x : fd)
            if (x >= 0) ::close(x);
    });
    for (std::thread& x : t)
        x.join();
    // The order is a contract with main, which prints these by index from w[0] to w[9]. The ten
    // doubles go out in one small write, so main's single read gets them whole.
    const double w[] = {static_cast<double>(gefragt),
                        static_cast<double>(fehlgeschlagen),
                        static_cast<double>(status503),
                        Quantil(abfragen, 0.5),
                        Quantil(abfragen, 0.99),
                        Quantil(abfragen, 1.0),
                        static_cast<double>(stoesse.size()),
                        Quantil(stoesse, 0.5),
                        Quantil(stoesse, 0.95),
                        Quantil(stoesse, 0.99)};
    (void)::write(ausgang, w, sizeof w);
}

// The board's painted purchase (bench_board beside this program: the click
// through to every window painted), its median in microseconds; 0 when it
// cannot be had.
double GemalterKauf(const std::string& ordner) {
    // Expects bench_board in the same folder; if it is not there or cannot be run, the result is
    // 0.
    const std::string programm = ordner + "/bench_board";
    int rohr[2];
    if (::access(programm.c_str(), X_OK) != 0 || ::pipe(rohr) != 0) return 0;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::dup2(rohr[1], 1);
        ::close(rohr[0]);
        const int leer = ::open("/dev/null", O_WRONLY);
        ::dup2(leer, 2);
        ::execl(programm.c_str(), programm.c_str(), "--benchmark_filter=BM_KaufklickMitFenstern/1$",
                "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
                "--benchmark_format=csv", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(rohr[1]);
    // Reads until every write end of the pipe is closed. The parent's own copy must therefore be
    // closed first, or this loop would never end.
    std::string text;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        text.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    ::waitpid(kind, nullptr, 0);
    const std::size_t z = text.find("_median\",");
    if (z == std::string::npos) return 0;
    // z + 8 is the comma after the quoted name. From a row like "..._median",3,512.4 the next
    // comma found is the one after 3, and atof reads 512.4.
    const std::size_t wert = text.find(',', text.find(',', z + 8) + 1); // name, iterations, real
    return std::atof(text.c_str() + wert + 1);
}

// User and system time of all threads of this process; child processes, such as the phones, are
// not included.
double CpuSekunden() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The calling thread alone. Subtracted from the process's time, it takes out the purchases made in
// main and leaves the server's share.
double ThreadCpuSekunden() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

// Missed targets are only printed; the exit code is 1 just when the server cannot start or the
// phones deliver nothing.
int main(int argc, char** argv) {
    // A round lasts at least 2 s, so 6 s leave time to reach round 2, in which the painted
    // purchase is timed.
    const int sekunden = argc > 1 ? std::max(6, std::atoi(argv[1])) : 20;
    const int anzahl = argc > 2 ? std::clamp(std::atoi(argv[2]), 10, 480) : 300;
    Spiel s = NeuesStandardspiel();
    AllesBerechnen(s);
    // Made before the fork, so that both processes hold the same codes.
    const Zugangscodes codes = NeueZugangscodes();
    std::string ordner = argv[0];
    // Started without a slash in its name, the program looks in the current folder; "build/x"
    // gives "build".
    ordner = ordner.find('/') == std::string::npos ? "." : ordner.substr(0, ordner.rfind('/'));
    const double gemaltAus = GemalterKauf(ordner);

    // The phones' process, made before the server, so that it holds none
    // of the server's sockets; it ends with this one.
    auto* g = static_cast<Gemeinsam*>(::mmap(nullptr, sizeof(Gemeinsam), PROT_READ | PROT_WRITE,
                                             MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    // Constructed in the shared mapping before the fork, so both processes work on the same
    // atomics instead of on copies.
    new (g) Gemeinsam;
    int rohr[2];
    if (::pipe(rohr) != 0) return 1;
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(rohr[0]);
        Telefone(*g, codes, anzahl, rohr[1]);
        ::_exit(0);
    }
    ::close(rohr[1]);

    std::uint64_t version = 0;
    Gruppenserver server;
    std::string fehler;
    if (!server.Starten("127.0.0.1", 0, fehler)) return std::puts(fehler.c_str()), 1;
    // The first start lets the system choose the port; later starts ask for this one again,
    // because the phones go on using it.
    const int port = server.port();
    server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, ++version));
    g->port = port;

    // 400 quick requests in a row, each on a connection of its own.
    double laengste = 0;
    int folgeOk = 0;
    for (int i = 0; i < 400; ++i) {
        const auto a = Uhr::now();
        const int fd = Verbinden(port, "127.0.0.1");
        const std::string anfrage = "GET /" + codes.gruppe[1] +
                                    "/daten.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
        std::string vorrat;
        folgeOk += fd >= 0 && ::send(fd, anfrage.data(), anfrage.size(), MSG_NOSIGNAL) > 0 &&
                   Antwort(fd, vorrat, 5000) == 200;
        if (fd >= 0) ::close(fd);
        laengste = std::max(laengste, Ms(Uhr::now() - a));
    }
    // 200 page loads at once: page, style, script and icon on one connection each.
    const auto ladeBeginn = Uhr::now();
    // All connections are opened and all requests sent before the first answer is read, so the
    // server faces the 200 loads together.
    std::vector<int> laden;
    for (int i = 0; i < 200; ++i) {
        laden.push_back(Verbinden(port, Adresse(i, 20)));
        std::string a;
        for (const std::string& w : {"/" + codes.gruppe[1 + i % 4] + "/", std::string(Stilpfad),
                                     std::string(Skriptpfad), std::string("/favicon.ico")})
            a += "GET " + w + " HTTP/1.1\r\nHost: x\r\n\r\n";
        if (laden.back() >= 0) (void)::send(laden.back(), a.data(), a.size(), MSG_NOSIGNAL);
    }
    int geladen = 0;
    for (int fd : laden) {
        std::string vorrat;
        int ok = 0;
        for (int n = 0; n < 4 && fd >= 0; ++n)
            ok += Antwort(fd, vorrat) / 100 == 2;
        // A page load counts only if all four answers had a 2xx status; a missing answer gives 0
        // and fails it.
        geladen += ok == 4;
        if (fd >= 0) ::close(fd);
    }
    const double ladezeit = Ms(Uhr::now() - ladeBeginn);

    // The room.
    g->an = true;
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the phones connect

    std::vector<double> kaufAn, kaufAus;
    double cpuAn = 0, kaufCpuAn = 0, zeitAn = 0;
    double gemaltAn = 0;
    std::thread maler;
    const auto bis = Uhr::now() + std::chrono::seconds(sekunden);
    for (int runde = 0; Uhr::now() < bis; ++runde) {
        // The painted purchase once while the room is served.
        if (runde == 2) maler = std::thread([&] { gemaltAn = GemalterKauf(ordner); });
        // Even rounds run with the pages on, odd ones with them off, so slow drifts of the machine
        // touch both series alike.
        const bool an = runde % 2 == 0;
        if (an != server.laeuft()) {
            if (an) {
                if (!server.Starten("127.0.0.1", port, fehler)) return std::puts(fehler.c_str()), 1;
                server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, ++version));
                // Set only after the snapshot is published, so returning phones find the current
                // game.
                g->an = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(500)); // reconnected
            } else {
                g->an = false;
                // Requests under way get time to finish. One cut off later is not counted as
                // failed, because `an` is already false.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                server.Beenden();
            }
        }
        // Read after the switching, so restart and reconnecting stay out of the measured CPU time.
        const double cpu0 = CpuSekunden(), kauf0 = ThreadCpuSekunden();
        const auto t0 = Uhr::now();
        for (int i = 0; i < 20; ++i) {
            const auto a = Uhr::now();
            const int gruppe = 1 + (runde * 20 + i) % 4;
            s.Erwerb(gruppe, 5, s.AktJahr) = static_cast<int16_t>((s.Erwerb(gruppe, 5, 1) + 1) % 3);
            AllesBerechnen(s);
            if (an) {
                // Stamped before publishing, so the phones' delay includes making the snapshot.
                g->kauf = Jetzt();
                server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, ++version));
            }
            (an ? kaufAn : kaufAus).push_back(Ms(Uhr::now() - a) * 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (an) {
            cpuAn += CpuSekunden() - cpu0;
            kaufCpuAn += ThreadCpuSekunden() - kauf0;
            zeitAn += std::chrono::duration<double>(Uhr::now() - t0).count();
        }
    }
    // gemaltAn is written by this thread and may be read only after the join.
    if (maler.joinable()) maler.join();
    if (!server.laeuft()) {
        if (!server.Starten("127.0.0.1", port, fehler)) return 1;
        server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, ++version));
        g->an = true;
    }
    g->ende = true;
    double w[10] = {};
    const ssize_t n = ::read(rohr[0], w, sizeof w);
    ::waitpid(kind, nullptr, 0);
    // A short read means the phones' process ended before writing its figures.
    if (n != static_cast<ssize_t>(sizeof w)) return std::puts("Telefone ohne Ergebnis"), 1;

    // Percent of one core, scaled to 100 phones: 1.5 s of server CPU in 10 s with 300 phones is 15
    // %, hence 5 % per 100.
    const double cpuJe100 = zeitAn > 0 ? (cpuAn - kaufCpuAn) / zeitAn * 100 / anzahl * 100 : 0;
    std::printf("Folge: 400 Anfragen, %d beantwortet, längste %.1f ms (Ziel <= 100 ms: %s)\n",
                folgeOk, laengste, folgeOk == 400 && laengste <= 100 ? "erfüllt" : "verfehlt");
    std::printf("Laden: 200 Seiten zugleich, %d ganz, in %.0f ms (Ziel alle in 1 s: %s)\n", geladen,
                ladezeit, geladen == 200 && ladezeit <= 1000 ? "erfüllt" : "verfehlt");
    std::printf("Raum: %d s, %d Telefone (%d fragend, %d mit Strom) + 64 langsame Verbindungen\n",
                sekunden, anzahl, (anzahl + 1) / 2, anzahl / 2);
    std::printf("Abfragen: %.0f, fehlgeschlagen %.0f, 503: %.0f; p50 %.2f ms, p99 %.2f ms, "
                "max %.2f ms (Ziel p99 <= 10 ms, keine 503: %s)\n",
                w[0], w[1], w[2], w[3], w[4], w[5],
                w[4] <= 10 && w[1] == 0 && w[2] == 0 ? "erfüllt" : "verfehlt");
    // At least one pushed purchase is required, because the quantile of an empty list is 0 and
    // would meet the target.
    std::printf("Gestoßen: %.0f Käufe auf Telefonen; p50 %.1f ms, p95 %.1f ms, p99 %.1f ms "
                "(Ziel p95 <= 300 ms: %s)\n",
                w[6], w[7], w[8], w[9], w[8] <= 300 && w[6] > 0 ? "erfüllt" : "verfehlt");
    std::printf("CPU des Servers: %.2f %% eines Kerns je 100 Telefone\n", cpuJe100);
    std::printf("Kauf (Median, Neuberechnung und Veröffentlichen): Seiten aus %.1f us, "
                "Seiten an %.1f us (Runden abwechselnd)\n",
                Quantil(kaufAus, 0.5), Quantil(kaufAn, 0.5));
    // A 0 here means that bench_board gave no figure.
    std::printf("Gemalter Kauf am Spielplan (bench_board, Median): ohne Raum %.0f us, "
                "während des Raums %.0f us\n",
                gemaltAus, gemaltAn);
    return 0;
}

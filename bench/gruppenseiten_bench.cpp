// The group pages under load on 127.0.0.1: 100 phones poll once a second
// while purchases are made; a purchase (recompute and publishing the
// snapshot) side by side with the pages off, the answers' p99 and the
// memory after the run.   gruppenseiten_bench [seconds, default 60]
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace varlo;
using namespace varlo::seiten;
using Uhr = std::chrono::steady_clock;

namespace {

// One poll as a phone makes it: connects to the port on the loopback address, sends a GET and
// collects the answer. True only if the reply begins with the status 200; a failed connect or send
// skips the reading, leaves r empty and so gives false.
bool Holen(int port, const std::string& pfad) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    const std::string anfrage = "GET " + pfad + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL turns a connection closed by the server into a failed send; without it SIGPIPE
    // could end the whole bench.
    ok = ok && ::send(fd, anfrage.data(), anfrage.size(), MSG_NOSIGNAL) > 0;
    char puffer[8192];
    std::string r;
    // The request asks for "Connection: close", so the end of the answer is recv returning 0. The
    // 2000 ms apply to each wait for data, not to the whole answer.
    for (pollfd p{fd, POLLIN, 0}; ok && ::poll(&p, 1, 2000) > 0;) {
        const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
        if (n <= 0) break;
        r.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return r.rfind("HTTP/1.1 200", 0) == 0;
}

// Resident memory of this process in kB, taken from the "VmRSS:" line; substr(6) cuts off that
// label, and stol skips the blanks and stops before the unit. 0 if there is no such line.
long RssKb() {
    std::ifstream f("/proc/self/status");
    std::string z;
    while (std::getline(f, z))
        if (z.rfind("VmRSS:", 0) == 0) return std::stol(z.substr(6));
    return 0;
}

// Median time of a purchase: one unit, the recompute, and with the pages on
// the snapshot of every page published.
double Kaufzeit(Spiel& s, Gruppenserver* server, const Zugangscodes& codes, int n) {
    std::vector<double> t;
    // Static, so the numbers go on rising over all calls: the first snapshot published here is 1,
    // after the 0 that main publishes.
    static std::uint64_t version = 0;
    for (int i = 0; i < n; ++i) {
        const auto a = Uhr::now();
        s.Erwerb(1 + i % 4, 5, s.AktJahr) = static_cast<int16_t>(i % 2);
        AllesBerechnen(s);
        if (server) server->Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, ++version));
        t.push_back(std::chrono::duration<double, std::micro>(Uhr::now() - a).count());
        // The pause lies outside the measured span; it only spaces the purchases out.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(t.begin(), t.end());
    // The upper middle value: with n = 200 this is t[100]. n must be at least 1.
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Without an argument 60 s; smaller values and text that is no number (atoi gives 0) become 5.
    const int sekunden = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    Spiel s = NeuesStandardspiel();
    AllesBerechnen(s);
    const Zugangscodes codes = NeueZugangscodes();
    // Measured before the server and the phones exist, so the figure for "pages off" carries none
    // of their load.
    const double aus = Kaufzeit(s, nullptr, codes, 200);

    Gruppenserver server;
    std::string fehler;
    if (!server.Starten("127.0.0.1", 0, fehler)) return std::puts(fehler.c_str()), 1;
    // A snapshot is in place before the first phone asks.
    server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, 0));
    const long rssVorher = RssKb();
    std::atomic<bool> ende{false};
    std::mutex m;
    std::vector<double> zeiten;
    std::atomic<int> fehlgeschlagen{0};
    std::vector<std::thread> telefone;
    for (int i = 0; i < 100; ++i)
        telefone.emplace_back([&, i] {
            // The 100 phones share five codes, 20 phones to each.
            const std::string pfad = "/" + codes.gruppe[i % 5] + "/daten.json";
            // Starts are staggered by 10 ms, from 0 for the first phone to 990 ms for the last,
            // which spreads the polls over the second.
            auto naechste = Uhr::now() + std::chrono::milliseconds(10 * i);
            while (!ende) {
                std::this_thread::sleep_until(naechste);
                // Counted on from the planned time, not from now, so a slow answer does not shift
                // the later polls.
                naechste += std::chrono::seconds(1);
                const auto a = Uhr::now();
                if (!Holen(server.port(), pfad)) ++fehlgeschlagen;
                const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - a).count();
                // Locked only to store the time, after the request is over, so the phones do not
                // wait for each other while asking.
                std::lock_guard l(m);
                zeiten.push_back(ms);
            }
        });
    double an = 0;
    const auto bis = Uhr::now() + std::chrono::seconds(sekunden);
    int runden = 0;
    while (Uhr::now() < bis) {
        // Only this thread changes the game. A round sleeps at least half a second in total, and
        // the end is checked between rounds only.
        an += Kaufzeit(s, &server, codes, 50);
        ++runden;
    }
    // The mean of the rounds' medians.
    an /= runden;
    ende = true;
    // The phones write to zeiten and use the server by reference, so all must have ended before
    // the times are sorted. One that is asleep notices the end only after its next request.
    for (std::thread& t : telefone)
        t.join();
    std::sort(zeiten.begin(), zeiten.end());
    // Picks from the sorted times, rounding the position down: with 6000 times, p(0.99) is index
    // 5939 and p(1.0) the last, the maximum.
    const auto p = [&](double q) {
        return zeiten[static_cast<std::size_t>(q * static_cast<double>(zeiten.size() - 1))];
    };
    std::printf("Lauf: %d s, 100 Telefone, %zu Antworten, %d fehlgeschlagen\n", sekunden,
                zeiten.size(), fehlgeschlagen.load());
    std::printf("Kauf (Median): Seiten aus %.1f us, Seiten an %.1f us\n", aus, an);
    std::printf("Antwortzeit: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", p(0.5), p(0.99), p(1.0));
    std::printf("Speicher (RSS): %ld kB beim Start, %ld kB nach dem Lauf\n", rssVorher, RssKb());
    return 0;
}

// A table and its host on a network of their own that the test makes: two
// network namespaces joined by a virtual cable. The cable is pulled and put
// back: the host's fetch fails as "not reached" while the table goes on, and
// succeeds again by itself. Skipped where namespaces cannot be made (no
// root, no `ip`, a container without the right).
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"
#include "pages/turnier.h"
#include "persistence/turnier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace varlo;
using namespace varlo::seiten;

namespace {

// `ip` with its arguments, without a shell; its output dropped. True when it succeeded.
bool Ip(std::vector<std::string> argumente) {
    argumente.insert(argumente.begin(), "ip");
    std::vector<char*> argv;
    for (std::string& a : argumente)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, 2, "/dev/null", O_WRONLY, 0);
    pid_t kind = 0;
    const int r = posix_spawnp(&kind, "ip", &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    if (r != 0) return false;
    int status = 0;
    return ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Betreten(const std::string& netz) {
    const int fd = ::open(("/run/netns/" + netz).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::setns(fd, CLONE_NEWNET) == 0;
    ::close(fd);
    return ok;
}

// Two namespaces, the table's and the host's, a cable between them; all
// removed at the end.
struct Netz {
    std::string tisch, gast;
    bool bereit = false;
    Netz() {
        const std::string kennung =
            std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}() % 100000);
        tisch = "varlo-tisch-" + kennung;
        gast = "varlo-gast-" + kennung;
        if (::geteuid() != 0) return;
        bereit = Ip({"netns", "add", tisch}) && Ip({"netns", "add", gast}) &&
                 Ip({"-n", tisch, "link", "add", "vt", "type", "veth", "peer", "name", "vg",
                     "netns", gast}) &&
                 Ip({"-n", tisch, "addr", "add", "10.231.0.1/30", "dev", "vt"}) &&
                 Ip({"-n", gast, "addr", "add", "10.231.0.2/30", "dev", "vg"}) &&
                 Ip({"-n", tisch, "link", "set", "vt", "up"}) &&
                 Ip({"-n", gast, "link", "set", "vg", "up"}) &&
                 Ip({"-n", tisch, "link", "set", "lo", "up"});
    }
    ~Netz() {
        Ip({"netns", "del", tisch});
        Ip({"netns", "del", gast});
    }
    bool Kabel(bool an) { return Ip({"-n", tisch, "link", "set", "vt", an ? "up" : "down"}); }
};

} // namespace

TEST(Netz, KabelGezogenUndWiederDa) {
    Netz netz;
    if (!netz.bereit) GTEST_SKIP() << "keine Netz-Namensräume hier (root und ip nötig)";

    // The table, a process of its own in its namespace: its game offered
    // until the test closes the pipe (or 30 s have passed).
    int rohr[2], meldung[2];
    ASSERT_EQ(::pipe(rohr), 0);
    ASSERT_EQ(::pipe(meldung), 0);
    const Zugangscodes codes = NeueZugangscodes();
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::close(rohr[1]);
        ::close(meldung[0]);
        if (!Betreten(netz.tisch)) ::_exit(1);
        Spiel s = NeuesStandardspiel();
        AllesBerechnen(s);
        Gruppenserver server;
        std::string fehler;
        if (!server.Starten("10.231.0.1", 8080, fehler)) ::_exit(2);
        server.Veroeffentlichen(
            SchnappschussMachen(s, {}, codes, true, 1, {}, Turnierspiel(s, {})));
        const char ja = 1;
        (void)::write(meldung[1], &ja, 1);
        pollfd p{rohr[0], POLLIN, 0};
        ::poll(&p, 1, 30000);
        server.Beenden();
        ::_exit(0);
    }
    ::close(rohr[0]);
    ::close(meldung[1]);
    char ja = 0;
    pollfd p{meldung[0], POLLIN, 0};
    const bool gestartet = ::poll(&p, 1, 10000) == 1 && ::read(meldung[0], &ja, 1) == 1;
    ::close(meldung[0]);

    // The host in its namespace, on a thread of its own (what it starts
    // stays there); every fetch ends within 1 s.
    std::vector<Tischwertung> ergebnisse;
    bool kabel = true;
    if (gestartet) {
        std::thread gast([&] {
            if (!Betreten(netz.gast)) return;
            const std::string adresse = "http://10.231.0.1:8080" + TurnierPfad(codes.turnier);
            const Abrufgrenzen g{MaxDateigroesse, 500, 1000};
            ergebnisse.push_back(std::move(TischeWerten({adresse}, g).front()));
            kabel = netz.Kabel(false);
            ergebnisse.push_back(std::move(TischeWerten({adresse}, g).front()));
            kabel = netz.Kabel(true) && kabel;
            // Back by itself: a few tries while the link comes up.
            for (int i = 0; i < 20; ++i) {
                Tischwertung w = std::move(TischeWerten({adresse}, g).front());
                const bool gelesen = w.gelesen();
                if (gelesen || i == 19) ergebnisse.push_back(std::move(w));
                if (gelesen) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        gast.join();
    }
    ::close(rohr[1]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(gestartet) << "der Tisch startete nicht im Namensraum";
    ASSERT_TRUE(kabel);
    ASSERT_EQ(ergebnisse.size(), 3u);
    EXPECT_TRUE(ergebnisse[0].gelesen()) << ergebnisse[0].Fehler;
    EXPECT_EQ(ergebnisse[0].Gruppen.size(), 4u);
    EXPECT_FALSE(ergebnisse[1].erreicht) << ergebnisse[1].Fehler;
    EXPECT_TRUE(ergebnisse[2].gelesen()) << ergebnisse[2].Fehler;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

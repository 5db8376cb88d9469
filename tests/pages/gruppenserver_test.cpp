// The group pages' server on 127.0.0.1: each code its own page, the access
// rules, and the limits that keep a slow or hostile phone from the board.
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace varlo;
using namespace varlo::seiten;

namespace {

// Opens a blocking TCP connection to the port on the loopback address. The descriptor passes to
// the caller, who must close it; -1 means the connection failed and nothing is left to close.
// Tests that hold a connection open use this directly, the others go through Anfrage.
int Verbinden(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One answer: up to the end of its body, or what came until the server
// closed, waiting at most `ms` for each part.
std::string Lesen(int fd, int ms = 5000) {
    std::string r;
    char puffer[4096];
    for (;;) {
        // Both places are searched again after every part, since heads and body may be split
        // anywhere. The length counts only if it stands before the end of the heads, so the same
        // words in a body are not taken for it. With the heads ending at 100 and a Content-Length
        // of 20, reading stops at 124 bytes: 100, the 4 of the blank line, and 20.
        const std::size_t kopfende = r.find("\r\n\r\n");
        const std::size_t laenge = r.find("Content-Length: ");
        if (kopfende != std::string::npos && laenge != std::string::npos && laenge < kopfende &&
            r.size() >= kopfende + 4 + std::stoul(r.substr(laenge + 16)) &&
            r.rfind("HEAD", 0) == std::string::npos)
            break;
        pollfd p{fd, POLLIN, 0};
        // The wait starts anew with each part, so the whole answer may take longer than `ms`.
        // Running out of time is no error here: the caller gets what has come so far.
        if (::poll(&p, 1, ms) <= 0) break;
        const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
        if (n <= 0) break;
        r.append(puffer, static_cast<std::size_t>(n));
    }
    return r;
}

// Sends `text` exactly as given, so that a test can send malformed or oversized requests, on a
// connection of its own. A server that refuses early may close before it has taken everything;
// MSG_NOSIGNAL then keeps SIGPIPE from ending the test program. Without a connection the answer is
// empty, which Status reads as 0.
std::string Anfrage(int port, const std::string& text) {
    const int fd = Verbinden(port);
    if (fd < 0) return {};
    (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    std::string r = Lesen(fd);
    ::close(fd);
    return r;
}

// The path goes into the request line untouched, so "/../seite.css" reaches the server as it
// stands, where a browser would have resolved it first. "Connection: close" lets Lesen end at the
// server's close when the length alone does not end it.
std::string Get(int port, const std::string& pfad, const std::string& methode = "GET") {
    return Anfrage(port,
                   methode + " " + pfad + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}

// "HTTP/1.1 " has nine characters, so the number starts at offset 9: "HTTP/1.1 404 Not Found"
// gives 404. An answer too short to hold a status gives 0, which the burst test counts as refused.
int Status(const std::string& antwort) {
    return antwort.size() > 12 ? std::atoi(antwort.c_str() + 9) : 0;
}

// The number of groups is set before the tables are sized and the defaults filled in. The names
// follow the defaults, which could otherwise overwrite them, and the calculation comes last.
Spiel Spiel3() {
    Spiel s = NeuesStandardspiel();
    s.AnzGruppen = 3;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    BleibendeVorgaben(s);
    s.Gruppenname(1) = "Alpha";
    s.Gruppenname(2) = "Beta";
    s.Gruppenname(3) = "Gamma";
    AllesBerechnen(s);
    return s;
}

// A started server with the game of Spiel3 already published, public page included. Port 0 lets
// the system choose a free port, so tests can run side by side; the real one is read back after
// the start. The constructor reports a failed start with EXPECT, because the ASSERT macros cannot
// return from a constructor.
struct Lauf {
    explicit Lauf(Gruppenserver::Grenzen g = {}) : server(g) {
        std::string fehler;
        EXPECT_TRUE(server.Starten("127.0.0.1", 0, fehler)) << fehler;
        port = server.port();
        codes = NeueZugangscodes();
        Zeigen(true);
    }
    // Publishes `spiel` and `codes` as they are now, under the next version number, the first
    // being 1. A test that changes either calls this afterwards, or the server goes on with the
    // earlier snapshot.
    void Zeigen(bool oeffentlich) {
        server.Veroeffentlichen(SchnappschussMachen(spiel, {}, codes, oeffentlich, ++version));
    }
    Spiel spiel = Spiel3();
    Gruppenserver server;
    int port = 0;
    Zugangscodes codes;
    std::uint64_t version = 0;
};

} // namespace

TEST(Gruppenserver, JedeGruppeNurIhreSeite) {
    Lauf l;
    const char* namen[] = {"Spielstand", "Alpha", "Beta", "Gamma"};
    for (int g = 0; g <= 3; ++g) {
        SCOPED_TRACE(g);
        for (const char* pfad : {"/", "", "/daten.json"}) {
            const std::string a = Get(l.port, "/" + l.codes.gruppe[g] + pfad);
            EXPECT_EQ(Status(a), 200);
            // The public page names every group; a group's page only its own.
            for (int h = 1; h <= 3; ++h)
                EXPECT_EQ(a.find(namen[h]) != std::string::npos, h == g || g == 0)
                    << pfad << " " << h;
            // The loop above starts at 1 and so passes over the public page's own heading; here it
            // must be missing from the groups' pages.
            if (g != 0) {
                EXPECT_EQ(a.find(namen[0]), std::string::npos);
            }
        }
    }
    // Group 4 is not in the game; the public page only when the leader allows it.
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[4] + "/")), 404);
    // The codes stay the same, so only the permission can turn the public address into a 404,
    // while group 1 keeps its page.
    l.Zeigen(false);
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[0] + "/")), 404);
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[1] + "/")), 200);
}

TEST(Gruppenserver, KoepfeUndFesteWege) {
    Lauf l;
    // An address that nobody has is among them, so that the heads are checked on a refusal too and
    // not only on pages, style and script.
    for (const std::string& pfad : {"/" + l.codes.gruppe[1] + "/", std::string("/unbekannt"),
                                    std::string(Stilpfad), std::string(Skriptpfad)}) {
        const std::string a = Get(l.port, pfad);
        SCOPED_TRACE(pfad);
        for (const char* kopf :
             {"Content-Security-Policy: default-src 'none'", "X-Content-Type-Options: nosniff",
              "Referrer-Policy: no-referrer", "Cache-Control: no-store"})
            EXPECT_NE(a.find(kopf), std::string::npos) << kopf;
        // Without this word in the policy a browser runs no script written into the page itself,
        // which is why style and script have paths of their own.
        EXPECT_EQ(a.find("unsafe-inline"), std::string::npos);
    }
    EXPECT_EQ(Status(Get(l.port, Skriptpfad)), 200);
    // HEAD: the heads without the page.
    const std::string kopf = Get(l.port, "/" + l.codes.gruppe[2] + "/", "HEAD");
    EXPECT_EQ(Status(kopf), 200);
    EXPECT_EQ(kopf.find("Beta"), std::string::npos);
}

// Unknown addresses, a renewed code and a wrong one all read the same; from
// one address the twenty-first failure in a minute is slowed.
TEST(Gruppenserver, Unbekannt404Dann429) {
    Gruppenserver::Grenzen g;
    g.fehlversuche = 20;
    Lauf l(g);
    const Zugangscodes alt = l.codes;
    // New codes in a new snapshot end the old ones: from here on the addresses made from `alt`
    // must fail like any unknown one.
    l.codes = NeueZugangscodes();
    l.Zeigen(true);
    // Keeps 21 of the 22 characters and exchanges the last: an 'A' becomes 'B', anything else 'A',
    // so the result always differs from the code.
    const std::string falsch = alt.gruppe[1].substr(0, 21) + (alt.gruppe[1][21] == 'A' ? "B" : "A");
    const std::string wege[] = {"/" + alt.gruppe[1] + "/",
                                "/" + alt.gruppe[0] + "/daten.json",
                                "/" + falsch + "/",
                                "/",
                                "/etc/passwd",
                                "/../seite.css",
                                "/" + l.codes.gruppe[1] + "/x",
                                "/" + l.codes.gruppe[1] + "?a=1"};
    std::string erste;
    int n = 0;
    // Eight addresses for twenty tries: the list is run through twice and its first four a third
    // time. That uses up the allowance set above exactly.
    for (; n < 20; ++n) {
        const std::string a = Get(l.port, wege[n % std::size(wege)]);
        ASSERT_EQ(Status(a), 404) << wege[n % std::size(wege)];
        // Only the body is compared, from the blank line on. If it differed between a renewed code
        // and a path that never existed, it would tell which codes had once been valid.
        const std::string rumpf = a.substr(a.find("\r\n\r\n"));
        if (erste.empty()) erste = rumpf;
        EXPECT_EQ(rumpf, erste);
        EXPECT_NE(rumpf.find(Ungueltigtext), std::string::npos);
    }
    EXPECT_EQ(Status(Get(l.port, "/" + falsch + "/")), 429);
    // Even a valid code is now slowed: the failures are counted by sender, and every request here
    // comes from 127.0.0.1.
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[1] + "/")), 429);
}

TEST(Gruppenserver, NurGetUndHead) {
    Lauf l;
    // A valid address, so that only the method can be the reason for the refusal.
    const std::string weg = "/" + l.codes.gruppe[1] + "/";
    for (const char* m : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"})
        EXPECT_EQ(Status(Get(l.port, weg, m)), 405) << m;
}

TEST(Gruppenserver, GrosseKoepfeUndRuempfeAbgelehnt) {
    Lauf l;
    const std::string weg = "/" + l.codes.gruppe[1] + "/";
    const struct {
        const char* name;
        std::string anfrage;
    } faelle[] = {
        {"ein_langer_kopf",
         "GET " + weg + " HTTP/1.1\r\nX-A: " + std::string(9000, 'a') + "\r\n\r\n"},
        {"viele_koepfe", "GET " + weg + " HTTP/1.1\r\n" +
                             [] {
                                 // No single head is long, but 40 of them at 257 or 258 bytes make
                                 // 10310 bytes, so the limit must hold for their sum.
                                 std::string k;
                                 for (int i = 0; i < 40; ++i)
                                     k += "X-" + std::to_string(i) + ": " + std::string(250, 'b') +
                                          "\r\n";
                                 return k;
                             }() +
                             "\r\n"},
        {"langer_weg", "GET /" + std::string(9000, 'c') + " HTTP/1.1\r\n\r\n"},
        {"rumpf", "GET " + weg + " HTTP/1.1\r\nContent-Length: 5\r\n\r\nhallo"},
        {"rumpf_in_teilen",
         "GET " + weg + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhallo\r\n0\r\n\r\n"},
        {"post_mit_rumpf", "POST " + weg + " HTTP/1.1\r\nContent-Length: 5\r\n\r\nhallo"},
    };
    for (const auto& f : faelle) {
        const int s = Status(Anfrage(l.port, f.anfrage));
        // The exact code is left open within the 4xx range. A 404 does not pass: the overlong path
        // would then have been looked up instead of refused. A connection dropped without an
        // answer gives 0 and fails as well.
        EXPECT_TRUE(s >= 400 && s < 500 && s != 404) << f.name << ": " << s;
    }
    EXPECT_EQ(Status(Get(l.port, weg)), 200);
}

// A client that sends one byte a second is closed after the time allowed,
// and others are answered meanwhile.
TEST(Gruppenserver, LangsamerClientGeschlossen) {
    Gruppenserver::Grenzen g;
    g.frist = std::chrono::milliseconds(1500);
    Lauf l(g);
    const int langsam = Verbinden(l.port);
    ASSERT_GE(langsam, 0);
    const std::string anfang = "GET /" + l.codes.gruppe[1] + "/ HTTP/1.1\r\nX-Langsam: ";
    bool geschlossen = false;
    // Each round sends one byte and then waits at most a second, less than the 1.5 s allowed. A
    // limit that began anew with each byte would therefore never close the connection; it must
    // cover the whole request.
    for (int i = 0; i < 10 && !geschlossen; ++i) {
        (void)::send(langsam, anfang.data() + i % anfang.size(), 1, MSG_NOSIGNAL);
        EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[2] + "/")), 200) << i;
        pollfd p{langsam, POLLIN, 0};
        if (::poll(&p, 1, 1000) > 0) {
            char c;
            // An orderly close gives 0 and a reset gives -1; both count as closed, a received byte
            // does not.
            geschlossen = ::recv(langsam, &c, 1, 0) <= 0;
        }
    }
    EXPECT_TRUE(geschlossen);
    ::close(langsam);
}

// More connections than allowed: the one too many is refused at once.
TEST(Gruppenserver, Verbindungsgrenze) {
    Gruppenserver::Grenzen g;
    g.verbindungen = 4;
    Lauf l(g);
    std::vector<int> offen;
    for (int i = 0; i < 4; ++i)
        offen.push_back(Verbinden(l.port));
    // Each idle connection is taken before the next is opened.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string a = Get(l.port, "/" + l.codes.gruppe[1] + "/");
    EXPECT_EQ(Status(a), 503);
    for (int fd : offen)
        ::close(fd);
    int status = 0;
    // The server notices the closed connections only after a moment, so a few refusals are
    // tolerated before a place is free again.
    for (int i = 0; i < 50 && status != 200; ++i) {
        status = Status(Get(l.port, "/" + l.codes.gruppe[1] + "/"));
        if (status != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status, 200);
}

// A burst of 1000 requests from 16 threads: each answered or refused, and
// the server goes on.
TEST(Gruppenserver, Ansturm) {
    Lauf l;
    // Counted by all threads at once, hence atomic. The port and the codes in `l` are only read
    // meanwhile and need no lock.
    std::atomic<int> beantwortet{0}, abgelehnt{0}, sonst{0};
    std::vector<std::thread> t;
    for (int i = 0; i < 16; ++i)
        t.emplace_back([&, i] {
            // 1000 / 16 is 62 with 8 left over, so the first eight threads send 63 requests and
            // the others 62: 504 + 496 = 1000.
            for (int n = 0; n < 1000 / 16 + (i < 1000 % 16); ++n) {
                const int s = Status(Get(l.port, "/" + l.codes.gruppe[1 + n % 3] + "/daten.json"));
                (s == 200 ? beantwortet : s == 503 || s == 0 ? abgelehnt : sonst)++;
            }
        });
    for (std::thread& x : t)
        x.join();
    EXPECT_EQ(beantwortet + abgelehnt + sonst, 1000);
    // Every address is valid, so any other status would mean that load makes the server misjudge a
    // request.
    EXPECT_EQ(sonst, 0);
    // Without this a server that refused everything would pass.
    EXPECT_GT(beantwortet, 0);
    // Once the burst is over the server answers again (its workers may still
    // be closing the last connections: a bounded number of tries).
    int danach = 0;
    for (int versuch = 0; versuch < 100 && danach != 200; ++versuch) {
        danach = Status(Get(l.port, "/" + l.codes.gruppe[1] + "/"));
        if (danach != 200) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(danach, 200);
}

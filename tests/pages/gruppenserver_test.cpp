// The group pages' server on the loopback network: each code its own page,
// the access rules, the pushed figures, and the limits that keep a slow or
// hostile phone from the others.
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"
#include "pages/turnier.h"

#include <gtest/gtest.h>

#include "telefon.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace varlo;
using namespace varlo::seiten;

namespace {

using namespace varlo::seiten::test;

std::string Anfrage(int port, const std::string& text, const std::string& quelle = "127.0.0.1") {
    const int fd = Verbinden(port, quelle);
    if (fd < 0) return {};
    Schicken(fd, text);
    std::string vorrat;
    std::string r = Antwort(fd, vorrat, text.rfind("HEAD", 0) == 0);
    ::close(fd);
    return r;
}

std::string Get(int port, const std::string& pfad, const std::string& methode = "GET",
                const std::string& quelle = "127.0.0.1") {
    return Anfrage(port, methode + " " + pfad + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                   quelle);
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

struct Lauf {
    explicit Lauf(Gruppenserver::Grenzen g = {}) : server(g) {
        std::string fehler;
        EXPECT_TRUE(server.Starten("127.0.0.1", 0, fehler)) << fehler;
        port = server.port();
        codes = NeueZugangscodes();
        Zeigen(true);
    }
    void Zeigen(bool oeffentlich) {
        server.Veroeffentlichen(
            SchnappschussMachen(spiel, {}, codes, oeffentlich, ++version, erneuert, turnierspiel));
    }
    void Erneuern() {
        erneuert.insert(erneuert.end(), codes.gruppe.begin(), codes.gruppe.end());
        erneuert.push_back(codes.turnier);
        codes = NeueZugangscodes();
        Zeigen(true);
    }
    Spiel spiel = Spiel3();
    Gruppenserver server;
    int port = 0;
    Zugangscodes codes;
    std::vector<std::string> erneuert;
    std::string turnierspiel; // the table's game offered to a tournament's host
    std::uint64_t version = 0;
};

// A purchase of group 1 on the board, published.
void Kaufen(Lauf& l) {
    l.spiel.Erwerb(1, 5, l.spiel.AktJahr) = static_cast<int16_t>(l.spiel.Erwerb(1, 5, 1) + 1);
    ASSERT_TRUE(AllesBerechnen(l.spiel));
    l.Zeigen(true);
}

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

// The heads of every answer, whatever its status: the security heads, and
// never "close" beside "Keep-Alive".
TEST(Gruppenserver, KoepfeUndFesteWege) {
    Lauf l;
    const std::string weg = "/" + l.codes.gruppe[1] + "/";
    const struct {
        std::string anfrage;
        int status;
    } faelle[] = {
        {"GET " + weg + " HTTP/1.1", 200},
        {"GET /unbekannt HTTP/1.1", 404},
        {std::string("GET ") + Stilpfad + " HTTP/1.1", 200},
        {std::string("GET ") + Skriptpfad + " HTTP/1.1", 200},
        {"GET /favicon.ico HTTP/1.1", 204},
        {"POST " + weg + " HTTP/1.1", 405},
        {"GET " + weg + " HTTP/1.1\r\nContent-Length: 3", 413},
        {"GET " + weg + " HTTP/1.1\r\nX-A: " + std::string(9000, 'a'), 431},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.anfrage.substr(0, 60));
        const std::string a = Anfrage(l.port, f.anfrage + "\r\nHost: x\r\n\r\n");
        EXPECT_EQ(Status(a), f.status);
        for (const char* kopf :
             {"Content-Security-Policy: default-src 'none'", "X-Content-Type-Options: nosniff",
              "Referrer-Policy: no-referrer", "Cache-Control: no-store"})
            EXPECT_NE(a.find(kopf), std::string::npos) << kopf;
        EXPECT_EQ(a.find("unsafe-inline"), std::string::npos);
        EXPECT_FALSE(a.find("Connection: close") != std::string::npos &&
                     a.find("Keep-Alive") != std::string::npos);
    }
    // HEAD: the heads without the page.
    const std::string kopf = Get(l.port, weg, "HEAD");
    EXPECT_EQ(Status(kopf), 200);
    EXPECT_EQ(kopf.find("Beta"), std::string::npos);
    EXPECT_EQ(kopf.find("Alpha"), std::string::npos);
}

// Unknown addresses and wrong codes all read the same; a renewed code is
// told so with its own status and mark. Only wrong codes count as guesses:
// from one address the twenty-first in a minute is slowed.
TEST(Gruppenserver, Unbekannt404ErneuertUnd429) {
    Gruppenserver::Grenzen g;
    g.fehlversuche = 20;
    Lauf l(g);
    const Zugangscodes alt = l.codes;
    l.Erneuern();
    for (const std::string& weg : {"/" + alt.gruppe[1] + "/", "/" + alt.gruppe[0] + "/daten.json",
                                   "/" + alt.gruppe[2] + "/ereignisse"}) {
        const std::string a = Get(l.port, weg);
        EXPECT_EQ(Status(a), 410) << weg;
        EXPECT_NE(a.find("X-Varlo-Zugang: erneuert"), std::string::npos);
        EXPECT_NE(a.find(Ungueltigtext), std::string::npos);
    }
    // Paths no code can have: the same 404, any number of times.
    const std::string fremd[] = {"/",
                                 "/etc/passwd",
                                 "/../seite.css",
                                 "/robots.txt",
                                 "/apple-touch-icon.png",
                                 "/" + l.codes.gruppe[1] + "?a=1",
                                 "/" + l.codes.gruppe[1] + "/x"};
    std::string erste;
    for (int n = 0; n < 40; ++n) {
        const std::string a = Get(l.port, fremd[n % std::size(fremd)]);
        ASSERT_EQ(Status(a), 404) << fremd[n % std::size(fremd)];
        const std::string rumpf = a.substr(a.find("\r\n\r\n"));
        if (erste.empty()) erste = rumpf;
        EXPECT_EQ(rumpf, erste);
        EXPECT_NE(rumpf.find(Ungueltigtext), std::string::npos);
        EXPECT_EQ(a.find("X-Varlo-Zugang"), std::string::npos);
        EXPECT_EQ(Status(Get(l.port, "/favicon.ico")), 204);
    }
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[1] + "/")), 200);
    // Wrong codes of the right shape: counted.
    const std::string falsch =
        l.codes.gruppe[1].substr(0, 21) + (l.codes.gruppe[1][21] == 'A' ? "B" : "A");
    const std::string geraten[] = {"/" + falsch + "/", "/" + falsch, "/" + falsch + "/daten.json",
                                   "/" + falsch + "/ereignisse", "/" + falsch + "/x"};
    for (int n = 0; n < 20; ++n) {
        const std::string a = Get(l.port, geraten[n % std::size(geraten)]);
        ASSERT_EQ(Status(a), 404) << geraten[n % std::size(geraten)];
        EXPECT_EQ(a.substr(a.find("\r\n\r\n")), erste);
    }
    EXPECT_EQ(Status(Get(l.port, "/" + falsch + "/")), 429);
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[1] + "/")), 429);
    // Another address is not slowed.
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[1] + "/", "GET", "127.0.0.9")), 200);
}

// The tournament's address answers the table's game, byte for byte, and
// nothing else: no page below its code, no game below any other code, the
// same 404 as every wrong path; wrong codes of its shape count as guesses,
// wrong paths below the right code do not; a renewed code is told so.
TEST(Gruppenserver, TurnieradresseNurDasSpiel) {
    Gruppenserver::Grenzen g;
    g.fehlversuche = 20;
    Lauf l(g);
    Spielprotokoll p;
    p.Anfuegen({"05.01.2027 09:00:00", "00:10:00", 1, 1, "1 Haus gekauft", "Geheimer Grund"});
    l.turnierspiel = Turnierspiel(l.spiel, p);
    ASSERT_EQ(l.turnierspiel.find("Geheimer"), std::string::npos);
    const std::string weg = TurnierPfad(l.codes.turnier);
    // Not offered yet: unknown (from an address of its own, where it counts).
    EXPECT_EQ(Status(Get(l.port, weg, "GET", "127.0.0.11")), 404);
    l.Zeigen(true);

    const std::string a = Get(l.port, weg);
    ASSERT_EQ(Status(a), 200);
    EXPECT_EQ(a.substr(a.find("\r\n\r\n") + 4), l.turnierspiel);
    EXPECT_NE(a.find(std::string("Content-Type: ") + TurnierspielTyp), std::string::npos);
    for (const char* kopf : {"Content-Security-Policy: default-src 'none'",
                             "X-Content-Type-Options: nosniff", "Cache-Control: no-store"})
        EXPECT_NE(a.find(kopf), std::string::npos) << kopf;
    const std::string kopf = Get(l.port, weg, "HEAD");
    EXPECT_EQ(Status(kopf), 200);
    EXPECT_EQ(kopf.find("Alpha"), std::string::npos);
    EXPECT_EQ(Status(Get(l.port, weg, "POST")), 405);

    const std::string erste = Get(l.port, "/unbekannt");
    const std::string nichts[] = {"/" + l.codes.turnier + "/",
                                  "/" + l.codes.turnier,
                                  "/" + l.codes.turnier + "/daten.json",
                                  "/" + l.codes.turnier + "/ereignisse",
                                  weg + "?a=1",
                                  "/" + l.codes.turnier + "/spiel.gvn",
                                  weg + "/",
                                  TurnierPfad(l.codes.gruppe[0]),
                                  TurnierPfad(l.codes.gruppe[1]),
                                  "/spiel.GVN"};
    // Thirty times over: none of them is a guess.
    for (int n = 0; n < 30; ++n) {
        const std::string& pfad = nichts[n % std::size(nichts)];
        const std::string b = Get(l.port, pfad);
        ASSERT_EQ(Status(b), 404) << pfad;
        EXPECT_EQ(b.substr(b.find("\r\n\r\n")), erste.substr(erste.find("\r\n\r\n")));
    }
    EXPECT_EQ(Status(Get(l.port, weg)), 200);
    const std::string falsch =
        l.codes.turnier.substr(0, 21) + (l.codes.turnier[21] == 'A' ? "B" : "A");
    for (int n = 0; n < 20; ++n)
        ASSERT_EQ(Status(Get(l.port, TurnierPfad(falsch))), 404);
    EXPECT_EQ(Status(Get(l.port, weg)), 429);
    EXPECT_EQ(Status(Get(l.port, weg, "GET", "127.0.0.9")), 200);

    const std::string alt = l.codes.turnier;
    l.Erneuern();
    const std::string b = Get(l.port, TurnierPfad(alt), "GET", "127.0.0.10");
    EXPECT_EQ(Status(b), 410);
    EXPECT_NE(b.find("X-Varlo-Zugang: erneuert"), std::string::npos);
    EXPECT_EQ(Status(Get(l.port, TurnierPfad(l.codes.turnier), "GET", "127.0.0.10")), 200);
}

TEST(Gruppenserver, NurGetUndHead) {
    Lauf l;
    const std::string weg = "/" + l.codes.gruppe[1] + "/";
    for (const char* m : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        const std::string a = Get(l.port, weg, m);
        EXPECT_EQ(Status(a), 405) << m;
        EXPECT_NE(a.find("Allow: GET, HEAD"), std::string::npos) << m;
    }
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
                                 std::string k;
                                 for (int i = 0; i < 40; ++i)
                                     k += "X-" + std::to_string(i) + ": " + std::string(250, 'b') +
                                          "\r\n";
                                 return k;
                             }() +
                             "\r\n"},
        {"langer_weg", "GET /" + std::string(9000, 'c') + " HTTP/1.1\r\n\r\n"},
        {"sehr_langer_kopf",
         "GET " + weg + " HTTP/1.1\r\nX-A: " + std::string(70000, 'a') + "\r\n\r\n"},
        {"rumpf", "GET " + weg + " HTTP/1.1\r\nContent-Length: 5\r\n\r\nhallo"},
        {"rumpf_in_teilen",
         "GET " + weg + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhallo\r\n0\r\n\r\n"},
        {"post_mit_rumpf", "POST " + weg + " HTTP/1.1\r\nContent-Length: 5\r\n\r\nhallo"},
    };
    for (const auto& f : faelle) {
        const int s = Status(Anfrage(l.port, f.anfrage));
        EXPECT_TRUE(s >= 400 && s < 500 && s != 404) << f.name << ": " << s;
    }
    // A broken request line: refused or closed at once, never waited on.
    for (const char* kaputt :
         {"GET\r\n\r\n", "\x01\x02\x03 / HTTP/1.1\r\n\r\n", "GET / HTTP/9\r\n\r\n"}) {
        const int fd = Verbinden(l.port);
        Schicken(fd, kaputt);
        std::string rest;
        while (Nachlesen(fd, rest, 3000)) {
        }
        const int s = Status(rest);
        EXPECT_TRUE(s == 0 || (s >= 400 && s != 404)) << s;
        ::close(fd);
    }
    EXPECT_EQ(Status(Get(l.port, weg)), 200);
}

// A connection that goes silent is closed after the time allowed, in the
// middle of a request as after an answer; the others are answered meanwhile.
TEST(Gruppenserver, StilleVerbindungGeschlossen) {
    Gruppenserver::Grenzen g;
    g.ruhezeit = std::chrono::seconds(1);
    Lauf l(g);
    const int halb = Verbinden(l.port), danach = Verbinden(l.port);
    ASSERT_GE(halb, 0);
    ASSERT_GE(danach, 0);
    Schicken(halb, "GET /" + l.codes.gruppe[1] + "/ HTTP/1.1\r\nX-Langsam: ");
    Schicken(danach, "GET /" + l.codes.gruppe[1] + "/ HTTP/1.1\r\nHost: x\r\n\r\n");
    std::string vorrat;
    EXPECT_EQ(Status(Antwort(danach, vorrat)), 200);
    EXPECT_EQ(Status(Get(l.port, "/" + l.codes.gruppe[2] + "/")), 200);
    for (int fd : {halb, danach}) {
        std::string rest;
        // Closed by the server (no more bytes) well before the bound.
        while (Nachlesen(fd, rest, 8000)) {
        }
        EXPECT_EQ(Status(rest), 0) << rest.substr(0, 40);
        ::close(fd);
    }
}

// More connections than allowed from one address: the one too many is
// closed at once, without an answer, and other addresses go on. More than
// allowed in all: the one too many waits in the queue until a connection
// ends. The held connections are served all the while.
TEST(Gruppenserver, Verbindungsgrenzen) {
    const struct {
        const char* name;
        int jeAdresse, verbindungen;
        bool eineAdresse;
    } faelle[] = {{"je_adresse", 4, 512, true}, {"insgesamt", 8, 6, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Gruppenserver::Grenzen g;
        g.jeAdresse = f.jeAdresse;
        g.verbindungen = f.verbindungen;
        Lauf l(g);
        const std::string weg = "/" + l.codes.gruppe[1] + "/daten.json";
        const std::string anfrage = "GET " + weg + " HTTP/1.1\r\nHost: x\r\n\r\n";
        const int n = std::min(f.jeAdresse, f.verbindungen);
        std::vector<int> offen;
        // Each held open with an answer, so that the server has taken it.
        for (int i = 0; i < n; ++i) {
            offen.push_back(Verbinden(l.port, f.eineAdresse ? "127.2.0.1" : Telefonadresse(i, 2)));
            std::string vorrat;
            Schicken(offen.back(), anfrage);
            EXPECT_EQ(Status(Antwort(offen.back(), vorrat)), 200) << i;
        }
        const int zuviel = Verbinden(l.port, f.eineAdresse ? "127.2.0.1" : Telefonadresse(n, 2));
        Schicken(zuviel, anfrage);
        std::string vorrat;
        if (f.eineAdresse) {
            pollfd p{zuviel, POLLIN, 0};
            char c;
            ASSERT_EQ(::poll(&p, 1, 10000), 1);
            EXPECT_LE(::recv(zuviel, &c, 1, 0), 0) << "closed without an answer";
            EXPECT_EQ(Status(Get(l.port, weg, "GET", "127.2.0.2")), 200);
        }
        Schicken(offen.front(), anfrage);
        EXPECT_EQ(Status(Antwort(offen.front(), vorrat)), 200);
        if (!f.eineAdresse) {
            ::close(offen.back());
            offen.pop_back();
            EXPECT_EQ(Status(Antwort(zuviel, vorrat)), 200);
        }
        ::close(zuviel);
        for (int fd : offen)
            ::close(fd);
    }
}

// A burst of 1000 requests from 16 phones at once: each answered.
TEST(Gruppenserver, Ansturm) {
    Lauf l;
    std::atomic<int> beantwortet{0};
    std::vector<std::thread> t;
    for (int i = 0; i < 16; ++i)
        t.emplace_back([&, i] {
            for (int n = 0; n < 1000 / 16 + (i < 1000 % 16); ++n)
                if (Status(Get(l.port, "/" + l.codes.gruppe[1 + n % 3] + "/daten.json", "GET",
                               Telefonadresse(i))) == 200)
                    ++beantwortet;
        });
    for (std::thread& x : t)
        x.join();
    EXPECT_EQ(beantwortet, 1000);
}

// 400 quick requests one after another, each on a new connection: every one
// answered whole (a lost wake-up once left one in 65 without an answer).
TEST(Gruppenserver, SchnelleFolge) {
    Lauf l;
    int ganz = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string a = Get(l.port, "/" + l.codes.gruppe[1 + i % 3] + "/daten.json");
        ganz += Status(a) == 200 && a.find("\"werte\"") != std::string::npos;
    }
    EXPECT_EQ(ganz, 400);
}

// 200 phones load their page at once: page, style, script and icon asked
// one after another on one connection without waiting (pipelined), all
// answered in order.
TEST(Gruppenserver, ZweihundertSeitenZugleich) {
    Lauf l;
    std::vector<int> telefone;
    for (int i = 0; i < 200; ++i)
        telefone.push_back(Verbinden(l.port, Telefonadresse(i, 3)));
    for (int i = 0; i < 200; ++i) {
        ASSERT_GE(telefone[static_cast<std::size_t>(i)], 0) << i;
        std::string anfragen;
        for (const std::string& weg : {"/" + l.codes.gruppe[1 + i % 3] + "/", std::string(Stilpfad),
                                       std::string(Skriptpfad), std::string("/favicon.ico")})
            anfragen += "GET " + weg + " HTTP/1.1\r\nHost: x\r\n\r\n";
        Schicken(telefone[static_cast<std::size_t>(i)], anfragen);
    }
    int ganz = 0;
    for (int fd : telefone) {
        std::string vorrat;
        const std::string seite = Antwort(fd, vorrat), stil = Antwort(fd, vorrat),
                          skript = Antwort(fd, vorrat), bild = Antwort(fd, vorrat);
        ganz += Status(seite) == 200 && seite.find("<main>") != std::string::npos &&
                Status(stil) == 200 && stil.find("text/css") != std::string::npos &&
                Status(skript) == 200 && skript.find("EventSource") != std::string::npos &&
                Status(bild) == 204;
        ::close(fd);
    }
    EXPECT_EQ(ganz, 200);
}

// A page's stream: the figures at once, a purchase pushed, a sign of life
// between; a renewed code ends the stream and is then told so.
TEST(Gruppenserver, StromBringtKauf) {
    Gruppenserver::Grenzen g;
    g.kommentar = std::chrono::seconds(1);
    Lauf l(g);
    Strom strom(l.port, "/" + l.codes.gruppe[1] + "/ereignisse");
    ASSERT_EQ(strom.Oeffnen(), 200);
    EXPECT_NE(strom.kopf().find("Content-Type: text/event-stream"), std::string::npos);
    EXPECT_NE(strom.kopf().find("Cache-Control: no-store"), std::string::npos);
    const std::string erst = strom.Ereignis();
    const std::string haben = "\"haben\":\"" + Tausender(l.spiel.Vermoegen(1, 1)) + "\"";
    EXPECT_NE(erst.find(haben), std::string::npos) << erst;
    EXPECT_NE(erst.find("\"Alpha\""), std::string::npos);
    EXPECT_EQ(erst.find("Beta"), std::string::npos);
    // Another group's purchase changes nothing of this page: nothing is sent.
    const std::uint64_t vorher = l.server.gesendet();
    l.spiel.Erwerb(2, 5, 1) = 3;
    ASSERT_TRUE(AllesBerechnen(l.spiel));
    l.Zeigen(true);
    Kaufen(l);
    const std::string neu = strom.Ereignis();
    EXPECT_NE(neu.find("\"haben\":\"" + Tausender(l.spiel.Vermoegen(1, 1)) + "\""),
              std::string::npos)
        << neu;
    EXPECT_EQ(l.server.gesendet(), vorher + 1);
    // Signs of life while nothing changes (another group's purchase wakes
    // the stream, which finds nothing new of its own).
    Strom zweiter(l.port, "/" + l.codes.gruppe[2] + "/ereignisse");
    ASSERT_EQ(zweiter.Oeffnen(), 200);
    ASSERT_NE(zweiter.Ereignis(), "");
    Kaufen(l);
    EXPECT_EQ(zweiter.Naechstes(), ":");
    EXPECT_NE(strom.Ereignis(), "");
    EXPECT_EQ(l.server.stroeme(), 2);

    const std::string code = l.codes.gruppe[1];
    l.Erneuern();
    EXPECT_EQ(strom.Ereignis(), "");
    EXPECT_EQ(Status(Get(l.port, "/" + code + "/daten.json")), 410);
}

// A room: 150 phones that poll with keep-alive, 150 that hold a stream, and
// one address that holds 64 trickling connections. Every poll is answered,
// every stream gets the purchase; the server stops with the streams open.
TEST(Gruppenserver, RaumVollerTelefone) {
    auto l = std::make_unique<Lauf>();
    std::atomic<bool> ende{false};
    std::thread feind([&] {
        std::vector<int> langsam;
        for (int i = 0; i < 64; ++i)
            langsam.push_back(Verbinden(l->port, "127.66.0.1"));
        const std::string anfang = "GET /" + l->codes.gruppe[1] + "/ HTTP/1.1\r\nX-Langsam: ";
        for (int t = 0; t < 200 && !ende; ++t) {
            for (int& fd : langsam) {
                if (fd >= 0 &&
                    !Schicken(
                        fd, std::string(1, anfang[static_cast<std::size_t>(t) % anfang.size()]))) {
                    ::close(fd);
                    fd = Verbinden(l->port, "127.66.0.1");
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (int fd : langsam)
            if (fd >= 0) ::close(fd);
    });
    std::vector<std::unique_ptr<Strom>> stroeme;
    for (int i = 0; i < 150; ++i) {
        stroeme.push_back(std::make_unique<Strom>(
            l->port, "/" + l->codes.gruppe[1 + i % 3] + "/ereignisse", Telefonadresse(i, 4)));
    }
    int offen = 0;
    for (auto& s : stroeme)
        offen += s->Oeffnen() == 200 && !s->Ereignis().empty();
    EXPECT_EQ(offen, 150);

    std::atomic<int> beantwortet{0}, gefragt{0};
    std::vector<std::thread> fragende;
    for (int t = 0; t < 10; ++t)
        fragende.emplace_back([&, t] {
            std::vector<int> fd;
            std::vector<std::string> vorrat(15);
            for (int i = 0; i < 15; ++i)
                fd.push_back(Verbinden(l->port, Telefonadresse(t * 15 + i, 5)));
            for (int runde = 0; runde < 5; ++runde)
                for (int i = 0; i < 15; ++i) {
                    ++gefragt;
                    Schicken(fd[static_cast<std::size_t>(i)],
                             "GET /" + l->codes.gruppe[1 + i % 3] +
                                 "/daten.json HTTP/1.1\r\nHost: x\r\n\r\n");
                    beantwortet += Status(Antwort(fd[static_cast<std::size_t>(i)],
                                                  vorrat[static_cast<std::size_t>(i)])) == 200;
                }
            for (int x : fd)
                ::close(x);
        });
    Kaufen(*l);
    const std::string haben = "\"haben\":\"" + Tausender(l->spiel.Vermoegen(1, 1)) + "\"";
    for (std::thread& x : fragende)
        x.join();
    int erreicht = 0;
    // Group 1's phones (groups 2 and 3 see no change of theirs).
    for (std::size_t i = 0; i < stroeme.size(); i += 3)
        erreicht += stroeme[i]->Ereignis().find(haben) != std::string::npos;
    EXPECT_EQ(beantwortet.load(), gefragt.load());
    EXPECT_EQ(gefragt.load(), 750);
    EXPECT_EQ(erreicht, 50);
    ende = true;
    feind.join();
    l.reset(); // stops with the streams open
}

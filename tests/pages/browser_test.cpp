// The group pages in a real browser: Debian's chromium, headless, against the
// server on 127.0.0.1. The page keeps its stream open and shows a purchase
// without a reload; it says so when the program is gone and goes on by
// itself when it is back; a renewed code ends it. Screenshots at a phone's
// 390 x 844. Every browser gets a profile folder of its own, made for the
// run, and is driven through its DevTools pipe: the test waits on what the
// page shows, never on a clock of the browser's.
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace varlo;
using namespace varlo::seiten;
using Uhr = std::chrono::steady_clock;

namespace {

const char* const Chromium = "/usr/bin/chromium";

// A folder of this run's own, removed with everything in it.
struct Ordner {
    Ordner() {
        std::string vorlage = ::testing::TempDir() + "varlo-browser-XXXXXX";
        if (::mkdtemp(vorlage.data())) pfad = vorlage;
    }
    ~Ordner() {
        std::error_code f;
        if (!pfad.empty()) std::filesystem::remove_all(pfad, f);
    }
    std::string pfad;
};

// chromium, headless, with its profile in `profil` and the arguments given
// (an argument list, no shell). With `pipe` it is driven through fds 3 and 4.
class Browser {
  public:
    Browser(const std::vector<std::string>& argumente, bool pipe) {
        int hin[2] = {-1, -1}, her[2] = {-1, -1}, aus[2] = {-1, -1};
        if (::pipe2(hin, O_CLOEXEC) || ::pipe2(her, O_CLOEXEC) || ::pipe2(aus, O_CLOEXEC)) return;
        std::vector<std::string> a = {Chromium,
                                      "--headless=new",
                                      "--no-sandbox",
                                      "--disable-gpu",
                                      "--no-first-run",
                                      "--disable-extensions",
                                      "--user-data-dir=" + profil_.pfad};
        if (pipe) a.push_back("--remote-debugging-pipe");
        a.insert(a.end(), argumente.begin(), argumente.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(aus[1], 1);
            const int leer = ::open("/dev/null", O_WRONLY);
            ::dup2(leer, 2);
            ::dup2(hin[0], 3);
            ::dup2(her[1], 4);
            std::vector<char*> argv;
            for (std::string& x : a)
                argv.push_back(x.data());
            argv.push_back(nullptr);
            ::execv(Chromium, argv.data());
            ::_exit(127);
        }
        ::close(hin[0]);
        ::close(her[1]);
        ::close(aus[1]);
        schreiben_ = hin[1];
        lesen_ = her[0];
        ausgabe_ = aus[0];
    }
    ~Browser() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {schreiben_, lesen_, ausgabe_})
            if (fd >= 0) ::close(fd);
    }
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // What the browser writes to standard output until it ends (at most `s` seconds).
    std::string Ausgabe(int s = 60) {
        std::string r;
        char puffer[4096];
        const auto bis = Uhr::now() + std::chrono::seconds(s);
        while (Uhr::now() < bis) {
            pollfd p{ausgabe_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) continue;
            const ssize_t n = ::read(ausgabe_, puffer, sizeof puffer);
            if (n <= 0) break;
            r.append(puffer, static_cast<std::size_t>(n));
        }
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
        return r;
    }

    // A DevTools command and its answer (empty after `s` seconds).
    std::string Befehl(const std::string& methode, const std::string& parameter,
                       const std::string& sitzung = {}, int s = 20) {
        const int id = ++id_;
        std::string text = "{\"id\":" + std::to_string(id) +
                           (sitzung.empty() ? "" : ",\"sessionId\":\"" + sitzung + "\"") +
                           ",\"method\":\"" + methode + "\",\"params\":" + parameter + "}";
        text += '\0';
        if (::write(schreiben_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return {};
        const std::string kennung = "{\"id\":" + std::to_string(id) + ",";
        const auto bis = Uhr::now() + std::chrono::seconds(s);
        for (;;) {
            for (std::size_t e; (e = vorrat_.find('\0')) != std::string::npos;) {
                const std::string nachricht = vorrat_.substr(0, e);
                vorrat_.erase(0, e + 1);
                if (nachricht.rfind(kennung, 0) == 0) return nachricht;
            }
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(bis - Uhr::now()).count();
            pollfd p{lesen_, POLLIN, 0};
            if (rest <= 0 || ::poll(&p, 1, static_cast<int>(rest)) <= 0) return {};
            char puffer[65536];
            const ssize_t n = ::read(lesen_, puffer, sizeof puffer);
            if (n <= 0) return {};
            vorrat_.append(puffer, static_cast<std::size_t>(n));
        }
    }

    // Opens `adresse` in a page of its own, driven from here on.
    bool Oeffnen(const std::string& adresse) {
        const std::string ziel =
            Feld(Befehl("Target.createTarget", "{\"url\":\"" + adresse + "\"}"), "targetId");
        sitzung_ = Feld(
            Befehl("Target.attachToTarget", "{\"targetId\":\"" + ziel + "\",\"flatten\":true}"),
            "sessionId");
        return !ziel.empty() && !sitzung_.empty();
    }

    // Waits in the page until `bedingung` (a JavaScript expression) holds,
    // then gives `wert` (an expression giving a string); empty when it does
    // not within `s` seconds. Asked again while the page is still loading.
    std::string Warten(const std::string& bedingung, const std::string& wert, int s = 10) {
        const std::string ausdruck =
            "new Promise(function (ok) { function sehen() { try { if (" + bedingung +
            ") { ok(String(" + wert +
            ")); return; } } catch (e) {} setTimeout(sehen, 10); } sehen(); })";
        std::string zitiert;
        for (char c : ausdruck)
            zitiert += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        const auto bis = Uhr::now() + std::chrono::seconds(s);
        while (Uhr::now() < bis) {
            const std::string antwort =
                Befehl("Runtime.evaluate",
                       "{\"expression\":\"" + zitiert +
                           "\",\"awaitPromise\":true,\"returnByValue\":true," +
                           "\"timeout\":" + std::to_string(s * 1000) + "}",
                       sitzung_, s);
            if (antwort.find("\"type\":\"string\"") != std::string::npos)
                return Feld(antwort, "value");
            std::this_thread::yield();
        }
        return {};
    }

  private:
    // The text of the first string field `name` of a DevTools message.
    static std::string Feld(const std::string& nachricht, const std::string& name) {
        const std::string suche = "\"" + name + "\":\"";
        const std::size_t a = nachricht.find(suche);
        if (a == std::string::npos) return {};
        std::string r;
        for (std::size_t i = a + suche.size(); i < nachricht.size() && nachricht[i] != '"'; ++i) {
            if (nachricht[i] == '\\' && i + 1 < nachricht.size()) {
                ++i;
                if (nachricht[i] == 'u' && i + 4 < nachricht.size()) {
                    // As UTF-8 (the page's texts lie in the first plane).
                    const unsigned long c = std::stoul(nachricht.substr(i + 1, 4), nullptr, 16);
                    const auto b = [](unsigned long x) { return static_cast<char>(x); };
                    if (c < 0x80)
                        r += b(c);
                    else if (c < 0x800)
                        r += {b(0xC0 | c >> 6), b(0x80 | (c & 0x3F))};
                    else
                        r += {b(0xE0 | c >> 12), b(0x80 | ((c >> 6) & 0x3F)), b(0x80 | (c & 0x3F))};
                    i += 4;
                    continue;
                }
                r += nachricht[i] == 'n' ? '\n' : nachricht[i];
                continue;
            }
            r += nachricht[i];
        }
        return r;
    }

    Ordner profil_;
    pid_t pid_ = -1;
    int schreiben_ = -1, lesen_ = -1, ausgabe_ = -1;
    int id_ = 0;
    std::string vorrat_, sitzung_;
};

Spiel Spiel4() {
    Spiel s = NeuesStandardspiel();
    s.Gruppenname(1) = "Schwertbrüder & \"Söhne\"";
    s.Erwerb(1, 5, 1) = 2;
    s.Erwerb(2, 4, 1) = 1;
    AllesBerechnen(s);
    return s;
}

const char* const Haben = "document.getElementById('haben').textContent";

} // namespace

// The page holds its stream: a purchase shows without a reload; with the
// program gone it says since when its figures stand, and it goes on by
// itself when the program is back; a renewed code ends it.
TEST(Browser, KaufErscheintOhneNeuladen) {
    ASSERT_EQ(::access(Chromium, X_OK), 0) << "chromium fehlt: scripts/setup installiert es";
    Spiel s = Spiel4();
    Zugangscodes codes = NeueZugangscodes();
    Gruppenserver server;
    std::string fehler;
    ASSERT_TRUE(server.Starten("127.0.0.1", 0, fehler)) << fehler;
    const int port = server.port();
    std::uint64_t version = 0;
    const auto zeigen = [&](const std::vector<std::string>& erneuert = {}) {
        server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, ++version, erneuert));
    };
    const auto kaufen = [&] {
        s.Erwerb(1, 3, 1) += 1;
        ASSERT_TRUE(AllesBerechnen(s));
        zeigen();
    };
    zeigen();

    Browser b({"about:blank"}, true);
    ASSERT_TRUE(b.Oeffnen(Seitenadresse("127.0.0.1", port, codes.gruppe[1])));
    EXPECT_EQ(
        b.Warten("document.documentElement.getAttribute('data-verbindung') === 'strom'", Haben),
        Tausender(s.Vermoegen(1, 1)));
    const std::string html = b.Warten("true", "document.documentElement.outerHTML");
    EXPECT_NE(html.find("Schwertbrüder &amp; \"Söhne\""), std::string::npos) << html;
    EXPECT_EQ(html.find("Gruppe 2"), std::string::npos);

    const auto vorher = Uhr::now();
    kaufen();
    const std::string neu = Tausender(s.Vermoegen(1, 1));
    EXPECT_EQ(b.Warten(std::string(Haben) + " === '" + neu + "'", Haben), neu);
    std::printf("Kauf auf der Seite nach %.0f ms\n",
                std::chrono::duration<double, std::milli>(Uhr::now() - vorher).count());

    // The program stops: the page says so and keeps its figures.
    server.Beenden();
    const std::string hinweis = b.Warten("!document.getElementById('verbindung').hidden",
                                         "document.getElementById('verbindung').textContent");
    const std::string text = "Verbindung unterbrochen – Stand von ";
    EXPECT_EQ(hinweis.rfind(text, 0), 0u) << hinweis;
    EXPECT_EQ(hinweis.size(), text.size() + 8) << hinweis; // hh:mm:ss
    EXPECT_EQ(b.Warten("true", Haben), neu);
    // Back at the same port: the page goes on by itself.
    ASSERT_TRUE(server.Starten("127.0.0.1", port, fehler)) << fehler;
    kaufen();
    const std::string danach = Tausender(s.Vermoegen(1, 1));
    EXPECT_EQ(b.Warten(std::string(Haben) + " === '" + danach +
                           "' && document.getElementById('verbindung').hidden && "
                           "document.documentElement.getAttribute('data-verbindung') === 'strom'",
                       Haben),
              danach);

    // Its code unknown for a while (404, as after the leader took the page
    // away): the page says so and keeps going; the code back, it goes on.
    const Zugangscodes gueltig = codes;
    codes.gruppe[1] = NeueZugangscodes().gruppe[1];
    zeigen();
    EXPECT_NE(b.Warten("!document.getElementById('verbindung').hidden", Haben), "");
    codes = gueltig;
    kaufen();
    const std::string wieder = Tausender(s.Vermoegen(1, 1));
    EXPECT_EQ(b.Warten(std::string(Haben) + " === '" + wieder +
                           "' && document.getElementById('verbindung').hidden",
                       Haben),
              wieder);

    // New codes: the page ends, told so.
    const std::vector<std::string> alt(codes.gruppe.begin(), codes.gruppe.end());
    codes = NeueZugangscodes();
    zeigen(alt);
    EXPECT_EQ(b.Warten("document.documentElement.getAttribute('data-verbindung') === 'ende'",
                       "document.body.textContent"),
              Ungueltigtext);
}

TEST(Browser, BildschirmfotoTelefon) {
    ASSERT_EQ(::access(Chromium, X_OK), 0) << "chromium fehlt: scripts/setup installiert es";
    const Spiel s = Spiel4();
    const Zugangscodes codes = NeueZugangscodes();
    Gruppenserver server;
    std::string fehler;
    ASSERT_TRUE(server.Starten("127.0.0.1", 0, fehler)) << fehler;
    Angaben a;
    a.platzZeigen = true;
    a.uhr = "00:42:17";
    server.Veroeffentlichen(SchnappschussMachen(s, a, codes, true, 1));
    const Ordner bilder;
    ASSERT_FALSE(bilder.pfad.empty());
    for (int g : {1, 0}) {
        const std::string bild = bilder.pfad + "/gruppenseite_" + std::to_string(g) + ".png";
        Browser b({"--hide-scrollbars", "--window-size=390,844", "--screenshot=" + bild,
                   Seitenadresse("127.0.0.1", server.port(), codes.gruppe[g])},
                  false);
        b.Ausgabe();
        EXPECT_EQ(::access(bild.c_str(), R_OK), 0) << bild;
    }
}

// Four phones at once, one a group: each sees its own group's name and
// figures, none of another group's.
TEST(Browser, VierTelefoneJedesSeineGruppe) {
    ASSERT_EQ(::access(Chromium, X_OK), 0) << "chromium fehlt: scripts/setup installiert es";
    Spiel s = NeuesStandardspiel();
    const char* const namen[5] = {"", "Rote Füchse", "Blaue Bären", "Grüne Eulen", "Gelbe Wölfe"};
    for (int g = 1; g <= 4; ++g) {
        s.Gruppenname(g) = namen[g];
        s.Erwerb(g, ArtLand, 1) = static_cast<int16_t>(g);
    }
    ASSERT_TRUE(AllesBerechnen(s));
    const Zugangscodes codes = NeueZugangscodes();
    Gruppenserver server;
    std::string fehler;
    ASSERT_TRUE(server.Starten("127.0.0.1", 0, fehler)) << fehler;
    server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, 1));
    std::array<std::string, 5> dom;
    std::vector<std::thread> telefone;
    for (int g = 1; g <= 4; ++g)
        telefone.emplace_back([&, g] {
            Browser b({"--dump-dom", Seitenadresse("127.0.0.1", server.port(), codes.gruppe[g])},
                      false);
            dom[static_cast<std::size_t>(g)] = b.Ausgabe();
        });
    for (std::thread& t : telefone)
        t.join();
    for (int g = 1; g <= 4; ++g) {
        const std::string& seite = dom[static_cast<std::size_t>(g)];
        EXPECT_NE(seite.find(namen[g]), std::string::npos) << g << ": " << seite.substr(0, 400);
        for (int h = 1; h <= 4; ++h) {
            if (h == g) continue;
            EXPECT_EQ(seite.find(namen[h]), std::string::npos) << g << " zeigt " << h;
        }
    }
}

// The group pages in a real browser: Debian's chromium, headless, against the
// server on 127.0.0.1. A purchase appears on the group page within 2 s
// without a reload; screenshots at a phone's 390 x 844.
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace varlo;
using namespace varlo::seiten;

namespace {

const char* const Chromium = "/usr/bin/chromium";

// chromium, headless, ended by `timeout` whatever happens; its output.
// `profil` names the browser's own folder: browsers at once need one each.
std::string Browser(const std::string& argumente, const std::string& profil = "varlo-chromium") {
    const std::string befehl = std::string("timeout -k 5 40 ") + Chromium +
                               " --headless=new --no-sandbox --disable-gpu --no-first-run "
                               "--disable-extensions --user-data-dir=" +
                               ::testing::TempDir() + profil + " " + argumente + " 2>/dev/null";
    std::string r;
    if (FILE* f = ::popen(befehl.c_str(), "r")) {
        std::array<char, 4096> puffer;
        std::size_t n;
        while ((n = std::fread(puffer.data(), 1, puffer.size(), f)) > 0)
            r.append(puffer.data(), n);
        ::pclose(f);
    }
    return r;
}

Spiel Spiel4() {
    Spiel s = NeuesStandardspiel();
    s.Gruppenname(1) = "Schwertbrüder & \"Söhne\"";
    s.Erwerb(1, 5, 1) = 2;
    s.Erwerb(2, 4, 1) = 1;
    AllesBerechnen(s);
    return s;
}

} // namespace

TEST(Browser, KaufErscheintOhneNeuladen) {
    ASSERT_EQ(::access(Chromium, X_OK), 0) << "chromium fehlt: scripts/setup installiert es";
    Spiel s = Spiel4();
    const Zugangscodes codes = NeueZugangscodes();
    Gruppenserver server;
    std::string fehler;
    ASSERT_TRUE(server.Starten("127.0.0.1", 0, fehler)) << fehler;
    server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, 1));
    const std::string alt = std::to_string(s.Vermoegen(1, 1));
    s.Erwerb(1, 3, 1) += 1;
    ASSERT_TRUE(AllesBerechnen(s));
    const std::string neu = std::to_string(s.Vermoegen(1, 1));
    ASSERT_NE(alt, neu);

    // The purchase is published as soon as the page has asked for its figures
    // once; the page is read 2 s after that at the latest.
    std::atomic<bool> fertig{false};
    std::thread kauf([&] {
        const std::uint64_t vorher = server.antworten();
        // html, style, script, first figures
        for (int i = 0; i < 400 && server.antworten() < vorher + 4 && !fertig; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        server.Veroeffentlichen(SchnappschussMachen(s, {}, codes, true, 2));
    });
    // The page's own clock runs 2 s past its first asking for the figures
    // (the purchase) before the page is read; waits for the network stop it.
    const std::string dom = Browser("--virtual-time-budget=3000 --dump-dom " +
                                    Seitenadresse("127.0.0.1", server.port(), codes.gruppe[1]));
    fertig = true;
    kauf.join();
    const std::string haben = "id=\"haben\">";
    const std::size_t i = dom.find(haben);
    ASSERT_NE(i, std::string::npos) << dom;
    EXPECT_EQ(dom.substr(i + haben.size(), neu.size() + 1), neu + "<");
    EXPECT_NE(dom.find("Schwertbrüder &amp; \"Söhne\""), std::string::npos);
    EXPECT_EQ(dom.find("Gruppe 2"), std::string::npos);

    // The public page, and a renewed code.
    const std::string oeffentlich =
        Browser("--virtual-time-budget=1500 --dump-dom " +
                Seitenadresse("127.0.0.1", server.port(), codes.gruppe[0]));
    EXPECT_NE(oeffentlich.find("Rangliste"), std::string::npos);
    EXPECT_NE(oeffentlich.find("Taler"), std::string::npos);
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
    for (int g : {1, 0}) {
        const std::string bild =
            ::testing::TempDir() + "gruppenseite_" + std::to_string(g) + ".png";
        std::remove(bild.c_str());
        Browser("--hide-scrollbars --window-size=390,844 --screenshot=" + bild + " " +
                Seitenadresse("127.0.0.1", server.port(), codes.gruppe[g]));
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
            dom[static_cast<std::size_t>(g)] =
                Browser("--virtual-time-budget=1500 --dump-dom " +
                            Seitenadresse("127.0.0.1", server.port(), codes.gruppe[g]),
                        "varlo-telefon-" + std::to_string(g));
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

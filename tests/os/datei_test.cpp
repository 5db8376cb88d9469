#include "os/datei.h"
#include "os/system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

namespace varlo::os {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each case, below the system's temporary folder.
struct Ordner {
    std::string pfad;
    Ordner() {
        std::random_device r;
        const std::string name = "varlo-os-" + std::to_string(r()) + std::to_string(r());
        const std::u8string u = (fs::temp_directory_path() / name).u8string();
        pfad.assign(u.begin(), u.end());
        EXPECT_FALSE(OrdnerAnlegen(pfad));
    }
    ~Ordner() {
        std::error_code e;
        fs::remove_all(fs::path(std::u8string(pfad.begin(), pfad.end())), e);
    }
    std::string operator/(const std::string& name) const { return pfad + "/" + name; }
};

Ersetzung Normal() {
    Ersetzung e;
    e.hoechstens = 1 << 20;
    return e;
}

// The temporary file's name: hidden, so count every entry of the folder.
std::size_t AlleEintraege(const std::string& ordner) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e :
         fs::directory_iterator(fs::path(std::u8string(ordner.begin(), ordner.end()))))
        ++n;
    return n;
}

TEST(Systemschicht, ErsetztUndLiestNamenMitUmlautenUndUeberLangePfade) {
    Ordner o;
    // Umlauts and ß, and a path far beyond Windows' old 260 characters.
    std::string tief = o.pfad;
    for (int i = 0; i < 8; ++i) {
        tief += "/Ordner für Spielstände Nummer " + std::to_string(i) + " äöüß";
        ASSERT_FALSE(OrdnerAnlegen(tief)) << tief;
    }
    ASSERT_GT(tief.size(), 300u);
    for (const std::string& pfad : {o / "Spiel Müller & Söhne.GVN", tief + "/Größte Gruppe.GVN"}) {
        SCOPED_TRACE(pfad);
        ASSERT_FALSE(Ersetzen(pfad, "erste\r\n", Normal()));
        ASSERT_FALSE(Ersetzen(pfad, "zweite Fassung\r\n", Normal()));
        std::string bytes;
        ASSERT_FALSE(Lesen(pfad, bytes, 1 << 20, false));
        EXPECT_EQ(bytes, "zweite Fassung\r\n");
        EXPECT_TRUE(DateiVorhanden(pfad));
    }
    bool gefunden = false;
    OrdnerDurchgehen(tief, [&](std::string_view name, Art art, bool verweis) {
        gefunden = gefunden || (name == "Größte Gruppe.GVN" && art == Art::Datei && !verweis);
    });
    EXPECT_TRUE(gefunden);
    // No temporary file left (the standard library's folder reading takes no
    // long names on Windows: the short folder it is).
    EXPECT_EQ(AlleEintraege(o.pfad), 2u);
    EXPECT_FALSE(Loeschen(tief + "/Größte Gruppe.GVN"));
    EXPECT_FALSE(DateiVorhanden(tief + "/Größte Gruppe.GVN"));
}

TEST(Systemschicht, MeldetFehlendesOrdnerUndZuGrosses) {
    Ordner o;
    std::string bytes;
    EXPECT_EQ(Lesen(o / "fehlt.GVN", bytes, 100, false), std::errc::no_such_file_or_directory);
    EXPECT_EQ(Lesen(o.pfad, bytes, 100, false), Fehler::KeineDatei);
    EXPECT_EQ(Ersetzen(o / "kein Ordner/x.GVN", "x", Normal()), std::errc::not_a_directory);
    Ersetzung klein = Normal();
    klein.hoechstens = 3;
    EXPECT_EQ(Ersetzen(o / "x.GVN", "vier", klein), Fehler::ZuGross);
    EXPECT_FALSE(DateiVorhanden(o / "x.GVN"));
    ASSERT_FALSE(Ersetzen(o / "x.GVN", "vier", Normal()));
    EXPECT_EQ(Lesen(o / "x.GVN", bytes, 3, false), Fehler::ZuGross);
    EXPECT_EQ(Ersetzen(o.pfad, "x", Normal()), Fehler::KeineDatei);
    EXPECT_EQ(Loeschen(o.pfad), std::errc::is_a_directory);
}

TEST(Systemschicht, EigeneDateiIstNurDesBenutzers) {
    Ordner o;
    Ersetzung privat = Normal();
    privat.eigene = true;
    privat.rechte = Rechte::Privat;
    ASSERT_FALSE(Ersetzen(o / "wiederherstellung.GVN", "Spiel", privat));
    EXPECT_TRUE(NurFuerBenutzer(o / "wiederherstellung.GVN"));
    std::string bytes;
    ASSERT_FALSE(Lesen(o / "wiederherstellung.GVN", bytes, 100, true));
    EXPECT_EQ(bytes, "Spiel");
    // A copy made like the private file is private too.
    Ersetzung wie = Normal();
    wie.rechte = Rechte::WieDatei;
    wie.vorbild = o / "wiederherstellung.GVN";
    ASSERT_FALSE(Ersetzen(o / "kopie.GVN", "Spiel", wie));
    EXPECT_TRUE(NurFuerBenutzer(o / "kopie.GVN"));
    // A lock made by another part of the program becomes private.
    std::string sperre;
    ASSERT_FALSE(TempdateiAnlegen("varlo-test-", sperre));
    EXPECT_TRUE(NurFuerBenutzer(sperre));
    EXPECT_FALSE(Loeschen(sperre));
}

TEST(Systemschicht, EntferntResteAbgebrochenerSpeicherungen) {
    Ordner o;
    const std::string rest = o / (TempdateiVorsilbe("spiel.GVN") + "abc123");
    ASSERT_FALSE(Ersetzen(rest, "Rest", Normal()));
    ASSERT_FALSE(Ersetzen(o / "anderes.txt", "bleibt", Normal()));
    ASSERT_FALSE(Ersetzen(o / "spiel.GVN", "neu", Normal()));
    EXPECT_FALSE(EintragVorhanden(rest));
    EXPECT_TRUE(DateiVorhanden(o / "anderes.txt"));
    EXPECT_EQ(AlleEintraege(o.pfad), 2u);
}

// Two savers of one file at once (two windows, the recovery file's thread, a
// second program): every reader sees one whole version, never a mix, and no
// temporary file is left over.
TEST(Systemschicht, ZweiSpeichernderGleichzeitig) {
    Ordner o;
    const std::string pfad = o / "spiel.GVN";
    const std::string a(20000, 'a'), b(30000, 'b');
    ASSERT_FALSE(Ersetzen(pfad, a, Normal()));
    std::atomic<int> fehler{0};
    auto speichern = [&](const std::string& inhalt) {
        for (int i = 0; i < 60; ++i)
            if (Ersetzen(pfad, inhalt, Normal())) ++fehler;
    };
    std::thread t1(speichern, a), t2(speichern, b);
    std::set<std::string> gesehen;
    for (int i = 0; i < 60; ++i) {
        std::string bytes;
        if (!Lesen(pfad, bytes, 1 << 20, false)) gesehen.insert(bytes);
    }
    t1.join();
    t2.join();
    for (const std::string& s : gesehen)
        EXPECT_TRUE(s == a || s == b) << s.size();
    // Windows refuses a rename over a file another saver is replacing at that
    // moment; that save fails with a message, and nothing is lost.
    std::string bytes;
    ASSERT_FALSE(Lesen(pfad, bytes, 1 << 20, false));
    EXPECT_TRUE(bytes == a || bytes == b);
    EXPECT_EQ(AlleEintraege(o.pfad), 1u);
    EXPECT_LT(fehler.load(), 120);
}

TEST(Systemschicht, ZufallUndModule) {
    unsigned char x[32] = {}, y[32] = {};
    ASSERT_TRUE(ZufallsBytes(x, sizeof x));
    ASSERT_TRUE(ZufallsBytes(y, sizeof y));
    EXPECT_NE(std::string(reinterpret_cast<char*>(x), sizeof x),
              std::string(reinterpret_cast<char*>(y), sizeof y));
    EXPECT_FALSE(Programmordner().empty());
    std::string grund;
    EXPECT_EQ(ModulEinstieg(Programmordner() + "/fehlt" + Modulendung(), "x", grund), nullptr);
    EXPECT_FALSE(grund.empty());
}

} // namespace
} // namespace varlo::os

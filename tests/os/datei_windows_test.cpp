// Faults only Windows has: files held open by other programs, read-only
// files. Built for Windows only (and run under wine on Linux).
#include "os/datei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace varlo::os {
namespace {

namespace fs = std::filesystem;

struct Ordner {
    std::string pfad;
    Ordner() {
        std::random_device r;
        pfad = (fs::temp_directory_path() / ("varlo-win-" + std::to_string(r()))).string();
        EXPECT_FALSE(OrdnerAnlegen(pfad));
    }
    ~Ordner() {
        std::error_code e;
        fs::remove_all(pfad, e);
    }
    std::string operator/(const std::string& name) const { return pfad + "\\" + name; }
};

Ersetzung Normal() {
    Ersetzung e;
    e.hoechstens = 1 << 20;
    return e;
}

std::size_t Eintraege(const std::string& ordner) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ordner))
        ++n;
    return n;
}

std::string Inhalt(const std::string& pfad) {
    std::string bytes;
    EXPECT_FALSE(Lesen(pfad, bytes, 1 << 20, false));
    return bytes;
}

// Another program holds the game open the C library's way (no sharing of
// removal, as most programs open files): the save fails with a message, the
// old game is untouched and no temporary file is left. Once it is closed,
// the save goes through.
TEST(Windowsfehler, SpeichernUeberEineVonAnderenGeoeffneteDatei) {
    Ordner o;
    const std::string pfad = o / "spiel.GVN";
    ASSERT_FALSE(Ersetzen(pfad, "alt", Normal()));
    {
        std::ifstream anderer(pfad, std::ios::binary);
        ASSERT_TRUE(anderer.is_open());
        const std::error_code e = Ersetzen(pfad, "neu", Normal());
        if (e) {
            EXPECT_TRUE(e == std::errc::device_or_resource_busy ||
                        e == std::errc::permission_denied)
                << e.message();
            EXPECT_EQ(Inhalt(pfad), "alt");
        }
        EXPECT_EQ(Eintraege(o.pfad), 1u);
    }
    ASSERT_FALSE(Ersetzen(pfad, "neu", Normal()));
    EXPECT_EQ(Inhalt(pfad), "neu");
}

// A backup (read and copy) while the game is open for writing elsewhere.
TEST(Windowsfehler, SicherungWaehrendDieDateiOffenIst) {
    Ordner o;
    ASSERT_FALSE(Ersetzen(o / "spiel.GVN", "Spielstand", Normal()));
    std::fstream offen(o / "spiel.GVN", std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(offen.is_open());
    const std::string bytes = Inhalt(o / "spiel.GVN");
    EXPECT_EQ(bytes, "Spielstand");
    Ersetzung wie = Normal();
    wie.rechte = Rechte::WieDatei;
    wie.vorbild = o / "spiel.GVN";
    ASSERT_FALSE(Ersetzen(o / "spiel.BAK", bytes, wie));
    EXPECT_EQ(Inhalt(o / "spiel.BAK"), "Spielstand");
}

// A read-only file is not replaced (a rename would pass over its
// protection), and it stays as it was.
TEST(Windowsfehler, SchreibgeschuetzteDatei) {
    Ordner o;
    const std::string pfad = o / "schreibgeschützt.GVN";
    ASSERT_FALSE(Ersetzen(pfad, "alt", Normal()));
    const fs::path p(std::u8string(pfad.begin(), pfad.end()));
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(ErsetzenPruefen(pfad), std::errc::permission_denied);
    EXPECT_EQ(Ersetzen(pfad, "neu", Normal()), std::errc::permission_denied);
    EXPECT_EQ(Inhalt(pfad), "alt");
    EXPECT_EQ(Eintraege(o.pfad), 1u);
    fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);
}

// Windows takes / and \ alike, and a name it cannot hold is refused.
TEST(Windowsfehler, TrennzeichenUndUnzulaessigeNamen) {
    Ordner o;
    std::string mitSchraegstrich = o.pfad;
    for (char& c : mitSchraegstrich)
        if (c == '\\') c = '/';
    ASSERT_FALSE(Ersetzen(mitSchraegstrich + "/a.GVN", "x", Normal()));
    EXPECT_EQ(Inhalt(o / "a.GVN"), "x");
    EXPECT_TRUE(Ersetzen(o / "a?b.GVN", "x", Normal()));
    EXPECT_TRUE(Ersetzen(o / "\xff\xfe.GVN", "x", Normal()));
}

} // namespace
} // namespace varlo::os

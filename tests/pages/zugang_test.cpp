// The access codes: random, URL-safe, compared in constant time, kept private.
#include "pages/zugang.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace varlo::seiten;
namespace fs = std::filesystem;

// 128 bits at 6 bits a character need 22 characters without padding, as 21 would carry only 126.
// Among 200 codes a repeat is practically impossible by chance, so one would point to a broken
// source of randomness.
TEST(Zugang, CodesZufaelligUndUrlSicher) {
    std::set<std::string> gesehen;
    for (int i = 0; i < 200; ++i) {
        const std::string c = NeuerCode();
        ASSERT_EQ(c.size(), 22u) << "128 bits in base64url";
        EXPECT_EQ(
            c.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
        EXPECT_TRUE(gesehen.insert(c).second);
    }
}

TEST(Zugang, Vergleich) {
    // The unequal pairs differ at the last character, in length, and at the first character, so
    // that neither a common beginning nor a common end passes for equality.
    const struct {
        const char *a, *b;
        bool gleich;
    } faelle[] = {{"abc", "abc", true},
                  {"abc", "abd", false},
                  {"abc", "ab", false},
                  {"", "", true},
                  {"xbc", "abc", false}};
    for (const auto& f : faelle)
        EXPECT_EQ(CodeGleich(f.a, f.b), f.gleich) << f.a << " " << f.b;
}

TEST(Zugang, TextHinUndZurueck) {
    const Zugangscodes z = NeueZugangscodes();
    EXPECT_EQ(ZugangscodesLesen(ZugangscodesText(z)), z);
    // Damaged in turn: the last character missing, one too many, the first 23 characters moved to
    // the end, and a character outside the codes' alphabet. Such a text must be refused whole
    // rather than read in part.
    const std::string gut = ZugangscodesText(z);
    for (const std::string& kaputt :
         {std::string(), gut.substr(0, gut.size() - 1), gut + "x",
          gut.substr(23) + gut.substr(0, 23) + "\n", "!" + gut.substr(1)})
        EXPECT_FALSE(ZugangscodesLesen(kaputt)) << kaputt;
}

// Kept across starts in a file of mode 0600; a link in its place is replaced,
// never followed; a file others may read is not trusted.
TEST(Zugang, DateiPrivat) {
    // A folder of this run's own: no other run of the suite meets it.
    std::string vorlage = (fs::temp_directory_path() / "varlo-zugang-XXXXXX").string();
    ASSERT_NE(::mkdtemp(vorlage.data()), nullptr);
    const fs::path ordner = vorlage;
    const std::string pfad = (ordner / "zugangscodes").string();
    std::string fehler;
    const Zugangscodes erst = ZugangscodesHolen(pfad, fehler);
    EXPECT_TRUE(fehler.empty());
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ZugangscodesHolen(pfad, fehler), erst);
    const Zugangscodes neu = ZugangscodesErneuern(pfad, fehler);
    EXPECT_NE(neu, erst);
    EXPECT_EQ(ZugangscodesHolen(pfad, fehler), neu);

    ::chmod(pfad.c_str(), 0644);
    EXPECT_NE(ZugangscodesHolen(pfad, fehler), neu);

    const std::string fremd = (ordner / "fremd").string();
    std::ofstream(fremd) << "unberührt";
    fs::remove(pfad);
    fs::create_symlink(fremd, pfad);
    ZugangscodesHolen(pfad, fehler);
    EXPECT_FALSE(fs::is_symlink(pfad));
    std::ifstream f(fremd);
    std::string inhalt((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(inhalt, "unberührt");
    fs::remove_all(ordner);
}

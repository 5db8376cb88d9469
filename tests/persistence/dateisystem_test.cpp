// The file layer on hostile disks: protected files and folders, pipes and
// devices, links, the longest names, file-size limits and killed saves.
// Permission cases run as a normal user in a child process: the tests run as
// root in CI, and root passes every permission check.
#include "persistence/dateifehler.h"
#include "persistence/dateisystem.h"
#include "persistence/sicherung.h"
#include "spiele.h"
#include "tests/support/niemand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace varlo;
using namespace varlo::test;
namespace fs = std::filesystem;

namespace {

using test::AlsNiemand;
using test::Niemand;

void Besitzer(const fs::path& p, uid_t u) {
    ASSERT_EQ(::lchown(p.c_str(), u, u), 0);
}

mode_t Rechte(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Every name in the folder, hidden ones too.
std::set<std::string> Namen(const fs::path& ordner) {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(ordner))
        n.insert(e.path().filename().string());
    return n;
}

} // namespace

TEST(DateiErsetzen, FileTheUserMayNotWriteIsKept) {
    Ordner o;
    Besitzer(o.pfad, Niemand);
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alt");
    Besitzer(pfad, Niemand);
    ::chmod(pfad.c_str(), 0444);
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(pfad, "neu"); }), Fehlercode::Zugriffsfehler);
    EXPECT_EQ(DateiInhalt(pfad), "alt");
    EXPECT_EQ(Namen(o.pfad), std::set<std::string>{"SPIEL.GVN"});
}

TEST(DateiErsetzen, OnlyRegularFilesAreReadOrReplaced) {
    Ordner o;
    const std::string rohr = o / "ROHR.GVN";
    ASSERT_EQ(::mkfifo(rohr.c_str(), 0666), 0);
    // Nothing waits on a pipe without a writer or a reader.
    for (const std::string& pfad : {rohr, std::string("/dev/null"), std::string("/dev/zero")}) {
        SCOPED_TRACE(pfad);
        EXPECT_EQ(AlsNiemand(
                      [&] {
                          std::string bytes;
                          return DateiLesen(pfad, bytes);
                      },
                      false),
                  Fehlercode::Zugriffsfehler);
    }
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(rohr, "neu"); }, false),
              Fehlercode::Zugriffsfehler);
    EXPECT_TRUE(fs::is_fifo(rohr));
    EXPECT_FALSE(DateiVorhanden(rohr));
}

TEST(DateiErsetzen, LongestNamesAreSaved) {
    Ordner o;
    for (std::size_t laenge : {248u, 251u, 255u}) {
        const std::string name = std::string(laenge - 4, 'A') + ".GVN";
        EXPECT_EQ(DateiErsetzen(o / name, "neu"), 0) << laenge;
        EXPECT_EQ(DateiInhalt(o / name), "neu");
    }
    EXPECT_EQ(Namen(o.pfad).size(), 3u);
}

TEST(DateiErsetzen, LinksLeadToTheFileTheyName) {
    Ordner o;
    fs::create_directory(o.pfad / "ziel");
    // A link whose file does not exist yet: the file is made, the link stays.
    fs::create_symlink("ziel/echt.GVN", o.pfad / "SPIEL.GVN");
    EXPECT_EQ(DateiErsetzen(o / "SPIEL.GVN", "neu"), 0);
    EXPECT_TRUE(fs::is_symlink(o.pfad / "SPIEL.GVN"));
    EXPECT_EQ(DateiInhalt(o / "ziel/echt.GVN"), "neu");
    // A chain of two links, the second absolute.
    fs::create_symlink(o.pfad / "ziel" / "echt.GVN", o.pfad / "kette");
    fs::create_symlink("kette", o.pfad / "ZWEI.GVN");
    EXPECT_EQ(DateiErsetzen(o / "ZWEI.GVN", "zwei"), 0);
    EXPECT_EQ(DateiInhalt(o / "ziel/echt.GVN"), "zwei");
    EXPECT_TRUE(fs::is_symlink(o.pfad / "kette"));
    // A loop is a failure, and nothing is written.
    fs::create_symlink("B.GVN", o.pfad / "A.GVN");
    fs::create_symlink("A.GVN", o.pfad / "B.GVN");
    EXPECT_NE(DateiErsetzen(o / "A.GVN", "neu"), 0);
    EXPECT_TRUE(fs::is_symlink(o.pfad / "A.GVN"));
    EXPECT_TRUE(fs::is_symlink(o.pfad / "B.GVN"));
    EXPECT_EQ(Namen(o.pfad),
              (std::set<std::string>{"A.GVN", "B.GVN", "SPIEL.GVN", "ZWEI.GVN", "kette", "ziel"}));
}

TEST(DateiErsetzen, OwnerGroupAndRightsAreKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may save another user's file as its own";
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alt");
    Besitzer(pfad, Niemand);
    ::chmod(pfad.c_str(), 0640);
    EXPECT_EQ(DateiErsetzen(pfad, "neu"), 0);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, Niemand);
    EXPECT_EQ(st.st_gid, Niemand);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(DateiInhalt(pfad), "neu");
}

TEST(DateiErsetzen, WriteProtectedFolder) {
    // The folder is root's; the user may write one file in it but make none.
    Ordner o;
    const std::string frei = o / "FREI.GVN", fest = o / "FEST.GVN", neu = o / "NEU.GVN";
    DateiAnlegen(frei, "alter langer Inhalt");
    Besitzer(frei, Niemand);
    DateiAnlegen(fest, "fest");
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(frei, "neu"); }), 0);
    EXPECT_EQ(DateiInhalt(frei), "neu");
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(fest, "neu"); }), Fehlercode::Zugriffsfehler);
    EXPECT_EQ(DateiInhalt(fest), "fest");
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(neu, "neu"); }), Fehlercode::OrdnerGeschuetzt);
    EXPECT_NE(SpeicherfehlerText(Fehlercode::OrdnerGeschuetzt).find("schreibgeschützt"),
              std::string::npos);
    // The backup copy cannot be made there; the save goes on without it.
    EXPECT_EQ(AlsNiemand([&] {
                  const SicherungErgebnis r = Sicherungskopie(frei, true);
                  return r.ok() && r.meldung &&
                                 r.meldung->text == "Ich konnte kein BackUp anlegen von : " + frei
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(Namen(o.pfad), (std::set<std::string>{"FEST.GVN", "FREI.GVN"}));
}

TEST(DateiErsetzen, FileSizeLimitIsDiskFull) {
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alt");
    // The child does what a program does at its start, nothing more: the
    // signal of the limit must not end it.
    const int r = AlsNiemand(
        [&] {
            DateigrenzeAlsFehler();
            rlimit grenze{4096, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &grenze);
            return DateiErsetzen(pfad, std::string(20000, 'x'));
        },
        false);
    EXPECT_EQ(r, Fehlercode::PlatteVoll);
    EXPECT_EQ(DateiInhalt(pfad), "alt");
    EXPECT_EQ(Namen(o.pfad), std::set<std::string>{"SPIEL.GVN"});
}

TEST(DateiErsetzen, KilledSavesLeaveNothingPastTheNextSave) {
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alt");
    const std::string gross(4 << 20, 'x');
    for (int i = 0; i < 20; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;)
                DateiErsetzen(pfad, gross);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + (i * 7) % 25));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    // What a save killed between naming and renaming its file leaves, next
    // to files of the same look that are not its own to remove.
    const std::string vorsilbe = TempdateiVorsilbe("SPIEL.GVN");
    DateiAnlegen(o / (vorsilbe + "abc123"), "rest");
    DateiAnlegen(o / (vorsilbe + "fremd1"), "fremd");
    if (::geteuid() == 0) Besitzer(o.pfad / (vorsilbe + "fremd1"), Niemand);
    DateiAnlegen(o / (TempdateiVorsilbe("ANDERS.GVN") + "abc123"), "andere Datei");
    DateiAnlegen(o / (vorsilbe + "zulang7"), "anderer Name");

    EXPECT_EQ(DateiErsetzen(pfad, "neu"), 0);
    EXPECT_EQ(DateiInhalt(pfad), "neu");
    std::set<std::string> erwartet{"SPIEL.GVN", TempdateiVorsilbe("ANDERS.GVN") + "abc123",
                                   vorsilbe + "zulang7"};
    if (::geteuid() == 0) erwartet.insert(vorsilbe + "fremd1");
    EXPECT_EQ(Namen(o.pfad), erwartet);
    EXPECT_LE(TempdateiVorsilbe(std::string(255, 'A')).size() + 6, 20u);
}

TEST(Sicherungskopie, BackupIsAsPrivateAsTheGameFile) {
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN", bak = o / "SPIEL.BAK";
    DateiAnlegen(pfad, "spiel");
    ::chmod(pfad.c_str(), 0600);
    ::umask(022);
    ASSERT_TRUE(Sicherungskopie(pfad, true).ok());
    EXPECT_EQ(Rechte(bak), 0600u);
    // An older, more open backup takes the game file's rights too.
    ::chmod(bak.c_str(), 0644);
    ::chmod(pfad.c_str(), 0640);
    ASSERT_TRUE(Sicherungskopie(pfad, true).ok());
    EXPECT_EQ(Rechte(bak), 0640u);
    EXPECT_EQ(DateiInhalt(bak), "spiel");
}

TEST(DateiErsetzen, NewFileTakesTheCreationMask) {
    Ordner o;
    const mode_t vorher = ::umask(027);
    EXPECT_EQ(DateiErsetzen(o / "NEU.GVN", "neu"), 0);
    EXPECT_EQ(::umask(vorher), 027u) << "the save changed the creation mask";
    EXPECT_EQ(Rechte(o / "NEU.GVN"), 0640u);
}

// A game saved in place in a folder the user may not write, onto a real full
// disk: a small tmpfs, mounted for the case, that only root can mount.
TEST(DateiErsetzen, FullDiskInPlaceKeepsTheOldGame) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root (CI runs as root)";
    Ordner o;
    const std::string platte = o / "platte";
    fs::create_directory(platte);
    if (::mount("varlo-test", platte.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here: " << std::strerror(errno);
    struct Aushaengen {
        std::string pfad;
        ~Aushaengen() { ::umount2(pfad.c_str(), MNT_DETACH); }
    } aushaengen{platte};

    const std::string pfad = platte + "/SPIEL.GVN";
    std::string alt;
    for (int i = 0; alt.size() < 12000; ++i)
        alt += "alte Zeile " + std::to_string(i) + "\r\n";
    DateiAnlegen(pfad, alt);
    Besitzer(pfad, Niemand);
    // What is left of the disk holds less than the new game needs.
    const std::string fuellung = platte + "/FUELLUNG";
    {
        std::ofstream f(fuellung, std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 16 && f; ++i)
            f << block;
    }
    fs::resize_file(fuellung, fs::file_size(fuellung) - 2 * 4096);
    const std::string neu(40000, 'n');
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(pfad, neu); }), Fehlercode::PlatteVoll);
    EXPECT_TRUE(DateiInhalt(pfad) == alt)
        << "the old game is gone, the file holds " << DateiInhalt(pfad).size() << " bytes";
    // With room on the disk the same save goes through, in place.
    fs::remove(fuellung);
    EXPECT_EQ(AlsNiemand([&] { return DateiErsetzen(pfad, neu); }), 0);
    EXPECT_TRUE(DateiInhalt(pfad) == neu);
}

TEST(DateiErsetzen, NothingLargerThanTheReaderTakes) {
    Ordner o;
    const std::string pfad = o / "SPIEL.GVN";
    DateiAnlegen(pfad, "alt");
    EXPECT_EQ(DateiErsetzen(pfad, std::string(MaxDateigroesse + 1, 'x')), Fehlercode::ZuGross);
    EXPECT_EQ(DateiInhalt(pfad), "alt");
    EXPECT_EQ(Namen(o.pfad), std::set<std::string>{"SPIEL.GVN"});
    EXPECT_NE(SpeicherfehlerText(Fehlercode::ZuGross).find("zu groß"), std::string::npos);
    // The largest file that may be written reads back.
    const std::string groesste(MaxDateigroesse, 'y');
    ASSERT_EQ(DateiErsetzen(pfad, groesste), 0);
    std::string gelesen;
    EXPECT_EQ(DateiLesen(pfad, gelesen), 0);
    EXPECT_TRUE(gelesen == groesste);
}

// The recovery file's path is the program's own: a link planted there is
// replaced, never written through, and the file is private.
TEST(EigeneDatei, LinkIsReplacedNotFollowed) {
    Ordner o;
    Besitzer(o.pfad, Niemand);
    const std::string fremd = o / "BRIEF.TXT", eigen = o / "wiederherstellung.GVN";
    DateiAnlegen(fremd, "ein Brief");
    Besitzer(fremd, Niemand);
    ASSERT_EQ(::symlink(fremd.c_str(), eigen.c_str()), 0);
    const int r = AlsNiemand([&] {
        ::umask(022);
        std::string gelesen;
        if (EigeneDateiLesen(eigen, gelesen) != Fehlercode::Zugriffsfehler) return 1;
        if (EigeneDateiErsetzen(eigen, "das Spiel") != 0) return 2;
        if (EigeneDateiLesen(eigen, gelesen) != 0 || gelesen != "das Spiel") return 3;
        return 0;
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(DateiInhalt(fremd), "ein Brief");
    struct stat st {};
    ASSERT_EQ(::lstat(eigen.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // An older file of more open rights becomes private too.
    ::chmod(eigen.c_str(), 0644);
    EXPECT_EQ(EigeneDateiErsetzen(eigen, "neuer"), 0);
    EXPECT_EQ(Rechte(eigen), 0600u);
    EXPECT_EQ(DateiInhalt(eigen), "neuer");
}

// varlo-cli turnier as a user runs it: files and tables on the loopback
// address ranked together, a missing table named on standard error.
#include "persistence/beschriftung.h"
#include "persistence/spieldatei.h"
#include "persistence/spiele.h"
#include "persistence/spielvergleich.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace varlo {
namespace {

// The status stays -1 when Starten cannot open its pipes, a value no ended process can give.
struct Lauf {
    int status = -1;
    std::string aus, fehler;
};

// Takes over fd: it reads until the end of the stream or an error and then closes it. The end
// comes only once no process holds the write end, so Starten must close its own copies before
// calling this.
std::string Alles(int fd) {
    std::string s;
    char puffer[65536];
    for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) > 0;)
        s.append(puffer, static_cast<std::size_t>(n));
    ::close(fd);
    return s;
}

// The tool with an argument list (no shell), ended after 20 s.
Lauf Starten(std::vector<std::string> args) {
    // Inserted before any pointer is taken, because growing the vector may move the strings and
    // leave argv pointing at freed memory.
    args.insert(args.begin(), VARLO_CLI);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    int aus[2], fehler[2];
    if (::pipe(aus) != 0 || ::pipe(fehler) != 0) return {};
    const pid_t pid = ::fork();
    // The alarm set here outlives execv, so its signal ends a tool that hangs and the reads below
    // come to an end. Exit code 127 marks a tool that could not be started.
    if (pid == 0) {
        ::dup2(aus[1], 1);
        ::dup2(fehler[1], 2);
        ::close(aus[0]);
        ::close(fehler[0]);
        ::alarm(20);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(aus[1]);
    ::close(fehler[1]);
    Lauf l;
    l.aus = Alles(aus[0]);
    l.fehler = Alles(fehler[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    // Exit codes lie between 0 and 255, so adding 1000 keeps a death by signal apart from them:
    // SIGALRM, number 14, gives 1014.
    l.status = WIFEXITED(st) ? WEXITSTATUS(st) : 1000 + WTERMSIG(st);
    return l;
}

TEST(CliTurnier, DateienUndTischeImNetz) {
    test::Ordner o;
    Spiel a = test::Gespielt(2, 5), b = test::Gespielt(3, 6), c = test::Gespielt(4, 7);
    // A leading equals sign would make a spreadsheet read the name as a formula; the row checked
    // further down shows it quoted with an apostrophe in front.
    b.Gruppenname(2) = "=Adler";
    ASSERT_EQ(SpielDateiSchreiben(a, o / "A.GVN"), 0);
    ASSERT_EQ(SpielDateiSchreiben(b, o / "B.GVN"), 0);
    ASSERT_EQ(SpielDateiSchreiben(c, o / "C.GVN"), 0);
    test::Testserver server({{"/b/spiel", test::Antwort("200 OK", SpielDateiText(b))},
                             {"/c/spiel", test::Antwort("200 OK", SpielDateiText(c))},
                             {"/kaputt", test::Antwort("200 OK", SpielDateiText(a).substr(0, 300))},
                             {"/alt", test::Antwort("404 Not Found", "")}});
    const std::string tischB = server.adresse("/b/spiel"), tischC = server.adresse("/c/spiel");

    // The same as "rangliste" of the files, the tables named as given.
    const Lauf l = Starten({"turnier", o / "A.GVN", tischB, tischC});
    EXPECT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    // Order and figures come from the library's comparison of the same three games as files, so
    // what is tested is that fetching B and C over HTTP changes nothing but the name in the first
    // column.
    const Spielvergleich soll = SpieleVergleichen({o / "A.GVN", o / "B.GVN", o / "C.GVN"});
    std::string erwartet = "tisch;gruppennr;gruppe;endvermoegen;platz\n";
    for (const Vergleichsplatz& p : soll.Rangliste)
        erwartet += (p.Datei.ends_with("A.GVN")   ? o / "A.GVN"
                     : p.Datei.ends_with("B.GVN") ? tischB
                                                  : tischC) +
                    ';' + std::to_string(p.Gruppe) + ';' + CsvFeld(p.Gruppenname) + ';' +
                    std::to_string(p.Endvermoegen) + ';' + std::to_string(p.Platz) + '\n';
    EXPECT_EQ(l.aus, erwartet);
    EXPECT_NE(l.aus.find(";2;\"'=Adler\";"), std::string::npos) << l.aus;

    // Missing tables are named with their error; the others are ranked; exit 5.
    const std::string weg = "http://127.0.0.1:" + std::to_string(test::FreierPort()) + "/spiel";
    // Seven tables, of which tischB and tischC can be read. The other five fail in different ways:
    // no listener, no file, a game cut after 300 bytes, a 404 and an https address.
    const Lauf f = Starten({"turnier", tischB, weg, o / "fehlt.GVN", server.adresse("/kaputt"),
                            server.adresse("/alt"), "https://127.0.0.1/spiel", tischC});
    EXPECT_EQ(f.status, 5);
    // The heading, three groups of game B and four of game C make eight lines.
    EXPECT_EQ(std::count(f.aus.begin(), f.aus.end(), '\n'), 1 + 3 + 4) << f.aus;
    for (const std::string& z : std::vector<std::string>{
             weg + ": Der Tisch ist nicht erreichbar.\n",
             o / "fehlt.GVN" + ": Die Datei gibt es nicht !\n",
             server.adresse("/alt") + ": Der Tisch antwortet mit 404",
             "https://127.0.0.1/spiel: Die Adresse https://127.0.0.1/spiel ist keine http-Adresse"})
        EXPECT_NE(f.fehler.find(z), std::string::npos) << z << "\n" << f.fehler;
    // For the cut game just the address and the colon are pinned, not the wording of the error.
    EXPECT_NE(f.fehler.find(server.adresse("/kaputt") + ": "), std::string::npos) << f.fehler;
    // One line for each of the five failing tables, and none for the two that were ranked.
    EXPECT_EQ(std::count(f.fehler.begin(), f.fehler.end(), '\n'), 5) << f.fehler;

    // Without a table: the call is wrong.
    const Lauf leer = Starten({"turnier"});
    // A wrong call ends with 3, apart from the 5 for tables that could not be read.
    EXPECT_EQ(leer.status, 3);
    EXPECT_NE(leer.fehler.find("turnier braucht mindestens einen Tisch."), std::string::npos);
    EXPECT_NE(Starten({"--help"}).aus.find("varlo-cli turnier TISCH"), std::string::npos);
}

} // namespace
} // namespace varlo

// What a table offers a tournament's host: the whole game of the shown
// state, the record's reasons never; and the tournament's code, kept with
// the groups' codes.
#include "pages/turnier.h"
#include "pages/zugang.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "tests/support/spielvergleich.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace varlo {
namespace {

using namespace varlo::seiten;
namespace fs = std::filesystem;

TEST(Turnierspiel, GanzesSpielOhneGruende) {
    Spiel s = Programmstartspiel();
    s.Gruppenname(2) = "Die Füchse";
    s.Bemerkung = "Klasse 7b";
    s.Erwerb(1, 5, 1) = 2;
    ASSERT_TRUE(AllesBerechnen(s));
    Spielprotokoll p;
    p.setWeggelassen(3);
    p.Anfuegen({"05.01.2027 09:00:00", "00:10:00", 1, 1, "2 Haus gekauft", ""});
    p.Anfuegen({"05.01.2027 09:05:00", "00:15:00", 1, 1, "1 Haus zurückgegeben",
                "Tippfehler von Herrn Geheimnis"});
    ASSERT_TRUE(p.BegruendungSetzen(3, "Kind hat geweint"));
    // The session notes each reason given as an entry of its own, which names it.
    p.Anfuegen({"05.01.2027 09:06:00", "00:16:00", 1, 1,
                "Begründung zu 2 Haus gekauft: Kind hat geweint", ""});
    p.Anfuegen({"05.01.2027 09:07:00", "00:17:00", 1, 1,
                "Begründung zu längst weggelassen: Herr Geheimnis fehlte", ""});

    const std::string bytes = Turnierspiel(s, p);
    for (const char* grund : {"Geheimnis", "Tippfehler", "geweint"})
        EXPECT_EQ(bytes.find(grund), std::string::npos) << grund;

    // Read as the host reads it: the same game, the record without reasons.
    Spiel gelesen = Programmstartspiel();
    Spielprotokoll protokoll;
    const LeseErgebnis r = SpielDateiLesenText(gelesen, protokoll, bytes);
    ASSERT_TRUE(r.vollstaendig());
    ASSERT_TRUE(r.luecken.empty());
    ASSERT_TRUE(NachDemLesen(gelesen));
    Spiel soll = s;
    ASSERT_TRUE(NachDemLesen(soll));
    EXPECT_EQ(test::Unterschied(gelesen, soll), "");
    ASSERT_EQ(protokoll.anzahl(), p.anzahl());
    EXPECT_EQ(protokoll.weggelassen(), 3u);
    for (std::size_t i = 0; i < p.anzahl(); ++i) {
        Protokolleintrag e = p.eintrag(i);
        e.Begruendung.clear();
        if (i == 2) e.Text = "Begründung zu 2 Haus gekauft";
        if (i == 3) e.Text = "Begründung";
        EXPECT_EQ(protokoll.eintrag(i), e) << i;
    }
    // Without a record: the game file as the program saves it.
    EXPECT_EQ(Turnierspiel(s, {}), SpielDateiText(s));
    EXPECT_EQ(TurnierPfad("abc_-9"), "/abc_-9/spiel.GVN");
}

struct Ordner {
    fs::path pfad;
    Ordner() {
        // A folder of this run's own, below the system's temporary folder.
        std::string vorlage = (fs::temp_directory_path() / "varlo-turnier-XXXXXX").string();
        if (::mkdtemp(vorlage.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), vorlage);
        pfad = vorlage;
    }
    ~Ordner() { fs::remove_all(pfad); }
};

TEST(Turniercode, BeiDenZugangscodes) {
    const Zugangscodes z = NeueZugangscodes();
    ASSERT_EQ(z.turnier.size(), 22u);
    for (const std::string& c : z.gruppe)
        EXPECT_NE(c, z.turnier);
    EXPECT_EQ(ZugangscodesLesen(ZugangscodesText(z)), z);
    // The same code as a group's is no file of ours.
    Zugangscodes doppelt = z;
    doppelt.turnier = z.gruppe[2];
    EXPECT_FALSE(ZugangscodesLesen(ZugangscodesText(doppelt)));

    Ordner o;
    const std::string pfad = (o.pfad / "zugangscodes").string();
    // A file of five codes (written before tournaments): the groups' codes
    // stay — the printed cards go on working — and a tournament code is added.
    Zugangscodes alt = z;
    alt.turnier.clear();
    {
        std::ofstream f(pfad);
        f << ZugangscodesText(alt);
    }
    ::chmod(pfad.c_str(), 0600);
    std::string fehler;
    const Zugangscodes geholt = ZugangscodesHolen(pfad, fehler);
    EXPECT_EQ(fehler, "");
    EXPECT_EQ(geholt.gruppe, z.gruppe);
    EXPECT_EQ(geholt.turnier.size(), 22u);
    EXPECT_EQ(ZugangscodesHolen(pfad, fehler), geholt);
    struct stat st {};
    ASSERT_EQ(::stat(pfad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // "Neue Zugangscodes" renews the tournament's code with the others.
    const Zugangscodes neu = ZugangscodesErneuern(pfad, fehler);
    EXPECT_NE(neu.turnier, geholt.turnier);
    EXPECT_EQ(ZugangscodesHolen(pfad, fehler), neu);
}

} // namespace
} // namespace varlo

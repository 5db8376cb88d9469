// A tournament evening on the loopback address: three tables, each a program
// of its own with its group pages on, and a host that ranks them all and
// shows the ranking on its audience window and its public page. Every loop
// waits for an event and ends by itself.
#include "pages/turnier.h"
#include "persistence/abruf.h"
#include "persistence/spieldatei.h"
#include "persistence/turnier.h"
#include "tests/persistence/spiele.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/gruppenseiten.h"
#include "ui/room/stand.h"
#include "ui/room/vorfuehrung.h"
#include "ui/views/frmTurnier.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// One table: its leader's program with the group pages on this computer only.
struct Tisch {
    TestAnwendung app;
    QTemporaryDir ordner;
    Gruppenseiten seiten{app, ordner.path()};
    explicit Tisch(const Spiel& s) {
        app.sitzung().Ersetzen(s, QStringLiteral("Spiel"), false);
        QString fehler;
        if (!seiten.Starten(Gruppenseiten::NurDieserRechner, 0, fehler))
            qFatal("%s", qPrintable(fehler));
    }
    // One house more for group g: a purchase on the board's road.
    void Kaufen(int g) {
        app.sitzung().Aendern(QStringLiteral("1 Haus"), [g](Spiel& t) {
            t.Erwerb(g, 5, 1) += 1;
            return true;
        });
    }
};

// The ranking the host should show: the core's, of the tables' games now.
std::vector<Turnierplatz> Soll(const std::vector<const Spiel*>& spiele) {
    std::vector<Tischwertung> w;
    for (const Spiel* s : spiele)
        w.push_back(TischspielWerten(SpielDateiText(*s)));
    return TurnierRangliste(w);
}

bool Gleich(const std::vector<Turnierplatz>& a, const std::vector<Turnierplatz>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Tisch != b[i].Tisch || a[i].Gruppe != b[i].Gruppe ||
            a[i].Endvermoegen != b[i].Endvermoegen || a[i].Platz != b[i].Platz)
            return false;
    return true;
}

} // namespace

class TurnierabendTest : public QObject {
    Q_OBJECT
  private slots:
    void dreiTischeUndGastgeber();
    void turnieradresseNurDasSpiel();
};

void TurnierabendTest::dreiTischeUndGastgeber() {
    std::vector<std::unique_ptr<Tisch>> tische;
    for (const auto& [g, j] : {std::pair{2, 5}, {3, 6}, {4, 5}})
        tische.push_back(std::make_unique<Tisch>(varlo::test::Gespielt(g, j)));
    const auto spiele = [&] {
        std::vector<const Spiel*> s;
        for (const auto& t : tische)
            s.push_back(&t->app.spiel());
        return s;
    };

    // The host: the Turnier window at its own pace (every 2 s), the
    // audience window in "Turnierstand", the public page from the same story.
    TestAnwendung host;
    QTemporaryDir hostordner;
    Vorfuehrung v(host.sitzung());
    frmPublikum publikum(host, v);
    Gruppenseiten hostseiten(host, hostordner.path());
    hostseiten.setVorfuehrung(&v);
    frmTurnier w(host);
    QObject::connect(&w, &frmTurnier::ranglisteGeaendert, &v,
                     [&] { v.setTurnierstand(w.saalzeilen()); });
    v.TurnierstandZeigen(true);
    for (std::size_t t = 0; t < tische.size(); ++t) {
        const QString adresse = tische[t]->seiten.turnieradresse();
        QVERIFY(adresse.endsWith(QStringLiteral("/spiel.GVN")));
        QVERIFY(w.TischHinzufuegen({QStringLiteral("Tisch %1").arg(t + 1), adresse}));
    }
    QTRY_VERIFY_WITH_TIMEOUT(Gleich(w.rangliste(), Soll(spiele())), 5000);
    for (int t = 0; t < 3; ++t)
        QVERIFY(w.stand(t).startsWith(QStringLiteral("Stand ")));
    QCOMPARE(publikum.zeilentexte().size(), std::size_t{9});

    // A purchase at the second table: in the host's ranking, on its
    // audience window and its public page within 3 s (a round is 2 s).
    const auto vorher = Soll(spiele());
    tische[1]->Kaufen(3);
    QVERIFY(!Gleich(Soll(spiele()), vorher));
    QElapsedTimer uhr;
    uhr.start();
    QTRY_VERIFY_WITH_TIMEOUT(Gleich(w.rangliste(), Soll(spiele())), 3000);
    QVERIFY(uhr.elapsed() <= 3000);
    const auto gesucht =
        TalerText(tische[1]->app.spiel().Vermoegen(3, tische[1]->app.spiel().endjahr()));
    bool gefunden = false;
    for (const QStringList& z : publikum.zeilentexte())
        gefunden = gefunden || (z[3] == gesucht && z[1].endsWith(QStringLiteral("(Tisch 2)")));
    QVERIFY(gefunden);
    const std::string json = seiten::SeiteJson(hostseiten.seite(0));
    QVERIFY(json.find("\"Turnierstand\"") != std::string::npos);
    QVERIFY(json.find(gesucht.toStdString()) != std::string::npos);

    // The third table stops answering: marked, its last figures kept.
    const int port = tische[2]->seiten.port();
    const auto zuletzt = Soll(spiele());
    tische[2]->seiten.Beenden();
    host.skript.zeitJetzt += 60;
    QTRY_VERIFY_WITH_TIMEOUT(w.stand(2).startsWith(QStringLiteral("nicht erreichbar seit ")), 5000);
    QVERIFY(w.stand(0).startsWith(QStringLiteral("Stand ")));
    QVERIFY(Gleich(w.rangliste(), zuletzt));
    QCOMPARE(publikum.zeilentexte().size(), std::size_t{9});
    // Meanwhile it plays on; it comes back by itself, with what it played.
    tische[2]->Kaufen(1);
    QString fehler;
    QVERIFY2(tische[2]->seiten.Starten(Gruppenseiten::NurDieserRechner, port, fehler),
             qPrintable(fehler));
    QTRY_VERIFY_WITH_TIMEOUT(w.stand(2).startsWith(QStringLiteral("Stand ")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Gleich(w.rangliste(), Soll(spiele())), 3000);
}

// A table's tournament address answers its game and nothing more; wrong
// codes get what wrong codes of the group pages get; the record's reasons
// never leave the table; new codes end the old address.
void TurnierabendTest::turnieradresseNurDasSpiel() {
    Tisch t(varlo::test::Gespielt(3, 5));
    t.Kaufen(2);
    const Spielprotokoll& p = t.app.sitzung().protokoll();
    QVERIFY(p.anzahl() > 0);
    const std::uint64_t letzter = p.weggelassen() + p.anzahl() - 1;
    QVERIFY(t.app.sitzung().BegruendungSetzen(letzter, QStringLiteral("Geheimer Grund 4711")));
    t.seiten.Veroeffentlichen();

    const std::string adresse = t.seiten.turnieradresse().toStdString();
    const std::string seite = t.seiten.seitenadresse(1).toStdString();
    std::string falsch = adresse;
    const std::size_t code = falsch.find("/spiel.GVN") - 1;
    falsch[code] = falsch[code] == 'A' ? 'B' : 'A';
    const std::string ohneSpiel =
        adresse.substr(0, adresse.size() - std::string("spiel.GVN").size());
    const auto r = Abrufen({adresse, falsch, seite + "spiel.GVN", ohneSpiel + "daten.json",
                            ohneSpiel, adresse + "?x=1"});
    QVERIFY2(r[0].ok(), r[0].fehler.c_str());
    QCOMPARE(r[0].bytes, seiten::Turnierspiel(t.app.spiel(), p));
    QVERIFY(r[0].bytes.find("Geheimer Grund") == std::string::npos);
    QVERIFY(r[0].bytes.find(t.app.spiel().Gruppenname(1)) != std::string::npos);
    QVERIFY(TischspielWerten(r[0].bytes).gelesen());
    for (std::size_t i = 1; i < r.size(); ++i)
        QVERIFY2(r[i].fehler.find("404") != std::string::npos, r[i].fehler.c_str());

    // New codes: the old address is told so; the new one answers.
    t.seiten.CodesErneuern();
    const auto neu = Abrufen({adresse, t.seiten.turnieradresse().toStdString()});
    QVERIFY2(neu[0].fehler.find("neue Zugangscodes") != std::string::npos, neu[0].fehler.c_str());
    QVERIFY2(neu[1].ok(), neu[1].fehler.c_str());
}

QTEST_MAIN(TurnierabendTest)
#include "turnierabend_test.moc"

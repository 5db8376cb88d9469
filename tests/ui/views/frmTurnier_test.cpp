// The host's tournament window: tables on the loopback address, a game file
// and the host's own game, fetched off the window's thread and ranked as the
// tournament's core ranks them; a table that stops answering keeps its last
// figures and comes back by itself; settings, printing and export.
#include "model/jahresrechnung.h"
#include "persistence/spieldatei.h"
#include "persistence/turnier.h"
#include "tests/persistence/spiele.h"
#include "tests/support/testserver.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/main/einstellungen.h"
#include "ui/views/frmTurnier.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

Spiel Gespielt(int gruppen, int jahre) {
    return varlo::test::Gespielt(gruppen, jahre);
}

std::string Ok(const Spiel& s) {
    return varlo::test::Antwort("200 OK", SpielDateiText(s));
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ranking the window should show: the core's, of the same games.
std::vector<Turnierplatz> Soll(const std::vector<Spiel>& spiele) {
    std::vector<Tischwertung> w;
    for (const Spiel& s : spiele)
        w.push_back(TischspielWerten(SpielDateiText(s)));
    return TurnierRangliste(w);
}

bool Gleich(const std::vector<Turnierplatz>& a, const std::vector<Turnierplatz>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Tisch != b[i].Tisch || a[i].Gruppe != b[i].Gruppe ||
            a[i].Gruppenname != b[i].Gruppenname || a[i].Endvermoegen != b[i].Endvermoegen ||
            a[i].Platz != b[i].Platz || a[i].Anteil != b[i].Anteil)
            return false;
    return true;
}

} // namespace

class TurnierTest : public QObject {
    Q_OBJECT
  private slots:
    void tischeImNetzDateiUndEigenesSpiel();
    void langsamerTischHaeltKeinenAuf();
    void eingabenUndEinstellungen();
    void druckenUndExportieren();
};

void TurnierTest::tischeImNetzDateiUndEigenesSpiel() {
    QTemporaryDir ordner;
    Spiel a = Gespielt(2, 5), b = Gespielt(4, 6), c = Gespielt(3, 5), d = Gespielt(1, 5);
    b.Gruppenname(1) = "<b>Gilde</b>";
    varlo::test::Testserver server({{"/a", Ok(a)}, {"/b", Ok(b)}, {"/c", Ok(c)}});
    const QString datei = ordner.filePath("D.GVN");
    QVERIFY(SpielDateiSchreiben(d, datei.toStdString()) == 0);

    TestAnwendung app;
    app.skript.zeitJetzt = 10 * 3600 + 5 * 60 + 7;
    const Spiel eigenes = app.spiel();
    frmTurnier w(app);
    w.setTakt(50);
    w.grenzen = {MaxDateigroesse, 500, 700};
    QAbstractItemModelTester pruefer(const_cast<Turniermodell*>(&w.modell()));
    for (const auto& [name, quelle] : {std::pair{"Tisch A", server.adresse("/a")},
                                       {"Tisch B", server.adresse("/b")},
                                       {"Tisch C", server.adresse("/c")},
                                       {"Datei D", datei.toStdString()}})
        QVERIFY(w.TischHinzufuegen({QString::fromUtf8(name), QString::fromStdString(quelle)}));
    w.findChild<QPushButton*>("cmdEigenes")->click();
    QCOMPARE(w.tische().back(), (Turniertisch{QStringLiteral("Eigener Tisch"), QString()}));

    // Every table ranked as the core ranks the same games; the window's
    // thread went on meanwhile (the rounds run beside it).
    QTRY_VERIFY(Gleich(w.rangliste(), Soll({a, b, c, d, eigenes})));
    for (int t = 0; t < 5; ++t)
        QVERIFY(w.antworten(t) >= 1);
    for (int t = 0; t < 5; ++t)
        QCOMPARE(w.stand(t), QStringLiteral("Stand 10:05:07"));
    const Turniermodell& m = w.modell();
    QCOMPARE(m.rowCount(), 2 + 4 + 3 + 1 + 4);
    QCOMPARE(m.Text(0, Turniermodell::Platz), QStringLiteral("1"));
    QCOMPARE(m.Text(0, Turniermodell::Anteil), QStringLiteral("100 %"));
    auto* tische = w.findChild<QTableWidget*>("grdTische");
    QCOMPARE(tische->rowCount(), 5);
    QCOMPARE(tische->item(4, 1)->text(), QStringLiteral("(eigenes Spiel)"));

    // A purchase at table A: the host's ranking follows within a round or two.
    Spiel a2 = a;
    a2.Erwerb(1, 5, 2) += 1; // one house more
    QVERIFY(AllesBerechnen(a2));
    QVERIFY(!Gleich(Soll({a2, b, c, d, eigenes}), Soll({a, b, c, d, eigenes})));
    server.Antworten("/a", Ok(a2));
    w.Abrufen();
    QTRY_VERIFY(Gleich(w.rangliste(), Soll({a2, b, c, d, eigenes})));

    // Table B stops answering: marked since then, its last figures kept.
    server.Antworten("/b", ""); // the connection closes without an answer
    app.skript.zeitJetzt += 60;
    const int danach = w.antworten(1);
    QTRY_VERIFY(w.antworten(1) >= danach + 2);
    QCOMPARE(w.stand(1), QStringLiteral("nicht erreichbar seit 10:06:07"));
    QVERIFY(!tische->item(1, 2)->toolTip().isEmpty());
    QVERIFY(Gleich(w.rangliste(), Soll({a2, b, c, d, eigenes})));
    // Table C answers something that is no game: the reader's message.
    server.Antworten("/c", varlo::test::Antwort("200 OK", "Einkaufsliste\r\n"));
    const int spaeter = w.antworten(2);
    QTRY_VERIFY(w.antworten(2) >= spaeter + 2);
    QCOMPARE(w.stand(2), QStringLiteral("Keine VARLO-Auswertung !"));
    QCOMPARE(w.stand(1), QStringLiteral("nicht erreichbar seit 10:06:07"));
    // Both come back by themselves.
    server.Antworten("/b", Ok(b));
    server.Antworten("/c", Ok(c));
    app.skript.zeitJetzt += 60;
    const int zurueck = w.antworten(1), zurueck2 = w.antworten(2);
    QTRY_VERIFY(w.antworten(1) >= zurueck + 2 && w.antworten(2) >= zurueck2 + 2);
    QCOMPARE(w.stand(1), QStringLiteral("Stand 10:07:07"));
    QCOMPARE(w.stand(2), QStringLiteral("Stand 10:07:07"));

    // The host's own game through the session's road: the next round has it.
    QVERIFY(app.sitzung().Aendern(QStringLiteral("Kauf"), [](Spiel& s) {
        s.Erwerb(2, 5, 1) = 2; // two houses
        return true;
    }));
    const Spiel eigenes2 = app.spiel();
    QVERIFY(!Gleich(Soll({a2, b, c, d, eigenes2}), Soll({a2, b, c, d, eigenes})));
    QTRY_VERIFY(Gleich(w.rangliste(), Soll({a2, b, c, d, eigenes2})));

    // A table taken out: its groups go with it.
    tische->selectRow(0);
    w.findChild<QPushButton*>("cmdEntfernen")->click();
    QCOMPARE(w.tische().size(), std::size_t{4});
    QTRY_VERIFY(Gleich(w.rangliste(), Soll({b, c, d, eigenes2})));
}

// A table that takes its time to answer holds back no other: each is
// fetched on its own.
void TurnierTest::langsamerTischHaeltKeinenAuf() {
    Spiel a = Gespielt(2, 5), b = Gespielt(3, 5);
    varlo::test::Testserver server({{"/a", Ok(a)}});
    TestAnwendung app;
    frmTurnier w(app);
    w.setTakt(50);
    w.grenzen = {MaxDateigroesse, 5000, 20000};
    QVERIFY(
        w.TischHinzufuegen({QStringLiteral("A"), QString::fromStdString(server.adresse("/a"))}));
    QVERIFY(w.TischHinzufuegen(
        {QStringLiteral("Langsam"), QString::fromStdString(server.adresse("/langsam"))}));
    QTRY_VERIFY(Gleich(w.rangliste(), Soll({a})));
    server.Antworten("/a", Ok(b));
    QTRY_VERIFY(Gleich(w.rangliste(), Soll({b})));
    const int schnell = w.antworten(0);
    QTRY_VERIFY(w.antworten(0) >= schnell + 5);
    QCOMPARE(w.antworten(1), 0);
    QCOMPARE(w.stand(1), QStringLiteral("wird abgerufen …"));
}

void TurnierTest::eingabenUndEinstellungen() {
    TestAnwendung app;
    frmTurnier w(app);
    w.setTakt(50);
    QSignalSpy geaendert(&w, &frmTurnier::tischeGeaendert);
    // Only http; nothing typed: a word, nothing added.
    app.skript.antworten = {Antwort::OK, Antwort::OK};
    QVERIFY(!w.TischHinzufuegen({QStringLiteral("X"), QStringLiteral("https://127.0.0.1/t")}));
    w.cmdHinzufuegen_Click();
    QCOMPARE(app.skript.nachrichten.size(), 2);
    QVERIFY(w.tische().empty());
    QCOMPARE(geaendert.count(), 0);
    // A table once per address; a missing name becomes "Tisch n".
    const QString adresse = QStringLiteral("http://127.0.0.1:%1/t").arg(varlo::test::FreierPort());
    QVERIFY(w.TischHinzufuegen({QString(), adresse}));
    QVERIFY(w.TischHinzufuegen({QStringLiteral("Doppelt"), adresse}));
    QCOMPARE(w.tische(), (std::vector<Turniertisch>{{QStringLiteral("Tisch 1"), adresse}}));
    QCOMPARE(geaendert.count(), 1);
    // Nothing listens there: unreachable, nothing ranked.
    QTRY_VERIFY(w.antworten(0) >= 1);
    QVERIFY(w.stand(0).startsWith(QStringLiteral("nicht erreichbar seit ")));
    QVERIFY(w.rangliste().empty());
    QVERIFY(!w.findChild<QPushButton*>("cmdDrucken")->isEnabled());

    // The list kept in the settings file and read back.
    QTemporaryDir ordner;
    const QString ini = ordner.filePath("varlo.ini");
    Einstellungen e;
    e.Turnier = {{QStringLiteral("Tisch 1"), adresse},
                 {QStringLiteral("Wir"), QString()},
                 {QStringLiteral("Kiste \"=1\""), QStringLiteral("/tmp/ein spiel.GVN")}};
    QVERIFY(EinstellungenSchreiben(ini, e));
    QString meldung;
    QCOMPARE(EinstellungenLesen(ini, &meldung).Turnier, e.Turnier);
    QCOMPARE(meldung, QString());
    frmTurnier neu(app);
    neu.setTakt(50);
    neu.setTische(EinstellungenLesen(ini).Turnier);
    QCOMPARE(neu.tische(), e.Turnier);
    QTRY_VERIFY(neu.antworten(0) >= 1 && neu.antworten(1) >= 1 && neu.antworten(2) >= 1);
}

void TurnierTest::druckenUndExportieren() {
    QTemporaryDir ordner;
    Spiel a = Gespielt(2, 5);
    a.Gruppenname(2) = "=Summe";
    varlo::test::Testserver server({{"/a", Ok(a)}});
    TestAnwendung app;
    frmTurnier w(app);
    w.setTakt(50);
    QVERIFY(w.TischHinzufuegen(
        {QStringLiteral("<i>Nord</i>"), QString::fromStdString(server.adresse("/a"))}));
    QVERIFY(w.TischHinzufuegen({QStringLiteral("Wir"), QString()}));
    QTRY_VERIFY(w.rangliste().size() == 6);

    const QString ziel = ordner.filePath("turnier");
    w.ZielWaehlen = [&] { return ziel.toStdString(); };
    w.findChild<QPushButton*>("cmdExportieren")->click();
    QCOMPARE(Inhalt(ziel + ".csv"),
             QByteArray::fromStdString(TurnierCsv(w.rangliste(), {"<i>Nord</i>", "Wir"})));
    QVERIFY(Inhalt(ziel + ".csv").contains("<i>Nord</i>;2;\"'=Summe\";"));
    QCOMPARE(app.meldungen.size(), 1);
    QCOMPARE(app.meldungen[0].text, QStringLiteral("Datei gespeichert unter turnier.csv"));

    // The workbook, ".xlsx" added to the name.
    w.MappeWaehlen = [&] { return ziel.toStdString(); };
    w.findChild<QPushButton*>("cmdMappe")->click();
    QVERIFY(Inhalt(ziel + ".xlsx").startsWith("PK"));
    QCOMPARE(app.meldungen.size(), 2);
    QCOMPARE(app.meldungen[1].text, QStringLiteral("Datei gespeichert unter turnier.xlsx"));

    const QString pdf = ordner.filePath("turnier.pdf");
    app.drucken.Dialog = [&](QPrinter& drucker, Druckdialog) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        return true;
    };
    w.findChild<QPushButton*>("cmdDrucken")->click();
    QVERIFY(Inhalt(pdf).startsWith("%PDF"));
    QTRY_VERIFY(w.antworten(0) >= 2 && w.antworten(1) >= 2);
}

QTEST_MAIN(TurnierTest)
#include "frmTurnier_test.moc"

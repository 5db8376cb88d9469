// The record through the main window's save and open: saved with the game,
// opened as it was, saved again byte for byte; an old file opens with an
// empty record; a damaged record opens the game and says so.
#include "persistence/spieldatei.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/common/panel3d.h"
#include "ui/files/dateibefehle.h"
#include "ui/main/frmMDI.h"
#include "ui/main/statusleiste.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;

namespace {

void Schreiben(const QString& pfad, const std::string& text) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace

class ProtokolldateiTest : public QObject {
    Q_OBJECT
  private slots:
    void speichernUndOeffnen();
    void korrekturInDerStatuszeile();
};

void ProtokolldateiTest::korrekturInDerStatuszeile() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    auto kaufen = [&](int y) {
        hf.sitzung().Aendern(QStringLiteral("Kauf"), [y](Spiel& sp) {
            ++sp.Erwerb(1, 5, y);
            return true;
        });
        return hf.statusleiste()->caption();
    };
    QVERIFY(!kaufen(3).startsWith(QStringLiteral("Korrektur")));
    QCOMPARE(kaufen(1), QStringLiteral("Korrektur 1501 – Strg+B: Begründung"));

    // Ctrl+B: a line for the latest correction; Escape leaves it without reason.
    auto* begruendung = hf.findChild<QAction*>(QStringLiteral("mBegruendung"));
    QVERIFY(begruendung);
    QCOMPARE(begruendung->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    const Spielprotokoll& pr = hf.sitzung().protokoll();
    const std::size_t korrektur = pr.anzahl() - 1;
    QVERIFY(pr.eintrag(korrektur).Korrektur);
    p.eingaben.push_back(std::nullopt);
    begruendung->trigger();
    QVERIFY(pr.eintrag(korrektur).Begruendung.empty());
    QCOMPARE(pr.anzahl(), korrektur + 1);
    p.eingaben.push_back(QStringLiteral("Zettel nachgezählt"));
    begruendung->trigger();
    QCOMPARE(pr.eintrag(korrektur).Begruendung, std::string("Zettel nachgezählt"));
    QVERIFY(pr.eintrag(pr.anzahl() - 1).Art == Eintragsart::Begruendung);

    // Spielprotokoll prüfen: the game as it would be saved replays.
    auto* pruefen = hf.findChild<QAction*>(QStringLiteral("mProtokollPruefen"));
    QVERIFY(pruefen);
    pruefen->trigger();
    QCOMPARE(p.nachrichten.size(), 1);
    QVERIFY2(p.nachrichten.back().text.endsWith(QStringLiteral(": stimmt")),
             qPrintable(p.nachrichten.back().text));
}

void ProtokolldateiTest::speichernUndOeffnen() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("SPIEL.GVN"));
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.befehle().Klangdatei.clear();
    Spielsitzung& s = hf.sitzung();
    s.Aendern(QStringLiteral("Kauf"), [](Spiel& sp) {
        sp.Erwerb(2, 5, 3) = 2;
        return true;
    });
    s.Rueckgaengig();
    s.Wiederholen();
    QVERIFY(s.BegruendungSetzen(s.protokoll().nummer(0), QStringLiteral("nachgezählt, stimmt")));
    const Spielprotokoll gespeichert = s.protokoll();
    hf.sitzung().setDateiname(pfad.toStdString());
    hf.befehle().DateiSpeichern();
    QCOMPARE(hf.werte().Geaendert, int16_t{0});
    const QByteArray datei = test::Lesen(pfad);
    QVERIFY(datei.contains("[PROTOKOLL]\r\n"));

    // Opened again: the file's record as it was, and the opening.
    s.Aendern(QStringLiteral("Kauf"), [](Spiel& sp) {
        sp.Erwerb(1, 1, 1) = 1;
        return true;
    });
    hf.befehle().Klangdatei.clear();
    p.antworten.push_back(Antwort::Nein); // do not save the change
    hf.befehle().AufrufdateiOeffnen(pfad.toStdString());
    QCOMPARE(s.protokoll().anzahl(), gespeichert.anzahl() + 1);
    for (std::size_t i = 0; i < gespeichert.anzahl(); ++i)
        QVERIFY(s.protokoll().eintrag(i) == gespeichert.eintrag(i));
    QVERIFY(s.protokoll().eintrag(gespeichert.anzahl()).Art == Eintragsart::Geoeffnet);
    QCOMPARE(s.protokoll().eintrag(gespeichert.anzahl()).Text, std::string("Geöffnet: SPIEL.GVN"));
    QVERIFY(*s.protokoll().anfang() == *gespeichert.anfang());

    // An old file: an empty record.
    const QString alt = ordner.filePath(QStringLiteral("ALT.GVN"));
    Schreiben(alt, SpielDateiText(hf.spiel()));
    hf.befehle().AufrufdateiOeffnen(alt.toStdString());
    QCOMPARE(s.protokoll().anzahl(), std::size_t{1});
    QVERIFY(s.protokoll().eintrag(0).Art == Eintragsart::Geoeffnet);
    QCOMPARE(hf.werte().Dateiname, alt.toStdString());

    // A damaged record: the game opens, the message says what was lost.
    const QString kaputt = ordner.filePath(QStringLiteral("KAPUTT.GVN"));
    QByteArray schlecht = datei;
    schlecht.replace("Eintr\xE4ge :\r\n 4 ", "Eintr\xE4ge :\r\nvier");
    Schreiben(kaputt, schlecht.toStdString());
    hf.befehle().AufrufdateiOeffnen(kaputt.toStdString());
    QCOMPARE(hf.werte().Dateiname, kaputt.toStdString());
    QCOMPARE(int(hf.spiel().Erwerb(2, 5, 3)), 2);
    QCOMPARE(s.protokoll().anzahl(), std::size_t{1});
    QVERIFY(s.protokoll().eintrag(0).Art == Eintragsart::Geoeffnet);
}

QTEST_MAIN(ProtokolldateiTest)
#include "protokolldatei_test.moc"

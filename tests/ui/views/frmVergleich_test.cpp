// The window that compares games: files added one by one, the ranking of the
// readable ones, the unreadable named, printing and export; no file changes.
#include "model/jahresrechnung.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "persistence/spielvergleich.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/views/frmVergleich.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

Spiel Gespielt(int gruppen, int jahre, int kauf) {
    Spiel s;
    s.AnzGruppen = static_cast<int16_t>(gruppen);
    s.AnzJahre = static_cast<int16_t>(jahre);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    for (int y = 1; y <= jahre; ++y) {
        s.AktJahr = static_cast<int16_t>(y);
        for (int g = 1; g <= gruppen; ++g)
            s.Erwerb(g, ArtKornfeld, y) = static_cast<int16_t>((g * kauf + y) % 3);
        AllesBerechnen(s);
    }
    s.AktJahr = 1;
    AllesBerechnen(s);
    return s;
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three files in a folder: two games and the first cut in half.
struct DreiDateien {
    QTemporaryDir ordner;
    std::string a, b, c;
    QMap<QString, QByteArray> vorher;

    DreiDateien() {
        a = ordner.filePath("A.GVN").toStdString();
        b = ordner.filePath("B.GVN").toStdString();
        c = ordner.filePath("C.GVN").toStdString();
        Spiel erstes = Gespielt(2, 5, 1), zweites = Gespielt(4, 6, 2);
        erstes.Gruppenname(2) = "<b>Gilde</b>";
        SpielDateiSchreiben(erstes, a);
        SpielDateiSchreiben(zweites, b);
        const QByteArray ganz = Inhalt(QString::fromStdString(a));
        QFile kaputt(QString::fromStdString(c));
        kaputt.open(QIODevice::WriteOnly);
        kaputt.write(ganz.left(ganz.size() / 2));
        kaputt.close();
        for (const QString& n : QDir(ordner.path()).entryList(QDir::Files))
            vorher[n] = Inhalt(ordner.filePath(n));
    }
    bool unveraendert() const {
        QMap<QString, QByteArray> jetzt;
        for (const QString& n : QDir(ordner.path()).entryList(QDir::Files))
            if (!n.endsWith(".csv") && !n.endsWith(".pdf")) jetzt[n] = Inhalt(ordner.filePath(n));
        return jetzt == vorher;
    }
};

} // namespace

class VergleichTest : public QObject {
    Q_OBJECT
  private slots:
    void dreiDateienEineKaputt();
    void entfernenUndAbbrechen();
    void druckenUndExportieren();
    void gespeichertesSpielZaehltNeu();
};

void VergleichTest::dreiDateienEineKaputt() {
    DreiDateien d;
    TestAnwendung app;
    frmVergleich w(app);
    QAbstractItemModelTester pruefer(const_cast<Vergleichsmodell*>(&w.modell()));
    std::deque<std::string> wahl = {d.a, d.c, d.b};
    w.DateiWaehlen = [&] {
        std::string p = wahl.front();
        wahl.pop_front();
        return p;
    };
    auto* hinzufuegen = w.findChild<QPushButton*>("cmdHinzufuegen");
    for (int i = 0; i < 3; ++i)
        hinzufuegen->click();
    QCOMPARE(w.findChild<QListWidget*>("lstDateien")->count(), 3);

    // The two good games, every group once, as the plain ranking has them.
    const Spielvergleich erwartet = SpieleVergleichen({d.a, d.b});
    const Vergleichsmodell& m = w.modell();
    QCOMPARE(m.rowCount(), 2 + 4);
    for (int r = 0; r < m.rowCount(); ++r) {
        const Vergleichsplatz& p = erwartet.Rangliste[static_cast<std::size_t>(r)];
        const QString zeile[] = {
            QString::number(p.Platz), QFileInfo(QString::fromStdString(p.Datei)).fileName(),
            QString::fromStdString(p.Gruppenname), QString::number(p.Endvermoegen),
            p.Anteil ? QStringLiteral("%1 %").arg(*p.Anteil) : QString()};
        for (int c = 0; c < Vergleichsmodell::AnzSpalten; ++c)
            QCOMPARE(m.data(m.index(r, c), Qt::DisplayRole).toString(), zeile[c]);
    }
    QCOMPARE(m.text(0, Vergleichsmodell::Anteil), QStringLiteral("100 %"));

    // The third is named with its error, in one line.
    auto* fehler = w.findChild<QLabel*>("lblFehler");
    QVERIFY(!fehler->isHidden());
    QVERIFY2(fehler->text().startsWith("C.GVN: "), qPrintable(fehler->text()));
    QVERIFY2(fehler->text().contains("gelesen bis Zeile"), qPrintable(fehler->text()));
    QVERIFY(!fehler->text().contains('\n'));
    QVERIFY(d.unveraendert());
}

void VergleichTest::entfernenUndAbbrechen() {
    DreiDateien d;
    TestAnwendung app;
    frmVergleich w(app);
    QVERIFY(!w.findChild<QPushButton*>("cmdDrucken")->isEnabled());
    QVERIFY(!w.findChild<QPushButton*>("cmdEntfernen")->isEnabled());
    for (const std::string& p : {d.a, d.c, d.a})
        w.DateiHinzufuegen(p);
    QCOMPARE(w.dateien(), (std::vector<std::string>{d.a, d.c}));
    // Nothing chosen in the file dialog: nothing changes.
    w.DateiWaehlen = [] { return std::string(); };
    w.cmdHinzufuegen_Click();
    QCOMPARE(w.dateien().size(), std::size_t{2});
    // The damaged file taken out: its message goes with it.
    auto* liste = w.findChild<QListWidget*>("lstDateien");
    liste->setCurrentRow(1);
    w.findChild<QPushButton*>("cmdEntfernen")->click();
    QCOMPARE(w.dateien(), std::vector<std::string>{d.a});
    QVERIFY(w.findChild<QLabel*>("lblFehler")->isHidden());
    QCOMPARE(w.modell().rowCount(), 2);
    QVERIFY(w.findChild<QPushButton*>("cmdDrucken")->isEnabled());
}

void VergleichTest::druckenUndExportieren() {
    DreiDateien d;
    TestAnwendung app;
    frmVergleich w(app);
    for (const std::string& p : {d.a, d.c, d.b})
        w.DateiHinzufuegen(p);

    // Export: the CSV of the ranking, ".csv" added to the name.
    const QString ziel = d.ordner.filePath("rang");
    w.ZielWaehlen = [&] { return ziel.toStdString(); };
    w.findChild<QPushButton*>("cmdExportieren")->click();
    // For a spreadsheet: the byte-order mark first.
    QCOMPARE(Inhalt(ziel + ".csv"),
             QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(VergleichCsv(w.vergleich())));
    QCOMPARE(app.meldungen.size(), 1);
    QCOMPARE(app.meldungen[0].text, QStringLiteral("Datei gespeichert unter rang.csv"));
    // Over an existing file only when the leader says so.
    QFile::resize(ziel + ".csv", 0);
    app.skript.antworten = {Antwort::Nein};
    w.cmdExportieren_Click();
    QCOMPARE(QFileInfo(ziel + ".csv").size(), 0);
    // Enter never replaces it: "Nein" is the question's default.
    QCOMPARE(app.skript.nachrichten.back().vorauswahl, Vorauswahl::Zweiter);
    // A folder that is not there: the file error, nothing written.
    w.ZielWaehlen = [&] { return d.ordner.filePath("fehlt/rang.csv").toStdString(); };
    w.cmdExportieren_Click();
    QCOMPARE(app.skript.nachrichten.size(), 2);
    QVERIFY(!QFileInfo::exists(d.ordner.filePath("fehlt")));

    // Printing into a PDF file.
    const QString pdf = d.ordner.filePath("rang.pdf");
    app.drucken.Dialog = [&](QPrinter& drucker, Druckdialog) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        return true;
    };
    w.findChild<QPushButton*>("cmdDrucken")->click();
    QVERIFY(Inhalt(pdf).startsWith("%PDF"));
    QVERIFY(d.unveraendert());
}

// The game in play saved into a compared file: the ranking follows; a save
// into another file leaves it as it is.
void VergleichTest::gespeichertesSpielZaehltNeu() {
    DreiDateien d;
    TestAnwendung app;
    frmVergleich w(app);
    w.DateiHinzufuegen(d.a);
    QCOMPARE(w.modell().rowCount(), 2);
    SpielDateiSchreiben(Gespielt(3, 5, 2), d.a);
    app.programmwerte.Dateiname = d.b;
    app.testsitzung.Gesichert();
    QCOMPARE(w.modell().rowCount(), 2);
    app.programmwerte.Dateiname = d.a;
    app.testsitzung.Gesichert();
    QCOMPARE(w.modell().rowCount(), 3);
}

QTEST_MAIN(VergleichTest)
#include "frmVergleich_test.moc"

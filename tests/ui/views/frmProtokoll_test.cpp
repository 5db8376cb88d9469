// The record's window: newest first, the filters and the search, following
// the game live, a double click to the board's group and year, the reason
// through the session, copying the selection, the CSV of the entries shown.
#include "tests/ui/support/test_anwendung.h"
#include "ui/views/frmProtokoll.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;

namespace {

// Goes through the session's Aendern, so the purchase is recorded and can be undone. In the record
// k = 5 reads "Haus" and k = 1 "Land", and y = 4 is the year 1504. The sum is an int cut back to
// int16_t unchecked, so n must stay small; it may be negative.
void Kaufen(Spielsitzung& s, int g, int k, int y, int n) {
    s.Aendern(QStringLiteral("Kauf"), [=](Spiel& sp) {
        sp.Erwerb(g, k, y) = static_cast<int16_t>(sp.Erwerb(g, k, y) + n);
        return true;
    });
}

// Reads the model as filtered, top row first, so a comparison checks both the choice of entries
// and their order.
QStringList Texte(frmProtokoll& f) {
    QStringList t;
    for (int z = 0; z < f.modell().rowCount(); ++z)
        t << f.modell().index(z, Protokollmodell::Text).data().toString();
    return t;
}

} // namespace

// Each case builds its own TestAnwendung and window, so no record or filter carries over from one
// to the next.
class ProtokollfensterTest : public QObject {
    Q_OBJECT
  private slots:
    void filterUndSuche_data();
    void filterUndSuche();
    void doppelklickBegruendungKopieUndCsv();
    void folgtDemSpielBisZurGrenze();
    void korrekturenMarkiertUndGefiltert();
};

// Corrections stand out and can be shown alone; the group column holds the
// longest name whole.
void ProtokollfensterTest::korrekturenMarkiertUndGefiltert() {
    test::TestAnwendung a;
    a.testsitzung.Aendern(QStringLiteral("Namen"), [](Spiel& s) {
        s.Gruppenname(3) = "Die Ritter vom sehr langen Namen";
        return true;
    });
    frmProtokoll f(a);
    Kaufen(a.testsitzung, 1, 5, 4, 1);
    Kaufen(a.testsitzung, 3, 5, 2, 1); // before 1504: a correction
    Kaufen(a.testsitzung, 2, 5, 4, 1);
    // Newest first: row 0 is group 2's purchase, row 1 group 3's in 1502, row 2 group 1's and row
    // 3 the renaming. Only row 1 may be marked.
    QVERIFY(f.modell().index(1, Protokollmodell::Zeit).data(Qt::BackgroundRole).isValid());
    QVERIFY(f.modell()
                .index(1, Protokollmodell::Text)
                .data(Qt::ToolTipRole)
                .toString()
                .startsWith(QStringLiteral("Korrektur")));
    QVERIFY(!f.modell().index(0, Protokollmodell::Zeit).data(Qt::BackgroundRole).isValid());
    auto* nur = f.findChild<QCheckBox*>("chkKorrekturen");
    QVERIFY(nur);
    nur->setChecked(true);
    QCOMPARE(Texte(f), (QStringList{"1 Haus gekauft"}));
    // 1501 is a correction too, so it must join the filtered list at once: 1 + 1 = 2 rows.
    Kaufen(a.testsitzung, 4, 5, 1, 1);
    QCOMPARE(f.modell().rowCount(), 2);
    nur->setChecked(false);
    // The renaming and four purchases. The renaming counts although it came before the window was
    // built.
    QCOMPARE(f.modell().rowCount(), 5);
    // Measured in the list's own font, so the check holds whatever font the machine uses.
    const int breite = f.liste()->fontMetrics().horizontalAdvance(
        QStringLiteral("Die Ritter vom sehr langen Namen"));
    QVERIFY(f.liste()->horizontalHeader()->sectionSize(Protokollmodell::Gruppe) >= breite);
    QVERIFY(f.liste()->wordWrap());
}

// The entries appended while a filter stands join it; those the bound drops
// leave it; new names filter anew.
void ProtokollfensterTest::folgtDemSpielBisZurGrenze() {
    test::TestAnwendung a;
    frmProtokoll f(a);
    // Checks the model's signals and indexes at every change and fails the test when rows come or
    // go without proper notice.
    QAbstractItemModelTester pruefer(&f.modell());
    f.findChild<QLineEdit*>("txtSuche")->setText(QStringLiteral("haus"));
    Kaufen(a.testsitzung, 1, 5, 2, 1);
    Kaufen(a.testsitzung, 1, 1, 2, 1);
    Kaufen(a.testsitzung, 1, 5, 2, 2);
    QCOMPARE(Texte(f), (QStringList{"2 Haus gekauft", "1 Haus gekauft"}));
    a.testsitzung.Aendern(QStringLiteral("Namen"), [](Spiel& s) {
        s.Gruppenname(1) = "Haushälter";
        return true;
    });
    // The search covers group names as well. Group 1 is now "Haushälter", so its land purchase
    // matches "haus" although its own text does not.
    QCOMPARE(Texte(f), (QStringList{"Namen: Deutscher Orden -> Haushälter", "2 Haus gekauft",
                                    "1 Land gekauft", "1 Haus gekauft"}));

    // Up to the bound and past it: the oldest go, the newest come on top.
    f.findChild<QLineEdit*>("txtSuche")->setText(QStringLiteral("Land"));
    QCOMPARE(Texte(f), (QStringList{"1 Land gekauft"}));
    const std::size_t bisher = a.testsitzung.protokoll().anzahl();
    // Four entries exist, so the loop adds Grenze - 2 and the total reaches Grenze + 2: exactly
    // two must drop out. Taking turns between -1 and 1 makes each round a real change while the
    // figure never strays more than one from its start.
    for (std::size_t i = bisher; i < Spielprotokoll::Grenze + 2; ++i)
        Kaufen(a.testsitzung, 2, 5, 3, i % 2 ? 1 : -1);
    QCOMPARE(a.testsitzung.protokoll().weggelassen(), std::uint64_t{2});
    QCOMPARE(Texte(f), QStringList{}); // the two oldest went, the land among them
    // The filter still works after entries have dropped out: a new match appears alone at the top.
    Kaufen(a.testsitzung, 2, 1, 3, 1);
    QCOMPARE(Texte(f), (QStringList{"1 Land gekauft"}));
    f.findChild<QLineEdit*>("txtSuche")->clear();
    QCOMPARE(f.modell().rowCount(), int(Spielprotokoll::Grenze));
}

// Qt Test calls this first and then runs filterUndSuche once per row. Index 0 of either box means
// all; otherwise the index is the group's number or the year after 1500, so 3 is 1503.
void ProtokollfensterTest::filterUndSuche_data() {
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<int>("jahr");
    QTest::addColumn<QString>("suche");
    QTest::addColumn<QStringList>("texte");
    const QStringList alle = {"Rückgängig: Kauf", "1 Land gekauft", "2 Haus gekauft",
                              "3 Haus gekauft"};
    QTest::newRow("all_newest_first") << 0 << 0 << QString() << alle;
    QTest::newRow("group_2") << 2 << 0 << QString()
                             << QStringList{"Rückgängig: Kauf", "1 Land gekauft"};
    QTest::newRow("year_1503") << 0 << 3 << QString() << QStringList{"2 Haus gekauft"};
    QTest::newRow("search_any_case")
        << 0 << 0 << QStringLiteral("HAUS") << QStringList{"2 Haus gekauft", "3 Haus gekauft"};
    // No entry's text holds this word; it matches through the name of group 2.
    QTest::newRow("search_group_name") << 0 << 0 << QStringLiteral("Schwertbr")
                                       << QStringList{"Rückgängig: Kauf", "1 Land gekauft"};
    // Each filter alone would find something, but group 1 bought only houses in 1503, so together
    // they leave nothing.
    QTest::newRow("nothing") << 1 << 3 << QStringLiteral("Land") << QStringList{};
}

void ProtokollfensterTest::filterUndSuche() {
    QFETCH(int, gruppe);
    QFETCH(int, jahr);
    QFETCH(QString, suche);
    QFETCH(QStringList, texte);
    test::TestAnwendung a;
    frmProtokoll f(a);
    QAbstractItemModelTester pruefer(&f.modell());
    Kaufen(a.testsitzung, 1, 5, 2, 3);
    Kaufen(a.testsitzung, 1, 5, 3, 2);
    Kaufen(a.testsitzung, 2, 1, 2, 1); // followed live
    // Undoing adds an entry instead of removing one. It belongs to group 2, whose purchase it
    // takes back.
    a.testsitzung.Rueckgaengig();
    f.findChild<QComboBox*>("cboGruppe")->setCurrentIndex(gruppe);
    f.findChild<QComboBox*>("cboJahr")->setCurrentIndex(jahr);
    f.findChild<QLineEdit*>("txtSuche")->setText(suche);
    QCOMPARE(Texte(f), texte);
}

void ProtokollfensterTest::doppelklickBegruendungKopieUndCsv() {
    test::TestAnwendung a;
    frmProtokoll f(a);
    Kaufen(a.testsitzung, 3, 5, 4, 2);
    Kaufen(a.testsitzung, 1, 1, 2, 1);
    QCOMPARE(Texte(f), (QStringList{"1 Land gekauft", "2 Haus gekauft"}));

    // A double click shows the entry's group and year.
    f.lstProtokoll_DblClick(f.modell().index(1, 0));
    QCOMPARE(int(a.spiel().AktGruppe), 3);
    QCOMPARE(int(a.spiel().AktJahr), 4);

    // The reason goes through the session: the game is changed, the window follows.
    f.liste()->setCurrentIndex(f.modell().index(1, 0));
    // The answer must be queued before the click, as an empty queue would cancel the input.
    a.skript.eingaben.push_back(QStringLiteral("Zettel nachgezählt"));
    // The purchases changed the game as well; from 0, the 1 below can only come from the reason.
    a.programmwerte.Geaendert = 0;
    f.findChild<QPushButton*>("cmdBegruendung")->click();
    QCOMPARE(a.skript.eingabeaufrufe.size(), 1);
    QCOMPARE(a.werte().Geaendert, int16_t{1});
    // The reason is an entry of its own at the top, so the house purchase moves from row 1 to row
    // 2.
    QCOMPARE(f.modell().rowCount(), 3);
    QCOMPARE(f.modell().index(2, Protokollmodell::Begruendung).data().toString(),
             QStringLiteral("Zettel nachgezählt"));
    QCOMPARE(f.modell().index(0, Protokollmodell::Text).data().toString(),
             QStringLiteral("Begründung zu 2 Haus gekauft: Zettel nachgezählt"));

    // Ctrl+C copies the selected entries, oldest of them last as shown.
    f.liste()->selectionModel()->select(f.modell().index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.liste()->selectionModel()->select(f.modell().index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Emptied first, so that text left from earlier cannot pass for the copy.
    QApplication::clipboard()->clear();
    f.liste()->setFocus();
    QTest::keyClick(f.liste(), Qt::Key_C, Qt::ControlModifier);
    const QStringList zeilen = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 2);
    // The reason is the last column; this entry has none, so its line ends with the tab.
    QVERIFY(zeilen[0].endsWith(QStringLiteral("\t1 Land gekauft\t")));
    QVERIFY(zeilen[1].contains(QStringLiteral("\tMalteser\t1504\t2 Haus gekauft\tZettel")));

    // The CSV holds the entries shown, oldest first.
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("p.csv"));
    f.findChild<QComboBox*>("cboGruppe")->setCurrentIndex(3);
    // The export asks for its target through the platform's input box.
    a.skript.eingaben.push_back(ziel);
    f.findChild<QPushButton*>("cmdExport")->click();
    QFile datei(ziel);
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    // For a spreadsheet: the byte-order mark first.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFnummer;zeit;"));
    const QStringList csv = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
    // The header and group 3's two entries, the purchase and its reason; the land belongs to group
    // 1 and is filtered out.
    QCOMPARE(csv.size(), 3);
    QCOMPARE(csv[0], QStringLiteral("nummer;zeit;spieluhr;gruppennr;gruppe;jahr;text;begruendung;"
                                    "art;korrektur;liste;index;alt;neu;anzahl"));
    // The tail reads: no correction, list Erwerb at 3/5/4 (group, kind, year), from 0 to 2, so 2
    // bought.
    QVERIFY2(csv[1].contains(QStringLiteral(";3;Malteser;1504;2 Haus gekauft;Zettel nachgezählt;"
                                            "Kauf;0;Erwerb;3/5/4;0;2;2")),
             qPrintable(csv[1]));
    QVERIFY(csv[2].contains(QStringLiteral(";Begründung zu 2 Haus gekauft")));

    // Printed: the entries shown with their reasons, here into a PDF file.
    const QString pdf = ordner.filePath(QStringLiteral("p.pdf"));
    // Takes the place of the print dialog and sends the pages to a file, so no printer is needed.
    a.drucken.Dialog = [&](QPrinter& drucker, Druckdialog) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        return true;
    };
    f.findChild<QPushButton*>("cmdDrucken")->click();
    QVERIFY(QFileInfo(pdf).size() > 1000);
    // Holds for the whole case: neither reason, copy, export nor printing may have raised a
    // message box.
    QVERIFY(a.skript.nachrichten.isEmpty());
}

QTEST_MAIN(ProtokollfensterTest)
#include "frmProtokoll_test.moc"

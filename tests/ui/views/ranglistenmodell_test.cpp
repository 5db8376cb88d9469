/*
 * Fills a ranking model from a flat list of cells and checks what it hands to a view: texts,
 * tooltips, icons, alignment and headers. Both tests share one column layout and one row builder,
 * so a list for n rows holds 3n cells. A model tester watches the model through each fill, and
 * signal spies tell a refill that changes single cells from one that resets the table.
 */
#include "ui/views/ranglistenmodell.h"

#include <QAbstractItemModelTester>
#include <QIcon>
#include <QSignalSpy>
#include <QtTest>

using namespace varlo::ui;

namespace {

constexpr Rangspalte Spalten[] = {{"Platz"}, {"Gruppe", true}, {"Wert"}};

// Cells are appended row by row, three to a row in the order of Spalten: the first name gives 1,
// Malteser, 10 and the second 2, Templer, 20.
std::vector<Rangzelle> Zeilen(std::initializer_list<const char*> namen) {
    std::vector<Rangzelle> z;
    int platz = 0;
    for (const char* n : namen) {
        z.push_back({QString::number(++platz)});
        z.push_back({QString::fromUtf8(n), QStringLiteral("Tipp ") + QString::fromUtf8(n),
                     QStringLiteral(":/board/wappen_1.svg")});
        z.push_back({QStringLiteral("%1").arg(platz * 10)});
    }
    return z;
}

} // namespace

class RanglistenmodellTest : public QObject {
    Q_OBJECT
  private slots:
    void zellenUndKoepfe();
    void nurGeaenderteZellen();
};

void RanglistenmodellTest::zellenUndKoepfe() {
    for (const bool wieSpalte : {true, false}) {
        Ranglistenmodell m(Spalten, wieSpalte);
        QAbstractItemModelTester pruefer(&m);
        m.Fuellen(Zeilen({"Malteser", "Templer"}));
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.text(1, 1), QStringLiteral("Templer"));
        // Here and in the next line the index lies one past the end, row 2 of 0..1 and column 3 of
        // 0..2; the answer is an empty text.
        QVERIFY(m.text(2, 0).isEmpty());
        QVERIFY(m.text(0, 3).isEmpty());
        QCOMPARE(m.index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Tipp Malteser"));
        QVERIFY(!m.index(0, 0).data(Qt::ToolTipRole).isValid());
        QVERIFY(m.index(0, 1).data(Qt::DecorationRole).canConvert<QIcon>());
        QVERIFY(!m.index(0, 2).data(Qt::DecorationRole).isValid());
        QCOMPARE(m.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignVCenter | Qt::AlignLeft);
        QCOMPARE(m.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignVCenter | Qt::AlignRight);
        QCOMPARE(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Gruppe"));
        QVERIFY(!m.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
        // The flag shows here: with true the header carries an alignment of its own, with false it
        // has none, while the checks above hold for both.
        QCOMPARE(m.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).isValid(), wieSpalte);
    }
}

// As many rows as before: only the cells that changed are reported; another
// number of rows resets the table.
void RanglistenmodellTest::nurGeaenderteZellen() {
    Ranglistenmodell m(Spalten, true);
    QAbstractItemModelTester pruefer(&m);
    m.Fuellen(Zeilen({"Malteser", "Templer"}));
    // The spies are connected after the first fill, so whatever that one signals is not counted.
    QSignalSpy geaendert(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy neu(&m, &QAbstractItemModel::modelReset);
    m.Fuellen(Zeilen({"Malteser", "Johanniter"}));
    QCOMPARE(neu.count(), 0);
    QCOMPARE(geaendert.count(), 1);
    QCOMPARE(geaendert[0][0].value<QModelIndex>(), m.index(1, 1));
    QCOMPARE(m.text(1, 1), QStringLiteral("Johanniter"));
    m.Fuellen(Zeilen({"Malteser", "Johanniter"}));
    QCOMPARE(geaendert.count(), 1);
    m.Fuellen(Zeilen({"Malteser"}));
    QCOMPARE(neu.count(), 1);
    QCOMPARE(m.rowCount(), 1);
}

QTEST_MAIN(RanglistenmodellTest)
#include "ranglistenmodell_test.moc"

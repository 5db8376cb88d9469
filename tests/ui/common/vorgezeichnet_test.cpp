// The pictures drawn at build time are those the program would draw from the
// same SVG at run time, pixel for pixel; sizes and grounds not drawn are not
// found, so the caller draws them itself.
#include "ui/common/vorgezeichnet.h"

#include <QDirIterator>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

using namespace varlo::ui;

class VorgezeichnetTest : public QObject {
    Q_OBJECT
  private slots:
    void gleichDemSvg();
    void andereGroessenNicht();
    void bemalenAendertDasVorgezeichneteNicht();
};

void VorgezeichnetTest::gleichDemSvg() {
    const QRegularExpression name(QStringLiteral("^(.*)_(\\d+)x(\\d+)(?:_([0-9a-f]{6}))?\\.bild$"));
    int gesehen = 0;
    QDirIterator it(QStringLiteral(":/vorgezeichnet"), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QRegularExpressionMatch m = name.match(it.fileName());
        if (!m.hasMatch()) continue;
        const QString ordner = QFileInfo(pfad).dir().dirName();
        const QString svg = QStringLiteral(":/%1/%2.svg").arg(ordner, m.captured(1));
        const QSize groesse(m.captured(2).toInt(), m.captured(3).toInt());
        const QColor grund =
            m.captured(4).isEmpty() ? QColor() : QColor(QLatin1Char('#') + m.captured(4));
        const QImage fertig = Vorgezeichnet(svg, groesse, grund);
        QVERIFY2(!fertig.isNull(), qPrintable(pfad));

        // As the program draws it without the build's picture.
        QPixmap selbst(groesse);
        selbst.fill(grund.isValid() ? grund : QColor(Qt::transparent));
        {
            QPainter p(&selbst);
            QSvgRenderer(svg).render(&p);
        }
        QImage erwartet = selbst.toImage().convertToFormat(fertig.format());
        QVERIFY2(fertig == erwartet, qPrintable(pfad));
        ++gesehen;
    }
    // the window icon, eleven toolbar pictures, nineteen board pictures (1x
    // and 2x each) and the board's parchment
    QCOMPARE(gesehen, 2 * (1 + 11 + 19) + 1);
}

void VorgezeichnetTest::andereGroessenNicht() {
    QVERIFY(!Vorgezeichnet(QStringLiteral(":/main/neu.svg"), QSize(20, 20)).isNull());
    QVERIFY(Vorgezeichnet(QStringLiteral(":/main/neu.svg"), QSize(25, 25)).isNull());
    QVERIFY(Vorgezeichnet(QStringLiteral(":/main/neu.svg"), QSize(20, 20), Qt::white).isNull());
    QVERIFY(Vorgezeichnet(QStringLiteral(":/main/meldung_1.svg"), QSize(20, 20)).isNull());
    QVERIFY(Vorgezeichnet(QStringLiteral(":/board/pergament.svg"), QSize(621, 360)).isNull());
    QVERIFY(!Vorgezeichnet(QStringLiteral(":/board/pergament.svg"), QSize(621, 360),
                           QColor(0xC0, 0xC0, 0xC0))
                 .isNull());
    QVERIFY(Vorgezeichnet(QStringLiteral("neu.svg"), QSize(20, 20)).isNull());
    QVERIFY(Vorgezeichnet(QStringLiteral(":/main/neu.svg"), QSize()).isNull());
}

// The picture comes straight from the program's read-only data; painting on
// it (or on a pixmap made from it) works on a copy and leaves the next one as
// built.
void VorgezeichnetTest::bemalenAendertDasVorgezeichneteNicht() {
    const QString svg = QStringLiteral(":/board/pergament.svg");
    const QSize groesse(621, 360);
    const QColor grau(0xC0, 0xC0, 0xC0);
    const QImage vorher = Vorgezeichnet(svg, groesse, grau).copy();
    QImage bild = Vorgezeichnet(svg, groesse, grau);
    QPainter(&bild).fillRect(0, 0, 50, 40, Qt::red);
    bild.setPixel(300, 200, qRgb(0, 0, 255));
    QPixmap pixmap = QPixmap::fromImage(Vorgezeichnet(svg, groesse, grau));
    QPainter(&pixmap).fillRect(pixmap.rect(), Qt::green);
    QCOMPARE(bild.pixel(10, 10), qRgb(255, 0, 0));
    QCOMPARE(pixmap.toImage().pixel(10, 10), qRgb(0, 255, 0));
    QCOMPARE(Vorgezeichnet(svg, groesse, grau), vorher);

    QImage klein = Vorgezeichnet(QStringLiteral(":/main/neu.svg"), QSize(40, 40));
    const QImage kleinVorher = klein.copy();
    klein.fill(Qt::transparent);
    QCOMPARE(Vorgezeichnet(QStringLiteral(":/main/neu.svg"), QSize(40, 40)), kleinVorher);
}

QTEST_MAIN(VorgezeichnetTest)
#include "vorgezeichnet_test.moc"

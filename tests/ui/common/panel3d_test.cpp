// The bevel edge against lines drawn with the pen, as it was drawn before.
#include "ui/common/panel3d.h"

#include <QPainter>
#include <QTest>
#include <functional>

using namespace varlo::ui;

// Paints the same bevel edge with Rahmenlinie and with four pen lines and demands equal images,
// and samples a half-filled panel at two points to tell its fill from its outline. QTest runs each
// slot once per row of its _data function. One column holds a std::function that sets up the
// painter, hence the metatype declared here. Gemalt gives both ways of drawing the same ground and
// painter state.
Q_DECLARE_METATYPE(std::function<void(QPainter&)>)

namespace {

void MitDemStift(QPainter& p, const QRect& r, bool erhaben) {
    const QColor hell = erhaben ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
    const QColor dunkel = erhaben ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    p.setPen(hell);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the corners shared by both pairs, top right and bottom left, end in this
    // colour, and the pen keeps it afterwards. A 1x1 rectangle ends wholly in it.
    p.setPen(dunkel);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

QImage Gemalt(const std::function<void(QPainter&)>& vorher,
              const std::function<void(QPainter&)>& malen) {
    QImage bild(60, 48, QImage::Format_RGB32);
    bild.fill(QColor(0x33, 0x66, 0x99));
    QPainter p(&bild);
    vorher(p);
    malen(p);
    return bild;
}

} // namespace

class Panel3DTest : public QObject {
    Q_OBJECT
  private slots:
    void rahmenlinieWieMitDemStift_data();
    void rahmenlinieWieMitDemStift();
    void balkenMitUmriss_data();
    void balkenMitUmriss();
};

// A bar whose ground hides it is outlined in the colour that stands out; a
// bar that shows keeps its plain fill.
void Panel3DTest::balkenMitUmriss_data() {
    QTest::addColumn<QColor>("grund");
    QTest::addColumn<QColor>("balken");
    QTest::addColumn<QColor>("rand"); // invalid: no outline
    QTest::newRow("schwarz auf grau") << QColor(0xC0, 0xC0, 0xC0) << QColor(Qt::black) << QColor();
    QTest::newRow("schwarz auf schwarz")
        << QColor(Qt::black) << QColor(Qt::black) << QColor(Qt::white);
    // A bar may count as hidden without equalling its ground: yellow and white differ in blue
    // alone. Red and black also differ in one channel by 255, yet no outline is expected there.
    QTest::newRow("gelb auf weiß") << QColor(Qt::white) << QColor(Qt::yellow) << QColor(Qt::black);
    QTest::newRow("rot auf schwarz") << QColor(Qt::black) << QColor(Qt::red) << QColor();
}

void Panel3DTest::balkenMitUmriss() {
    QFETCH(QColor, grund);
    QFETCH(QColor, balken);
    QFETCH(QColor, rand);
    Panel3D p;
    p.resize(30, 60);
    p.setRand(Panel3D::Rand::Flach, Panel3D::Rand::Flach, 0);
    p.setHintergrund(grund);
    p.setFlut(Panel3D::Flut::VonUnten);
    p.setFlutfarbe(balken);
    // Half of the height of 60, filled from below, starts at row 30, the row sampled as the edge;
    // row 45 lies midway to the bottom.
    p.setFlutProzent(50);
    const QImage bild = p.grab().toImage();
    // The fill's top edge, and its middle.
    const QColor kante = bild.pixelColor(15, 30), mitte = bild.pixelColor(15, 45);
    QCOMPARE(mitte, balken);
    QCOMPARE(kante, rand.isValid() ? rand : balken);
}

void Panel3DTest::rahmenlinieWieMitDemStift_data() {
    using Vorher = std::function<void(QPainter&)>;
    QTest::addColumn<Vorher>("vorher");
    QTest::newRow("so") << Vorher([](QPainter&) {});
    QTest::newRow("verschoben") << Vorher([](QPainter& p) { p.translate(3, 5); });
    QTest::newRow("halb verschoben") << Vorher([](QPainter& p) { p.translate(0.5, 0.25); });
    QTest::newRow("vergroessert") << Vorher([](QPainter& p) { p.scale(2.5, 1.5); });
    QTest::newRow("gedreht") << Vorher([](QPainter& p) {
        // The turn maps (x, y) to (50 - y, x), so (5, 5) lands on (45, 5). Without the shift the
        // lines would fall left of the image, and two empty pictures would compare equal.
        p.translate(50, 0);
        p.rotate(90);
    });
    QTest::newRow("geglaettet") << Vorher(
        [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); });
    QTest::newRow("beschnitten") << Vorher(
        [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 20, 48) + QRegion(25, 10, 30, 7)); });
}

void Panel3DTest::rahmenlinieWieMitDemStift() {
    QFETCH(std::function<void(QPainter&)>, vorher);
    // QRect's right side is x + width - 1, so the width of 0 at x = 4 gives 3 and the pen line
    // runs backwards. Such empty rectangles must match too.
    const QRect rechtecke[] = {{5, 5, 40, 17}, {2, 3, 1, 1}, {3, 2, 1, 9},
                               {3, 2, 9, 1},   {1, 1, 2, 2}, {0, 0, 60, 48},
                               {4, 4, 0, 5},   {4, 4, 5, 0}, {10, 20, 30, 20}};
    for (const QRect& r : rechtecke)
        for (const bool erhaben : {true, false}) {
            // Read inside the callback, because the painter is local to Gemalt.
            QColor stift;
            const QImage neu = Gemalt(vorher, [&](QPainter& p) {
                Rahmenlinie(p, r, erhaben);
                stift = p.pen().color();
            });
            const QImage alt = Gemalt(vorher, [&](QPainter& p) { MitDemStift(p, r, erhaben); });
            QVERIFY2(neu == alt, qPrintable(QStringLiteral("%1,%2 %3x%4 %5")
                                                .arg(r.x())
                                                .arg(r.y())
                                                .arg(r.width())
                                                .arg(r.height())
                                                .arg(erhaben ? "erhaben" : "vertieft")));
            // Whoever draws on after it finds the pen as the lines left it.
            QCOMPARE(stift, erhaben ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white));
        }
}

QTEST_MAIN(Panel3DTest)
#include "panel3d_test.moc"

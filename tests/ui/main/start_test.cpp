// The program's start: no image format plugin is loaded on the way to the
// first picture of the main window, and the icons that the program's style
// reads itself are the ones of the style it wraps.
#include "tests/ui/support/skript_plattform.h"
#include "ui/common/stil.h"
#include "ui/main/frmMDI.h"
#include "ui/main/schriftvorlauf.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyleFactory>
#include <QtTest>

#include <memory>

using namespace varlo::ui;

namespace {

bool BildformatModulGeladen() {
    QFile karte(QStringLiteral("/proc/self/maps"));
    if (!karte.open(QIODevice::ReadOnly)) return false;
    return karte.readAll().contains("/imageformats/");
}

} // namespace

class StartTest : public QObject {
    Q_OBJECT
  private slots:
    // First: nothing before it may have loaded a plugin.
    void erstesBildOhneBildformatModule();
    void symboleWieImGrundstil_data();
    void symboleWieImGrundstil();
    void schriftvorlaufEndet();
};

void StartTest::erstesBildOhneBildformatModule() {
    QVERIFY(!BildformatModulGeladen());
    StilEinrichten();
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    QVERIFY(!hf.grab().isNull());
    QVERIFY2(!BildformatModulGeladen(), "an image format plugin was loaded on the way");
    // The check does see them once they are there.
    if (QImageReader::supportedImageFormats().contains("gif")) QVERIFY(BildformatModulGeladen());
}

void StartTest::symboleWieImGrundstil_data() {
    QTest::addColumn<int>("bild");
    QTest::addColumn<bool>("rechtsNachLinks");
    QTest::newRow("Fenstermenü") << int(QStyle::SP_TitleBarMenuButton) << false;
    QTest::newRow("Maximieren") << int(QStyle::SP_TitleBarMaxButton) << false;
    QTest::newRow("Menüleiste zu schmal")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false;
    QTest::newRow("Menüleiste zu schmal, rechts nach links")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
    QTest::newRow("Schließen (vom Grundstil)") << int(QStyle::SP_TitleBarCloseButton) << false;
}

void StartTest::symboleWieImGrundstil() {
    QFETCH(int, bild);
    QFETCH(bool, rechtsNachLinks);
    const auto sp = static_cast<QStyle::StandardPixmap>(bild);
    QWidget fenster;
    fenster.setLayoutDirection(rechtsNachLinks ? Qt::RightToLeft : Qt::LeftToRight);
    const std::unique_ptr<QStyle> grund(QStyleFactory::create(QStringLiteral("Fusion")));
    Programmstil stil(QStringLiteral("Fusion"));
    const QIcon soll = grund->standardIcon(sp, nullptr, &fenster);
    const QIcon ist = stil.standardIcon(sp, nullptr, &fenster);
    QVERIFY(!soll.isNull());
    QCOMPARE(ist.availableSizes(), soll.availableSizes());
    for (const int groesse : {8, 12, 16, 20, 24, 32, 48, 64, 100})
        for (const qreal dpr : {1.0, 1.5, 2.0})
            for (const QIcon::Mode modus :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (const QIcon::State zustand : {QIcon::Off, QIcon::On}) {
                    const QSize s(groesse, groesse);
                    QCOMPARE(ist.pixmap(s, dpr, modus, zustand).toImage(),
                             soll.pixmap(s, dpr, modus, zustand).toImage());
                    if (dpr == 1.0)
                        QCOMPARE(ist.actualSize(s, modus, zustand),
                                 soll.actualSize(s, modus, zustand));
                    // Painted into a rectangle that is not square, on plain and
                    // on double-density pictures.
                    const auto gemalt = [&](const QIcon& icon) {
                        QImage flaeche(QSize(groesse + 7, groesse) * dpr,
                                       QImage::Format_ARGB32_Premultiplied);
                        flaeche.setDevicePixelRatio(dpr);
                        flaeche.fill(Qt::transparent);
                        QPainter maler(&flaeche);
                        icon.paint(&maler, QRect(2, 1, groesse + 4, groesse - 1), Qt::AlignCenter,
                                   modus, zustand);
                        return flaeche;
                    };
                    QCOMPARE(gemalt(ist), gemalt(soll));
                }
    QCOMPARE(ist.isNull(), false);
    // A copy given a picture of its own keeps it to itself.
    QIcon geaendert = stil.standardIcon(sp, nullptr, &fenster);
    QPixmap rot(7, 7);
    rot.fill(Qt::red);
    geaendert.addPixmap(rot);
    QCOMPARE(geaendert.availableSizes().size(), soll.availableSizes().size() + 1);
    QCOMPARE(stil.standardIcon(sp, nullptr, &fenster).availableSizes(), soll.availableSizes());
    QCOMPARE(ist.availableSizes(), soll.availableSizes());
}

// The font thread ends in every order the program's paths take: the
// application object never made (it waits for nothing), made and then the
// early end of a bad command line, or the destructor after the end.
void StartTest::schriftvorlaufEndet() {
    { Schriftvorlauf ohneAnwendung; }
    {
        Schriftvorlauf v;
        v.Beenden();
        v.AnwendungDa();
        v.Beenden();
    }
    Schriftvorlauf v;
    v.AnwendungDa();
    v.Beenden();
    v.Beenden();
    QVERIFY(!QFontDatabase::families().isEmpty());
}

QTEST_MAIN(StartTest)
#include "start_test.moc"

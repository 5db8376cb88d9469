// The room's views: winners' list, audience window and how the main window opens them.
#include "model/jahresrechnung.h"
#include "model/rangliste.h"
#include "persistence/dateisystem.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/schrift.h"
#include "ui/common/spielsitzung.h"
#include "ui/main/frmMDI.h"
#include "ui/room/diagrammmodul.h"
#include "ui/room/frmDiagramm.h"
#include "ui/room/frmGruppenseiten.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/frmSiegerliste.h"
#include "ui/room/gruppenblaetter.h"
#include "ui/room/gruppenseiten.h"
#include "ui/room/stand.h"
#include "ui/room/vorfuehrung.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// A played game of g groups: every group buys something different, so that
// the standings are not the group order.
void Gespielt(Spiel& s, int g, int j = 10) {
    s.AnzGruppen = static_cast<int16_t>(g);
    s.AnzJahre = static_cast<int16_t>(j);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    for (int y = 1; y <= j; ++y) {
        s.AktJahr = static_cast<int16_t>(y);
        if (y % 2 == 1) s.Erwerb(1, 5, y) = 1;
        if (g >= 2 && y == 1) s.Erwerb(2, 1, y) = 2;
        if (g >= 3 && y == 2) s.Erwerb(3, 8, y) = 1;
        if (g >= 4 && y == 3) s.Erwerb(4, 4, y) = 1;
        AllesBerechnen(s);
    }
    s.AktJahr = 1;
    AllesBerechnen(s);
}

std::vector<int> Gruppen(const std::vector<Rangplatz>& l) {
    std::vector<int> v;
    for (const Rangplatz& r : l)
        v.push_back(r.Gruppe);
    return v;
}

QStringList Zeile(const Siegerlistenmodell& m, int r) {
    QStringList z;
    for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c)
        z << m.index(r, c).data().toString();
    return z;
}

// The regions a widget was asked to paint.
struct Malbereiche : QObject {
    QRegion bereich;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) bereich += static_cast<QPaintEvent*>(e)->region();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

class RaumTest : public QObject {
    Q_OBJECT
  private slots:
    void diagramm_ohne_modul();
    void diagramm_daten_data();
    void diagramm_daten();
    void diagramm_live();
    void diagramm_kopieren_und_drucken();
    void siegerliste_data();
    void siegerliste();
    void siegerliste_live();
    void siegerliste_kopieren_und_drucken();
    void publikum_nach_kauf();
    void publikum_ereignis();
    void publikum_schriftgroesse_data();
    void publikum_schriftgroesse();
    void publikum_fokus_und_schliessen();
    void oeffentliche_seite_wie_publikum();
    void zugangskarten_pdf_data();
    void zugangskarten_pdf();
    void gruppenseiten_neues_spiel_und_ort();
    void balken_tooltips();
    void menue_und_tasten();
    void neu_gemalt_wie_ganz();
    void gruppenseiten_folgen_der_spieluhr();
};

// Without its module the chart window says why and the program goes on.
void RaumTest::diagramm_ohne_modul() {
    DiagrammmodulSetzen(QStringLiteral("/nicht/da/libvarlo_diagramm.so"));
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmDiagramm w(app);
    w.show();
    QVERIFY(!w.flaeche());
    auto* fehler = w.findChild<QLabel*>(QStringLiteral("lblFehler"));
    QVERIFY(fehler && fehler->text().startsWith(QStringLiteral("Das Diagramm kann nicht")));
    app.sitzung().Aendern(QStringLiteral("1 Land"), [](Spiel& t) {
        t.Erwerb(1, ArtLand, 1) += 1;
        return true;
    });
    w.cmdDrucken_Click();
    w.cmdKopieren_Click();
    DiagrammmodulSetzen(QStringLiteral(VARLO_TEST_DIAGRAMMMODUL));
}

void RaumTest::diagramm_daten_data() {
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<int>("jahre");
    QTest::addColumn<bool>("steuer");
    for (int g = 1; g <= 4; ++g)
        QTest::addRow("vermoegen_%d_gruppen", g) << g << 10 << false;
    QTest::addRow("vermoegen_20_jahre") << 4 << 20 << false;
    QTest::addRow("steuer_4_gruppen") << 4 << 10 << true;
    QTest::addRow("steuer_5_jahre") << 2 << 5 << true;
}

// The chart's lines are the game's Vermoegen (years 0 to the end valuation)
// or the sum row of Steuer (years 1 ... AnzJahre), one per group of the game.
void RaumTest::diagramm_daten() {
    QFETCH(int, gruppen);
    QFETCH(int, jahre);
    QFETCH(bool, steuer);
    Spiel s;
    Gespielt(s, gruppen, jahre);
    s.AktJahr = 3;
    const Diagrammdaten d =
        frmDiagramm::Daten(s, steuer ? frmDiagramm::Art::Steuer : frmDiagramm::Art::Vermoegen);
    QCOMPARE(d.linien.size(), static_cast<std::size_t>(gruppen));
    const int von = steuer ? 1 : 0, bis = steuer ? jahre : jahre + 1;
    for (int g = 1; g <= gruppen; ++g) {
        const Diagrammlinie& l = d.linien[static_cast<std::size_t>(g - 1)];
        QCOMPARE(l.name, QString::fromStdString(s.Gruppenname(g)));
        QCOMPARE(l.punkte.size(), bis - von + 1);
        for (int y = von; y <= bis; ++y)
            QCOMPARE(l.punkte[y - von],
                     QPointF(y, steuer ? s.Steuer(g, s.summenzeile(), y) : s.Vermoegen(g, y)));
        QCOMPARE(l.mitEnde, !steuer);
    }
    const QColor farben[] = {Qt::black, Qt::yellow, Qt::red, Qt::green};
    for (int g = 1; g <= gruppen; ++g)
        QCOMPARE(d.linien[static_cast<std::size_t>(g - 1)].farbe, farben[g - 1]);
    if (gruppen >= 2) QVERIFY(d.linien[1].umriss); // yellow shows on white
    QCOMPARE(d.markierung, 3.0);
    // Calendar years on the axis, the end valuation as "Ende".
    QCOMPARE(d.jahre.front().second, QString::number(1500 + von));
    QCOMPARE(d.jahre.back(), std::make_pair(double(bis), steuer ? QString::number(1500 + jahre)
                                                                : QStringLiteral("Ende")));
    QVERIFY(d.xVon < von && d.xBis > bis);
}

// The chart in its module follows purchases, the board's year and the switch.
void RaumTest::diagramm_live() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmSpiel plan(app);
    frmDiagramm w(app);
    w.show();
    Diagrammflaeche* f = w.flaeche();
    QVERIFY2(f, qPrintable(w.findChild<QLabel*>() ? w.findChild<QLabel*>()->text() : QString()));
    auto linien = [&](frmDiagramm::Art art) {
        std::vector<QList<QPointF>> v;
        for (const Diagrammlinie& l : frmDiagramm::Daten(app.spielstand, art).linien)
            v.push_back(l.punkte);
        return v;
    };
    QVERIFY(f->linienpunkte() == linien(frmDiagramm::Art::Vermoegen));
    QCOMPARE(f->markierung(), 1.0);

    plan.grpGruppe_Click(3);
    const auto vorher = f->linienpunkte();
    plan.spnKaufen_SpinUp(1); // one land
    QVERIFY2(app.meldungen.isEmpty(), qPrintable(app.meldungen.value(0).text));
    QVERIFY(f->linienpunkte() != vorher);
    QVERIFY(f->linienpunkte() == linien(frmDiagramm::Art::Vermoegen));
    // A screen reader reads the title and every group's figures, the new ones.
    {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(f);
        QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Vermögen der Gruppen"));
        const QString gelesen = zugang->text(QAccessible::Description);
        const Spiel& s = app.spielstand;
        for (int g = 1; g <= 4; ++g) {
            const QString linie = gelesen.section(QStringLiteral("; "), g - 1, g - 1)
                                      .section(QStringLiteral(", "), 0, 0);
            QCOMPARE(linie, Gruppenname(s, g) + QStringLiteral(": 1500 ") +
                                ZahlText(s.Vermoegen(g, 0)) + QStringLiteral(" Taler"));
            QVERIFY(gelesen.section(QStringLiteral("; "), g - 1, g - 1)
                        .endsWith(QStringLiteral(", Ende ") +
                                  ZahlText(s.Vermoegen(g, s.endjahr())) +
                                  QStringLiteral(" Taler")));
        }
        QVERIFY(gelesen.contains(QStringLiteral("1505 ") + ZahlText(s.Vermoegen(3, 5))));
    }
    plan.spnJahr_SpinUp();
    QCOMPARE(f->markierung(), 2.0);

    w.findChild<QToolButton*>(QStringLiteral("cmdSteuern"))->click();
    QCOMPARE(w.art(), frmDiagramm::Art::Steuer);
    QVERIFY(f->linienpunkte() == linien(frmDiagramm::Art::Steuer));
    const auto steuerVorher = f->linienpunkte();
    plan.spnKaufen_SpinUp(1);
    plan.spnKaufen_SpinUp(5); // land and a house on it: more tax from this year on
    QVERIFY2(app.meldungen.isEmpty(), qPrintable(app.meldungen.value(0).text));
    QVERIFY(f->linienpunkte() != steuerVorher);
    QVERIFY(f->linienpunkte() == linien(frmDiagramm::Art::Steuer));

    // A new game with two groups: two lines.
    app.sitzung().Aendern(QStringLiteral("Neues Spiel"), [](Spiel& t) {
        Gespielt(t, 2, 5);
        return true;
    });
    QCOMPARE(f->linienpunkte().size(), std::size_t{2});
    QVERIFY(f->linienpunkte() == linien(frmDiagramm::Art::Steuer));
}

void RaumTest::diagramm_kopieren_und_drucken() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmDiagramm w(app);
    w.resize(720, 460);
    w.show();
    QVERIFY(w.flaeche());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QApplication::clipboard()->clear();
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    const QImage bild = QApplication::clipboard()->image();
    QCOMPARE(bild.size(), w.flaeche()->size() * 2);
    // Not a blank picture: the lines are drawn in the group colours.
    bool rot = false;
    for (int y = 0; y < bild.height() && !rot; y += 2)
        for (int x = 0; x < bild.width() && !rot; x += 2)
            rot = bild.pixelColor(x, y) == QColor(Qt::red);
    QVERIFY(rot);

    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("diagramm.pdf"));
    app.drucken.Dialog = [&](QPrinter& d, Druckdialog) {
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setOutputFileName(pdf);
        return true;
    };
    w.cmdDrucken_Click();
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    QVERIFY(app.skript.nachrichten.isEmpty());
}

void RaumTest::siegerliste_data() {
    QTest::addColumn<int>("gruppen");
    for (int g = 1; g <= 4; ++g)
        QTest::addRow("%d_gruppen", g) << g;
}

// One row per group of the game, in the order of the standings, with the
// figures of the game.
void RaumTest::siegerliste() {
    QFETCH(int, gruppen);
    TestAnwendung app;
    Gespielt(app.spielstand, gruppen);
    frmSiegerliste w(app);
    QAbstractItemModelTester pruefer(const_cast<Siegerlistenmodell*>(&w.modell()),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.show();
    const Spiel& s = app.spielstand;
    const std::vector<Rangplatz> soll = Rangliste(s);
    const Siegerlistenmodell& m = w.modell();
    QCOMPARE(m.rowCount(), gruppen);
    for (int r = 0; r < gruppen; ++r) {
        const Rangplatz& p = soll[static_cast<std::size_t>(r)];
        const QStringList z = Zeile(m, r);
        QCOMPARE(z[Siegerlistenmodell::Platz], QStringLiteral("%1.").arg(p.Platz));
        QCOMPARE(z[Siegerlistenmodell::Name], QString::fromStdString(s.Gruppenname(p.Gruppe)));
        QCOMPARE(z[Siegerlistenmodell::Geld],
                 QLocale(QLocale::German).toString(s.Vermoegen(p.Gruppe, s.AnzJahre)));
        QCOMPARE(z[Siegerlistenmodell::Endwert],
                 QLocale(QLocale::German).toString(s.Endwert(p.Gruppe)));
        QCOMPARE(z[Siegerlistenmodell::Endvermoegen],
                 QLocale(QLocale::German).toString(s.Vermoegen(p.Gruppe, s.endjahr())));
        const auto wappen = [&m, r] {
            return m.index(r, Siegerlistenmodell::Wappen).data(Qt::DecorationRole).value<QIcon>();
        };
        QVERIFY(!wappen().isNull());
        // The same icon every time: a new one draws its pictures again at every paint.
        QCOMPARE(wappen().cacheKey(), wappen().cacheKey());
    }
    QCOMPARE(m.index(0, Siegerlistenmodell::Anteil).data().toString(), QStringLiteral("100 %"));
    if (gruppen == 4) QCOMPARE(Gruppen(m.liste()), (std::vector<int>{4, 1, 3, 2}));

    // At the size it opens with, few groups (tall rows, large type) too,
    // every name shows whole and every column lies inside the window.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* grd = w.findChild<QTableView*>(QStringLiteral("grdSiegerliste"));
    QVERIFY(grd);
    const QFontMetrics fm(grd->font());
    int summe = 0;
    for (int c = 0; c < Siegerlistenmodell::AnzSpalten; ++c)
        summe += grd->columnWidth(c);
    QVERIFY2(summe <= grd->viewport()->width(), qPrintable(QString::number(summe)));
    for (int r = 0; r < gruppen; ++r) {
        const QString name = Zeile(m, r)[Siegerlistenmodell::Name];
        QVERIFY2(fm.horizontalAdvance(name) + 4 <= grd->columnWidth(Siegerlistenmodell::Name),
                 qPrintable(name));
    }
}

// Every change of the game and of the board's year reaches the open list.
void RaumTest::siegerliste_live() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmSiegerliste w(app);
    w.show();
    const int letzte = w.modell().liste().back().Gruppe;
    const Spiel& s = app.spielstand;
    // Three hospitals: the last group takes the lead.
    app.sitzung().Aendern(QStringLiteral("3 Hospital"), [letzte](Spiel& t) {
        t.Erwerb(letzte, 7, 1) = 3;
        return true;
    });
    QCOMPARE(w.modell().liste().front().Gruppe, letzte);
    QCOMPARE(Gruppen(w.modell().liste()), Gruppen(Rangliste(s)));

    // A new game of two groups shows only those two.
    app.sitzung().Aendern(QStringLiteral("Neues Spiel"), [](Spiel& t) {
        Gespielt(t, 2);
        return true;
    });
    QCOMPARE(w.modell().rowCount(), 2);
}

void RaumTest::siegerliste_kopieren_und_drucken() {
    TestAnwendung app;
    Gespielt(app.spielstand, 3);
    frmSiegerliste w(app);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QApplication::clipboard()->clear();
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    const QStringList zeilen =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(zeilen.size(), 4);
    QCOMPARE(zeilen[0],
             QStringLiteral("Platz\tGruppe\tGeld am Ende\tEndwert\tEndvermögen\tAnteil"));
    QCOMPARE(zeilen[1].split(QLatin1Char('\t')).size(), 6);
    QVERIFY(zeilen[1].startsWith(QStringLiteral("1.\t")));

    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("liste.pdf"));
    app.drucken.Dialog = [&](QPrinter& d, Druckdialog) {
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setOutputFileName(pdf);
        return true;
    };
    w.cmdDrucken_Click();
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    QVERIFY(f.size() > 1000);
    QVERIFY(app.skript.nachrichten.isEmpty());
}

// A purchase on the board reaches the audience window at once.
void RaumTest::publikum_nach_kauf() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmSpiel plan(app);
    frmPublikum publikum(app);
    publikum.show();
    QCOMPARE(publikum.jahrtext(), QStringLiteral("1501"));
    const int letzte = publikum.liste().back().Gruppe;
    const int vorher = publikum.liste().back().Endvermoegen;
    plan.grpGruppe_Click(letzte);
    plan.spnKaufen_SpinUp(7); // a hospital: tax every year and its end price
    QVERIFY2(app.meldungen.isEmpty(), qPrintable(app.meldungen.value(0).text));
    const std::vector<Rangplatz> soll = Rangliste(app.spielstand);
    QCOMPARE(Gruppen(publikum.liste()), Gruppen(soll));
    const auto neu = std::find_if(publikum.liste().begin(), publikum.liste().end(),
                                  [&](const Rangplatz& r) { return r.Gruppe == letzte; });
    QVERIFY(neu->Endvermoegen > vorher);
    QVERIFY(neu->Platz < 4);
    const auto zeilen = publikum.zeilentexte();
    QCOMPARE(zeilen.size(), std::size_t{4});
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        QCOMPARE(zeilen[i][3], QLocale(QLocale::German).toString(soll[i].Endvermoegen) +
                                   QStringLiteral(" Taler"));
    // The board's year.
    plan.spnJahr_SpinUp();
    QCOMPARE(publikum.jahrtext(), QStringLiteral("1502"));
    // The clock runs with the board's clock start.
    app.skript.zeitJetzt = 1000;
    plan.cmdStart_Click();
    app.skript.zeitJetzt = 1000 + 3725;
    publikum.UhrZeigen();
    QCOMPARE(publikum.uhrtext(), QStringLiteral("01:02:05"));
}

void RaumTest::publikum_ereignis() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmSpiel plan(app);
    frmPublikum publikum(app);
    publikum.resize(800, 450);
    publikum.show();
    const QImage vorher = publikum.grab().toImage();
    plan.cmdEreignis_Click();
    QVERIFY(publikum.ereignisAktiv());
    QVERIFY(publikum.grab().toImage() != vorher);
    // A click ends it early, and so does a key.
    QTest::mouseClick(&publikum, Qt::LeftButton);
    QVERIFY(!publikum.ereignisAktiv());
    QCOMPARE(publikum.grab().toImage(), vorher);
    plan.cmdEreignis_Click();
    QTest::keyClick(&publikum, Qt::Key_Space);
    QVERIFY(!publikum.ereignisAktiv());
    // The announcement changed no figure.
    QCOMPARE(Gruppen(publikum.liste()), Gruppen(Rangliste(app.spielstand)));
}

void RaumTest::publikum_schriftgroesse_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<QString>("name");
    QTest::addRow("1920x1080_vier") << QSize(1920, 1080) << 4 << QString();
    QTest::addRow("1920x1080_eine") << QSize(1920, 1080) << 1 << QString();
    QTest::addRow("1024x768_vier") << QSize(1024, 768) << 4 << QString();
    QTest::addRow("1920x1080_langer_name")
        << QSize(1920, 1080) << 4 << QStringLiteral("Ritter der heiligen Ordnung zu Jerusalem");
    QTest::addRow("hochkant") << QSize(768, 1024) << 4 << QString();
    QTest::addRow("960x540_rote_fuechse") << QSize(960, 540) << 4 << QStringLiteral("Rote Füchse");
    QTest::addRow("1280x1024_rote_fuechse")
        << QSize(1280, 1024) << 4 << QStringLiteral("Rote Füchse");
    QTest::addRow("960x540_vier") << QSize(960, 540) << 4 << QString();
}

// The figures are at least a twentieth of the window's height and every
// field lies inside the window.
void RaumTest::publikum_schriftgroesse() {
    QFETCH(QSize, groesse);
    QFETCH(int, gruppen);
    QFETCH(QString, name);
    TestAnwendung app;
    Gespielt(app.spielstand, gruppen);
    if (!name.isEmpty()) app.spielstand.Gruppenname(1) = name.toStdString();
    frmPublikum publikum(app);
    publikum.Fuellen();
    const frmPublikum::Aufteilung a = publikum.Aufteilen(groesse);
    QVERIFY2(a.zahlenpixel >= groesse.height() / 20.0, qPrintable(QString::number(a.zahlenpixel)));
    // Names shrink to fit, never below a size the room can read: a
    // fortieth of the window's height.
    QVERIFY2(a.namenpixel >= groesse.height() / 40.0, qPrintable(QString::number(a.namenpixel)));
    // Every name of a usual length shows whole on a screen of the usual
    // shape: its type shrinks instead.
    if (name.size() < 30 && groesse.width() > groesse.height()) {
        QFont f = Programmschrift(10, true);
        f.setPixelSize(std::max(1, static_cast<int>(a.namenpixel)));
        for (int g = 1; g <= gruppen; ++g) {
            const QString n = QString::fromStdString(app.spielstand.Gruppenname(g));
            QVERIFY2(QFontMetricsF(f).horizontalAdvance(n) <= a.name.width(), qPrintable(n));
        }
    }
    const QRectF fenster(QPointF(0, 0), groesse);
    for (const QRectF& r : {a.platz, a.wappen, a.name, a.balken, a.prozent, a.vermoegen}) {
        QVERIFY(r.width() > 0);
        QVERIFY(fenster.contains(r));
    }
    QVERIFY(a.platz.right() <= a.wappen.left());
    QVERIFY(a.name.right() <= a.balken.left());
    QVERIFY(a.prozent.right() <= a.vermoegen.left());
    QVERIFY(a.oben + a.zeilenhoehe * gruppen <= groesse.height());
}

void RaumTest::publikum_fokus_und_schliessen() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmPublikum publikum(app);
    QVERIFY(publikum.isWindow());
    QCOMPARE(publikum.windowTitle(), QStringLiteral("VARLO – Spielstand"));
    QVERIFY(publikum.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(publikum.focusPolicy(), Qt::NoFocus);
    const Spiel vorher = app.spielstand;
    publikum.show();
    // F11 switches full screen, Escape leaves it.
    QTest::keyClick(&publikum, Qt::Key_F11);
    QTRY_VERIFY(publikum.isFullScreen());
    QTest::keyClick(&publikum, Qt::Key_Escape);
    QTRY_VERIFY(!publikum.isFullScreen());
    QTest::keyClick(&publikum, Qt::Key_F11);
    QTRY_VERIFY(publikum.isFullScreen());
    QTest::keyClick(&publikum, Qt::Key_F11);
    QTRY_VERIFY(!publikum.isFullScreen());
    publikum.close();
    QVERIFY(app.spielstand == vorher);
    QVERIFY(app.schritte.isEmpty());
}

// The public page shows what the audience window shows at each step of every
// mode, nothing more: the same head, the same rows with the same names and
// figures (in the window's order when places are allowed, else in the groups'
// order without the places); no figure or name the window hides is anywhere
// in the page's HTML or JSON.
void RaumTest::oeffentliche_seite_wie_publikum() {
    TestAnwendung app;
    Gespielt(app.spielstand, 4, 6);
    const Spiel& s = app.spielstand;
    QTemporaryDir ordner;
    Vorfuehrung v(app.sitzung());
    frmPublikum publikum(app, v);
    Gruppenseiten seiten(app, ordner.path());
    seiten.setVorfuehrung(&v);

    // Every figure and name the game could show anywhere in the room.
    QStringList alles;
    for (int j = 1; j <= s.endjahr(); ++j)
        for (const Rangplatz& r : Rangliste(s, j))
            alles << TalerText(r.Endvermoegen) << ProzentText(r.Prozent);
    for (int g = 1; g <= s.AnzGruppen; ++g)
        alles << Gruppenname(s, g);
    alles.removeDuplicates();

    auto pruefen = [&](const QString& schritt) {
        for (const bool platz : {false, true}) {
            seiten.setPlatzZeigen(platz);
            const seiten::Seite seite = seiten.seite(0);
            const QString was = schritt + (platz ? QStringLiteral(", Platz") : QString());
            QCOMPARE(QString::fromStdString(seite.kopf.at(0).text), publikum.kopflinks());
            QCOMPARE(QString::fromStdString(seite.kopf.at(1).text), publikum.kopfrechts());
            // Row by row: the page's texts, the window's texts.
            QStringList soll, ist;
            for (const QStringList& z : publikum.zeilentexte()) {
                QStringList t;
                const QString name =
                    platz && !z[0].isEmpty() ? z[0] + QLatin1Char(' ') + z[1] : z[1];
                t << name;
                if (!z[3].isEmpty()) t << z[2] << z[3];
                soll << t.join(QLatin1Char('|'));
            }
            for (const seiten::Zeile& z : seite.abschnitte.at(0).zeilen) {
                QStringList t;
                for (const seiten::Wert& w : z.werte)
                    t << QString::fromStdString(w.text);
                ist << t.join(QLatin1Char('|'));
            }
            if (!platz) {
                // In the groups' order: the order of the rows would tell the places.
                soll.sort();
                std::vector<int> gruppen;
                for (const QStringList& z : publikum.zeilentexte())
                    for (int g = 1; g <= s.AnzGruppen; ++g)
                        if (z[1] == Gruppenname(s, g)) gruppen.push_back(g);
                std::vector<int> seitenfolge;
                for (const QString& t : ist)
                    for (int g = 1; g <= s.AnzGruppen; ++g)
                        if (t.section(QLatin1Char('|'), 0, 0) == Gruppenname(s, g))
                            seitenfolge.push_back(g);
                QVERIFY2(std::is_sorted(seitenfolge.begin(), seitenfolge.end()), qPrintable(was));
                QStringList sortiert = ist;
                sortiert.sort();
                QCOMPARE(sortiert, soll);
            } else {
                QCOMPARE(ist, soll);
            }
            // Nothing the window hides.
            QStringList gezeigt;
            for (const QStringList& z : publikum.zeilentexte())
                gezeigt << z;
            const QString json = QString::fromStdString(seiten::SeiteJson(seite));
            const QString html = QString::fromStdString(seiten::SeiteHtml(seite));
            // A whole value of the page: between quotes or tags, after a place.
            for (const QString& t : alles)
                if (!gezeigt.contains(t)) {
                    const QRegularExpression wert(QStringLiteral("(?<=[\">] |[\">]|\\. )") +
                                                  QRegularExpression::escape(t) +
                                                  QStringLiteral("(?=[\"<])"));
                    QVERIFY2(!json.contains(wert), qPrintable(was + QStringLiteral(": ") + t));
                    QVERIFY2(!html.contains(wert), qPrintable(was + QStringLiteral(": ") + t));
                }
        }
    };

    pruefen(QStringLiteral("Stand"));
    v.Verdecken(true);
    pruefen(QStringLiteral("verdeckt"));
    QVERIFY(publikum.zeilentexte()[0][3].isEmpty());
    v.SiegerehrungStarten();
    for (int i = 0; i <= s.AnzGruppen; ++i) {
        pruefen(QStringLiteral("Siegerehrung %1").arg(i));
        v.Aufdecken();
    }
    v.RueckblickStarten();
    v.Anhalten(true);
    for (int j = 1; j <= s.endjahr(); ++j) {
        QCOMPARE(v.jahr(), j);
        pruefen(QStringLiteral("Rückblick %1").arg(j));
        v.JahrWeiter();
    }
    v.Beenden();
    pruefen(QStringLiteral("wieder Stand"));

    // The tournament's ranking goes the same way: window and page agree, and
    // no hidden row's name or figure is on the page.
    std::vector<seiten::Turnierzeile> turnier;
    for (int n = 0; n < 6; ++n)
        turnier.push_back(
            {n / 2 + 1, n % 2 + 1,
             "Gruppe " + std::to_string(n) + " (Tisch " + std::to_string(n / 2 + 1) + ")",
             30001 - 997 * n, n + 1, 100 - 3 * n});
    for (const seiten::Turnierzeile& z : turnier)
        alles << TalerText(z.vermoegen) << ProzentText(z.anteil) << QString::fromStdString(z.name);
    v.setTurnierstand(turnier);
    v.TurnierstandZeigen(true);
    QCOMPARE(publikum.kopflinks(), QStringLiteral("Turnierstand"));
    QCOMPARE(publikum.zeilentexte().size(), turnier.size());
    pruefen(QStringLiteral("Turnierstand"));
    v.Verdecken(true);
    pruefen(QStringLiteral("Turnierstand verdeckt"));
    v.SiegerehrungStarten();
    for (std::size_t i = 0; i <= turnier.size(); ++i) {
        pruefen(QStringLiteral("Turnier-Siegerehrung %1").arg(i));
        v.Aufdecken();
    }
    // A table's change reaches both.
    turnier[5].vermoegen = 40000;
    std::rotate(turnier.begin(), turnier.begin() + 5, turnier.end());
    alles << TalerText(40000);
    v.setTurnierstand(turnier);
    pruefen(QStringLiteral("Turnier nach einem Kauf"));
}

void RaumTest::zugangskarten_pdf_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("code"); // the first group's, the others follow from it
    QTest::addColumn<bool>("nurHier");
    QTest::newRow("127.0.0.1") << QStringLiteral("127.0.0.1")
                               << QStringLiteral("AbCdEfGhIjKlMnOpQrStUv") << true;
    QTest::newRow("langer Code, Ziffer vorn")
        << QStringLiteral("127.100.200.254") << QStringLiteral("9_8-7W6V5U4T3S2R1Q0PzZ") << true;
    QTest::newRow("IPv6") << QStringLiteral("::1") << QStringLiteral("0-_-_-xXyYzZ01234567ab")
                          << true;
}

// Every card, the public page's too, carries its page's address whole,
// IPv6 in brackets, the code in groups of four, the warning where no phone
// reaches the address, and the game's file.
void RaumTest::zugangskarten_pdf() {
#ifdef VARLO_OHNE_GRUPPENSERVER
    QSKIP("this build has no group pages' server");
#endif
    QFETCH(QString, adresse);
    QFETCH(QString, code);
    QFETCH(bool, nurHier);
    TestAnwendung app;
    Gespielt(app.spielstand, 4, 6);
    QTemporaryDir ordner;
    QString codes;
    for (int g = 0; g <= MaxGruppen; ++g)
        codes += code.left(21) + QString::number(g) + QLatin1Char('\n');
    // Written as the program writes its own files (the user's alone).
    QCOMPARE(EigeneDateiErsetzen(
                 QFile::encodeName(ordner.filePath(QStringLiteral("zugangscodes"))).toStdString(),
                 codes.toLatin1().toStdString()),
             0);
    Gruppenseiten seiten(app, ordner.path());
    QCOMPARE(QString::fromStdString(seiten.codes().gruppe[1]), code.left(21) + QLatin1Char('1'));
    QString fehler;
    QVERIFY2(seiten.Starten(adresse, 0, fehler), qPrintable(fehler));
    QCOMPARE(seiten.nurDieserRechner(), nurHier);
    if (adresse.contains(QLatin1Char(':')))
        QVERIFY(seiten.seitenadresse(1).startsWith(QStringLiteral("http://[::1]:")));

    const QString pdf = ordner.filePath(QStringLiteral("karten.pdf"));
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        Zugangskarten(app, seiten).Malen(drucker);
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForStarted()) QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QCOMPARE(text.split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 3); // five cards, two a page
    // Each card from its title to the next card's.
    QStringList titel;
    for (int g = 1; g <= 4; ++g)
        titel << Gruppenname(app.spielstand, g);
    titel << QStringLiteral("Öffentliche Seite");
    for (int k = 0; k < 5; ++k) {
        const int g = k < 4 ? k + 1 : 0;
        const qsizetype von = text.indexOf(titel[k]);
        QVERIFY2(von >= 0, qPrintable(titel[k]));
        const qsizetype bis = k < 4 ? text.indexOf(titel[k + 1], von) : text.size();
        QVERIFY(bis > von);
        const QString karte = text.mid(von, bis - von);
        const QString a = seiten.seitenadresse(g);
        QVERIFY2(karte.contains(a), qPrintable(QStringLiteral("%1: %2").arg(k).arg(a)));
        QVERIFY(karte.contains(Vierergruppen(
            QString::fromStdString(seiten.codes().gruppe[static_cast<std::size_t>(g)]))));
        QCOMPARE(karte.simplified().contains(QStringLiteral("kein Telefon erreicht sie")), nurHier);
        QVERIFY(karte.contains(QStringLiteral("Spiel ohne Namen")));
    }
    QVERIFY(text.contains(QStringLiteral("Öffentliche Seite")));
}

// The window shows where the pages really listen and warns when no phone
// reaches them; a new game asks whether the codes (and the cards) stay.
void RaumTest::gruppenseiten_neues_spiel_und_ort() {
#ifdef VARLO_OHNE_GRUPPENSERVER
    QSKIP("this build has no group pages' server");
#endif
    TestAnwendung app;
    Gespielt(app.spielstand, 3);
    QTemporaryDir ordner;
    Gruppenseiten seiten(app, ordner.path());
    QString fehler;
    QVERIFY2(seiten.Starten(QStringLiteral("127.0.0.1"), 0, fehler), qPrintable(fehler));
    frmGruppenseiten f(app, seiten);
    QCOMPARE(f.port(), seiten.port());
    QCOMPARE(f.adresse(), QStringLiteral("127.0.0.1"));
    QVERIFY(f.findChild<QLabel*>(QStringLiteral("lblZustand"))->text().contains(NurHierWarnung));

    const seiten::Zugangscodes vorher = seiten.codes();
    const auto neuesSpiel = [&](Antwort antwort) {
        app.skript.antworten.push_back(antwort);
        const qsizetype n = app.skript.nachrichten.size();
        QVERIFY(
            app.sitzung().Aendern(Gruppenseiten::NeuesSpielSchritt, [](Spiel&) { return true; }));
        QTRY_COMPARE(app.skript.nachrichten.size(), n + 1);
    };
    neuesSpiel(Antwort::Ja);
    QVERIFY(seiten.codes() == vorher);
    neuesSpiel(Antwort::Nein);
    QVERIFY(!(seiten.codes() == vorher));
    for (int g = 0; g <= MaxGruppen; ++g)
        QVERIFY(seiten.codes().gruppe[static_cast<std::size_t>(g)] !=
                vorher.gruppe[static_cast<std::size_t>(g)]);
    // Another change asks nothing.
    const qsizetype n = app.skript.nachrichten.size();
    QVERIFY(app.sitzung().Aendern(QStringLiteral("Vorgaben"), [](Spiel&) { return true; }));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(app.skript.nachrichten.size(), n);
}

// The board's bars name the group, its percentage and its final wealth.
void RaumTest::balken_tooltips() {
    TestAnwendung app;
    Gespielt(app.spielstand, 3);
    app.spielstand.Vermoegen(2, app.spielstand.endjahr()) = -40; // no bar value
    frmSpiel plan(app);
    // The board recomputes on loading; write the loss in again and redraw.
    app.spielstand.Vermoegen(2, app.spielstand.endjahr()) = -40;
    plan.DiagrammZeigen();
    const std::vector<Rangplatz> l = Rangliste(app.spielstand);
    for (const Rangplatz& r : l) {
        const QString tip =
            plan.findChild<QWidget*>(QStringLiteral("pnlGruppe_%1").arg(r.Gruppe))->toolTip();
        QVERIFY(tip.startsWith(QString::fromStdString(app.spielstand.Gruppenname(r.Gruppe))));
        QVERIFY(tip.contains(QLocale::c().toString(r.Endvermoegen) + QStringLiteral(" Taler")));
        QCOMPARE(tip.contains(QLatin1Char('%')), r.Prozent.has_value());
    }
    QCOMPARE(l.back().Gruppe, 2);
    QVERIFY(!l.back().Prozent);
    QVERIFY(plan.findChild<QWidget*>(QStringLiteral("pnlGruppe_4"))->toolTip().isEmpty());
}

// F5, F6 and F9 and the menu entries open the views, each once.
void RaumTest::menue_und_tasten() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    hf.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&hf));
    auto eintrag = [&](const char* name) {
        auto* a = hf.findChild<QAction*>(QLatin1String(name));
        if (!a) qFatal("no entry %s", name);
        return a;
    };
    QCOMPARE(eintrag("mSiegerliste")->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(eintrag("mDiagramm")->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(eintrag("mPublikum")->shortcut(), QKeySequence(Qt::Key_F9));

    QTest::keyClick(&hf, Qt::Key_F5);
    auto* liste = qobject_cast<frmSiegerliste*>(hf.OffenesFenster(Fenster::Siegerliste));
    QVERIFY(liste);
    QVERIFY(qobject_cast<QMdiSubWindow*>(liste->parentWidget()));
    QVERIFY(liste->isVisible());
    eintrag("mSiegerliste")->trigger();
    QCOMPARE(hf.OffenesFenster(Fenster::Siegerliste), liste);
    QCOMPARE(hf.mdi()->subWindowList().count(qobject_cast<QMdiSubWindow*>(liste->parentWidget())),
             1);

    QTest::keyClick(&hf, Qt::Key_F6);
    auto* diagramm = qobject_cast<frmDiagramm*>(hf.OffenesFenster(Fenster::Diagramm));
    QVERIFY(diagramm);
    QVERIFY(qobject_cast<QMdiSubWindow*>(diagramm->parentWidget()));
    QVERIFY(diagramm->flaeche());
    eintrag("mDiagramm")->trigger();
    QCOMPARE(hf.OffenesFenster(Fenster::Diagramm), diagramm);

    QTest::keyClick(&hf, Qt::Key_F9);
    auto* publikum = qobject_cast<frmPublikum*>(hf.OffenesFenster(Fenster::Publikum));
    QVERIFY(publikum);
    QVERIFY(publikum->isWindow());
    QVERIFY(publikum->isVisible());
    // The main window keeps the keyboard.
    QCOMPARE(QApplication::activeWindow(), &hf);
    eintrag("mPublikum")->trigger();
    QCOMPARE(hf.OffenesFenster(Fenster::Publikum), publikum);
}

// The room's windows repaint only what a change touches: what the screen then
// shows is what painting each window whole shows, after a purchase, a change
// of the lead, another year and another name.
void RaumTest::neu_gemalt_wie_ganz() {
    DiagrammmodulSetzen(QStringLiteral(VARLO_TEST_DIAGRAMMMODUL));
    TestAnwendung app;
    Gespielt(app.spielstand, 4);
    frmSiegerliste liste(app);
    frmDiagramm diagramm(app);
    frmPublikum publikum(app);
    publikum.resize(1280, 720);
    QVERIFY(diagramm.flaeche());
    for (QWidget* w : std::initializer_list<QWidget*>{&liste, &diagramm, &publikum}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    QCoreApplication::processEvents();
    Malbereiche gemalt, listeGemalt;
    publikum.installEventFilter(&gemalt);
    liste.tabelle()->viewport()->installEventFilter(&listeGemalt);
    const int letzte = liste.modell().liste().back().Gruppe;
    const int zweite = liste.modell().liste()[1].Gruppe;
    struct Schritt {
        const char* name;
        std::function<void()> aendern;
        // Rounds of the event loop until the screen shows it: the chart's
        // legend lays a new name out in the round after the change.
        int runden = 1;
    };
    const Schritt schritte[] = {
        {"Kauf",
         [&] {
             app.sitzung().Aendern(QStringLiteral("1 Land"), [zweite](Spiel& t) {
                 t.Erwerb(zweite, ArtLand, 1) += 1;
                 return true;
             });
         }},
        {"Fuehrung",
         [&] {
             app.sitzung().Aendern(QStringLiteral("3 Hospital"), [letzte](Spiel& t) {
                 t.Erwerb(letzte, 7, 1) = 3;
                 return true;
             });
         }},
        {"Jahr", [&] { app.sitzung().AuswahlSetzen(letzte, 3); }},
        {"Name",
         [&] {
             app.sitzung().Aendern(QStringLiteral("Namen"), [](Spiel& t) {
                 t.Gruppenname(2) = "Kreuzritter";
                 return true;
             });
         },
         2},
    };
    for (const Schritt& schritt : schritte) {
        gemalt.bereich = listeGemalt.bereich = {};
        schritt.aendern();
        for (int i = 0; i < schritt.runden; ++i)
            QCoreApplication::processEvents();
        // Before the whole paints below.
        const QRegion bereich = gemalt.bereich, listenbereich = listeGemalt.bereich;
        for (QWidget* w : std::initializer_list<QWidget*>{&liste, &diagramm, &publikum}) {
            // Where the edge of a repaint cuts an antialiased line of the
            // chart, the raster engine may round its pixels a level apart.
            const int erlaubt = w == &diagramm ? 2 : 0;
            const int abstand = Abstand(Bildschirmbild(w), GanzGemalt(w));
            QVERIFY2(abstand <= erlaubt,
                     qPrintable(QStringLiteral("%1: %2 um %3")
                                    .arg(QLatin1String(schritt.name), w->objectName())
                                    .arg(abstand)));
        }
        // One group's figures are a row of the audience window and a few
        // cells of the list, not all of them.
        if (QLatin1String(schritt.name) == QLatin1String("Kauf")) {
            QVERIFY(!bereich.isEmpty() && !(QRegion(publikum.rect()) - bereich).isEmpty());
            const QTableView* t = liste.tabelle();
            const QRect alle = t->visualRect(t->model()->index(0, 0))
                                   .united(t->visualRect(t->model()->index(
                                       t->model()->rowCount() - 1, Siegerlistenmodell::Anteil)));
            QVERIFY(!listenbereich.isEmpty() && !(QRegion(alle) - listenbereich).isEmpty());
        }
    }
}

// The public page shows the game clock as soon as it starts, without waiting
// for a tick, and again when it comes back with a restored game.
void RaumTest::gruppenseiten_folgen_der_spieluhr() {
#ifdef VARLO_OHNE_GRUPPENSERVER
    QSKIP("this build has no group pages' server");
#endif
    QTemporaryDir ordner;
    TestAnwendung app;
    Gruppenseiten seiten(app, ordner.path());
    QString fehler;
    QVERIFY2(seiten.Starten(QStringLiteral("127.0.0.1"), 0, fehler), qPrintable(fehler));
    const auto oeffentlich = [&] {
        return QString::fromStdString(seiten.server().stand()->publikum.json);
    };
    QVERIFY(oeffentlich().contains(QStringLiteral("00:00:00")));
    app.skript.zeitJetzt = 3660;
    app.sitzung().setSpielbeginn(3600);
    QTRY_VERIFY_WITH_TIMEOUT(oeffentlich().contains(QStringLiteral("00:01:00")), 500);
    app.sitzung().setSpielbeginn(0);
    QTRY_VERIFY_WITH_TIMEOUT(oeffentlich().contains(QStringLiteral("00:00:00")), 500);
    seiten.Beenden();
}

QTEST_MAIN(RaumTest)
#include "raum_test.moc"

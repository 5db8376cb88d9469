// The evaluation windows and their grid models against the stand-in application.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/views/ansicht.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTabelleV.h"
#include "ui/views/raster.h"
#include "ui/views/tabellenmodelle.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

using Aenderung = std::function<void(Spiel&)>;
// QTest keeps the cells of a data table in QVariants, so the function type must be known to the
// meta-type system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Aenderung)

namespace {

// The two counts come first: the calls after them are given nothing but the game, so they can take
// the dimensions only from there.
void Dimensionen(Spiel& s, int gruppen, int jahre) {
    s.AnzGruppen = static_cast<int16_t>(gruppen);
    s.AnzJahre = static_cast<int16_t>(jahre);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
}

// One window of type W on its own application. app is declared before w, so it is built first and
// destroyed last; the window holds on to it for its whole life.
template <class W> struct Offen {
    TestAnwendung app;
    std::unique_ptr<W> w;

    // The change runs before the window is built, so the constructor and the first show already
    // meet the altered game. An empty function leaves the game as the application made it.
    explicit Offen(const Aenderung& vorher = {}) {
        if (vorher) vorher(app.spielstand); // figures as they stand, not recomputed
        w = std::make_unique<W>(app);
        w->show();
    }
    Spiel& s() { return app.spielstand; }
    // A wrong name ends the run at once with the name in the message, instead of handing a null
    // pointer to the caller. The type defaults to a tool button; labels, panels and grids need it
    // given.
    template <class T = QToolButton> T* knopf(const QString& name) {
        auto* b = w->template findChild<T*>(name);
        if (!b) qFatal("no control %s", qPrintable(name));
        return b;
    }
    // The click travels through the normal event handling, so a disabled button would not react,
    // which calling its slot directly would hide.
    void klick(const QString& name) {
        QTest::mouseClick(knopf<QAbstractButton>(name), Qt::LeftButton);
    }
};

// The display text with its trailing blanks, exactly as the model gives it; nothing is trimmed, so
// the expected values must contain those blanks too.
QString Zelle(const QAbstractItemModel& m, int r, int c) {
    return m.index(r, c).data().toString();
}

// Reads a size through the member pointer, such as &QWidget::width, and turns pixels into twips.
// The Twips that takes a single number goes the other way and gives pixels, so comparisons must
// keep to one unit.
int Twips(const QWidget* w, int (QWidget::*masz)() const) {
    return PixelInTwips((w->*masz)());
}

} // namespace

// The slots run in the order of their declaration, and a slot with a partner named _data runs once
// for each row of it. Each builds its own game, so a new slot can stand anywhere; the clipboard
// and the drawn pictures are shared by the whole run.
class ViewsTest : public QObject {
    Q_OBJECT
  private slots:
    void druckkopfNenntSpielUndDatei();
    void wertung_zellen_data();
    void wertung_zellen();
    void reihen_zellen_data();
    void reihen_zellen();
    void rastergroesse_data();
    void rastergroesse();
    void tabelle_oeffnen();
    void tabelle_gruppenknopf_zeichnet_nicht_neu();
    void tabelle_neu_laden();
    void tabelle_andere_dimensionen();
    void tabelle_vermoegensknopf();
    void tabelle_hilfetexte();
    void spaltenbreite_doppelklick();
    void groesse_data();
    void groesse();
    void rechtsklick_dateimenue();
    void reihen_oeffnen();
    void reihen_bilder_fuer_vier_gruppen();
    void kopieren_als_tabulatortext();
    void drucken_pdf();
    void besitz_balken_data();
    void besitz_balken();
    void besitz_gruppenknopf();
    void besitz_abschneiden_und_abbruch();
    void bilder_einmal_gezeichnet();
    void fenster_folgen_dem_spiel();
    void gruppenknoepfe_folgen_neuem_spiel();
    void spalten_zeigen_jede_zahl_data();
    void spalten_zeigen_jede_zahl();
};

// ---------------------------------------------------------------------------
// Score tables: blank for 0 and below, one blank after the digits.

void ViewsTest::wertung_zellen_data() {
    // One row of data is a table number from 1 to 7, a change to a standard game, and the cell to
    // look at with its expected text. Year index y stands in row y + 2 and kind k in column k + 1.
    QTest::addColumn<int>("tabelle");
    QTest::addColumn<Aenderung>("aenderung");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");
    // 10 years, 11 kinds: years in rows 2..12, the row after the last year 14,
    // kinds in columns 2..12, the sum column 13.
    const Aenderung keine = [](Spiel&) {};
    // Group 1, kind 3, year index 4: row 4 + 2 = 6 and column 3 + 1 = 4.
    QTest::newRow("positiv") << 1 << Aenderung([](Spiel& s) { s.Erwerb(1, 3, 4) = 7; }) << 6 << 4
                             << "7 ";
    // A blank cell is not an empty string: the one blank that follows the digits is still there.
    QTest::newRow("null_leer") << 1 << Aenderung([](Spiel& s) { s.Erwerb(1, 3, 4) = 0; }) << 6 << 4
                               << " ";
    QTest::newRow("negativ_leer") << 3 << Aenderung([](Spiel& s) { s.Kosten(1, 2, 1) = -40; }) << 3
                                  << 3 << " ";
    // The figure belongs to group 2 while the grid is filled for group 1, so the same cell as
    // above stays blank.
    QTest::newRow("andere_gruppe_zaehlt_nicht")
        << 1 << Aenderung([](Spiel& s) { s.Erwerb(2, 3, 4) = 7; }) << 6 << 4 << " ";
    // Index 12, one past the eleven kinds, holds the sum over the kinds and lands in column 13.
    // Year index 10 is the last year, row 12.
    QTest::newRow("summenspalte") << 5 << Aenderung([](Spiel& s) { s.LandBebaut(1, 12, 10) = 321; })
                                  << 12 << 13 << "321 ";
    // Year index 11, one past the last year, goes to row 14 and not to 13, because row 13 is the
    // separator.
    QTest::newRow("summenzeile") << 4 << Aenderung([](Spiel& s) { s.Steuer(1, 5, 11) = 88; }) << 14
                                 << 6 << "88 ";
    QTest::newRow("ecke_kosten") << 3 << Aenderung([](Spiel& s) { s.Kosten(1, 12, 11) = 9; }) << 14
                                 << 13 << "9 ";
    // Table 2 leaves the corner blank although the game holds a 9 there, whereas table 3 above
    // shows its corner. The next row of data proves that the rest of row 14 is still filled for
    // table 2.
    QTest::newRow("ecke_besitz_leer")
        << 2 << Aenderung([](Spiel& s) { s.Besitz(1, 12, 11) = 9; }) << 14 << 13 << " ";
    QTest::newRow("besitz_summenzeile")
        << 2 << Aenderung([](Spiel& s) { s.Besitz(1, 11, 11) = 5; }) << 14 << 12 << "5 ";
    QTest::newRow("jahr_erstes") << 1 << keine << 2 << 0 << "1500";
    QTest::newRow("jahr_letztes") << 1 << keine << 12 << 0 << "1510";
    QTest::newRow("summenzeile_ohne_jahr") << 1 << keine << 14 << 0 << "";
    // Row 0 belongs to the pictures. The same figure as in the next row of data must not turn up
    // here, but in row 2, the row of year index 0.
    QTest::newRow("bildzeile") << 6 << Aenderung([](Spiel& s) { s.Produktion(1, 2, 0) = 3; }) << 0
                               << 3 << "";
    QTest::newRow("jahr0") << 6 << Aenderung([](Spiel& s) { s.Produktion(1, 2, 0) = 3; }) << 2 << 3
                           << "3 ";
    QTest::newRow("trennzeile") << 7 << keine << 13 << 5 << " ";
    QTest::newRow("bedarf") << 7 << Aenderung([](Spiel& s) { s.Bedarf(1, 7, 2) = 12; }) << 4 << 8
                            << "12 ";
}

void ViewsTest::wertung_zellen() {
    QFETCH(int, tabelle);
    QFETCH(Aenderung, aenderung);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    QFETCH(QString, text);
    Spiel s = NeuesStandardspiel();
    aenderung(s);
    Wertungsmodell m;
    // The tester is attached before the model gets its size and content, so it also watches the
    // signals of these two steps; a broken model rule fails the test.
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Size first, then content. The change above was written straight into the tables and nothing
    // is recomputed, so a sum cell shows the planted number and not a total.
    m.Dimensionieren(s.AnzArten, s.AnzJahre);
    m.Fuellen(s, tabelle, 1);
    QCOMPARE(Zelle(m, zeile, spalte), text);
}

// Yearly series: every value shown, 0 and negatives included.

void ViewsTest::reihen_zellen_data() {
    // Like the data of the score tables, but a column now stands for a group: group g is in column
    // g + 1, and the number from 1 to 6 picks the series.
    QTest::addColumn<int>("reihe");
    QTest::addColumn<Aenderung>("aenderung");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");
    // 10 years, 4 groups: years in rows 2..12, value row 14, final wealth 16.
    const Aenderung keine = [](Spiel&) {};
    // Group 3 at year index 0: column 3 + 1 = 4, row 0 + 2 = 2.
    QTest::newRow("startkapital") << 1 << Aenderung([](Spiel& s) { s.Vermoegen(3, 0) = 150; }) << 2
                                  << 4 << "150 ";
    QTest::newRow("null") << 2 << keine << 5 << 2 << "0 ";
    QTest::newRow("negativ") << 1 << Aenderung([](Spiel& s) { s.Vermoegen(2, 4) = -30; }) << 6 << 3
                             << "-30 ";
    // Two sources for one group: row 14 takes Endwert, and the 999 at year index 11 must not get
    // there. The next row of data finds that figure in row 16.
    QTest::newRow("wert_ist_endwert") << 1 << Aenderung([](Spiel& s) {
        s.Endwert(4) = 777;
        s.Vermoegen(4, 11) = 999;
    }) << 14 << 5 << "777 ";
    QTest::newRow("endvermoegen") << 1 << Aenderung([](Spiel& s) { s.Vermoegen(4, 11) = 999; })
                                  << 16 << 5 << "999 ";
    // Outside the wealth series row 14 has another source: the figure at year index 11 of the
    // series itself.
    QTest::newRow("wert_anderer_reihen")
        << 6 << Aenderung([](Spiel& s) { s.KornKaputt(1, 11) = 4; }) << 14 << 2 << "4 ";
    // Row 16 is filled for wealth; for the stock series it stays blank, not 0, although this model
    // shows zeros elsewhere.
    QTest::newRow("endzeile_anderer_reihen") << 5 << keine << 16 << 2 << " ";
    QTest::newRow("lager") << 5 << Aenderung([](Spiel& s) { s.ImLager(2, 3) = 12; }) << 5 << 3
                           << "12 ";
    // The texts of the year column end in two blanks, or in a colon and one blank for the value
    // row; the figures end in one.
    QTest::newRow("kopf") << 1 << keine << 0 << 0 << "Jahr  ";
    QTest::newRow("jahr") << 1 << keine << 7 << 0 << "1505  ";
    QTest::newRow("wertzeile") << 1 << keine << 14 << 0 << "Wert : ";
    QTest::newRow("endzeile_ohne_text") << 1 << keine << 16 << 0 << "";
    QTest::newRow("trennzeile") << 1 << keine << 15 << 2 << " ";
}

void ViewsTest::reihen_zellen() {
    QFETCH(int, reihe);
    QFETCH(Aenderung, aenderung);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    QFETCH(QString, text);
    Spiel s = NeuesStandardspiel();
    aenderung(s);
    Reihenmodell m;
    QAbstractItemModelTester pruefer(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m.Dimensionieren(s.AnzGruppen, s.AnzJahre);
    m.Fuellen(s, reihe);
    QCOMPARE(Zelle(m, zeile, spalte), text);
}

// Score table: two fixed rows, the years 0 to n, a separator and the closing row, so n + 5, which
// is 10 for 5 years. The series grid has a second separator and the final row as well, so n + 7,
// which is 12.
void ViewsTest::rastergroesse_data() {
    QTest::addColumn<int>("gruppen");
    QTest::addColumn<int>("jahre");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<int>("zeilenV");
    QTest::newRow("5_jahre") << 4 << 5 << 10 << 12;
    QTest::newRow("20_jahre") << 2 << 20 << 25 << 27;
}

void ViewsTest::rastergroesse() {
    QFETCH(int, gruppen);
    QFETCH(int, jahre);
    QFETCH(int, zeilen);
    QFETCH(int, zeilenV);
    // Captured by value, because one function is handed to both windows and each of them runs it
    // on its own game.
    const Aenderung dim = [=](Spiel& s) { Dimensionen(s, gruppen, jahre); };
    Offen<frmTabelle> t(dim);
    QCOMPARE(t.w->wertung().rowCount(), zeilen);
    // Two leading columns, eleven kinds and the sum: 14, whatever the number of groups and years.
    QCOMPARE(t.w->wertung().columnCount(), 14);
    // Counted from the end: the closing row, the separator, then the last year. With 10 rows that
    // is row 7, which must read 1505.
    QCOMPARE(Zelle(t.w->wertung(), zeilen - 3, 0), QString::number(1500 + jahre));
    Offen<frmTabelleV> v(dim);
    QCOMPARE(v.w->reihen().rowCount(), zeilenV);
    QCOMPARE(v.w->reihen().columnCount(), gruppen + 2);
    // Rows in twips: 360, separators one pixel, years 225.
    QCOMPARE(t.w->raster()->rowHeight(2), Twips(225));
    // The row before the closing one is the separator; its height is given in pixels, not in
    // twips.
    QCOMPARE(t.w->raster()->rowHeight(zeilen - 2), 1);
}

// ---------------------------------------------------------------------------
// Score-table window.

void ViewsTest::tabelle_oeffnen() {
    // The game starts with group 3 chosen, so the checks below can show that opening this window
    // puts the choice back to group 1, in the game as well as on the buttons.
    Offen<frmTabelle> t([](Spiel& s) {
        s.AktGruppe = 3;
        s.Erwerb(1, 1, 1) = 2;
    });
    QCOMPARE(t.w->windowTitle(), QStringLiteral("Erwerb"));
    QCOMPARE(t.s().AktGruppe, 1);
    QVERIFY(t.knopf("grpGruppe_1")->isChecked());
    QCOMPARE(Zelle(t.w->wertung(), 3, 2), QStringLiteral("2 "));
    // The progress display must see a start, twelve single steps and an end; twelve is also the
    // number of value columns, 2 to 13.
    QStringList erwartet{QStringLiteral("Start: Ich hole die Tabelle ...")};
    for (int c = 1; c <= 12; ++c)
        erwartet << QStringLiteral("Schritt:1");
    erwartet << QStringLiteral("Ende");
    QCOMPARE(t.app.fortschritt, erwartet);
    // Eleven kind pictures, each over its own column.
    for (int j = 1; j <= 11; ++j) {
        auto* bild = t.w->findChild<QLabel*>(QStringLiteral("picTabelle_%1").arg(j));
        QVERIFY(bild);
        // Picture j belongs over column j + 1. Just its centre has to lie in the header cell, so a
        // picture may be larger than the cell it marks.
        const QRect zelle = t.w->raster()->kopfZelle(j + 1);
        QVERIFY2(zelle.contains(bild->geometry().center()), qPrintable(QString::number(j)));
    }
    // Table buttons: the caption of each table.
    const QStringList titel{"Erwerb",        "Besitz",         "Kosten",    "Steuereinnahmen",
                            "Bebautes Land", "Kornproduktion", "Kornbedarf"};
    // Button i selects table i, while the list of captions counts from 0, hence i - 1.
    for (int i = 1; i <= 7; ++i) {
        t.klick(QStringLiteral("cmdAnzeige_%1").arg(i));
        QCOMPARE(t.w->windowTitle(), titel[i - 1]);
        QCOMPARE(t.w->wertung().tabelle(), i);
    }
}

// A group button stores the choice in the game, but the grid keeps its group until a table button
// is pressed. The 5 of group 2, kind 4, year index 3 therefore appears in row 5, column 5 only
// after the second click.
void ViewsTest::tabelle_gruppenknopf_zeichnet_nicht_neu() {
    Offen<frmTabelle> t([](Spiel& s) { s.Erwerb(2, 4, 3) = 5; });
    t.klick(QStringLiteral("grpGruppe_2"));
    QCOMPARE(t.s().AktGruppe, 2);
    QCOMPARE(t.w->wertung().gruppe(), 1);
    QCOMPARE(Zelle(t.w->wertung(), 5, 5), QStringLiteral(" "));
    t.klick(QStringLiteral("cmdAnzeige_1"));
    QCOMPARE(t.w->wertung().gruppe(), 2);
    QCOMPARE(Zelle(t.w->wertung(), 5, 5), QStringLiteral("5 "));
}

void ViewsTest::tabelle_neu_laden() {
    Offen<frmTabelle> t;
    t.klick(QStringLiteral("grpGruppe_3"));
    t.klick(QStringLiteral("cmdAnzeige_4"));
    // The group, the table and the window size are all moved away from their opening state, so
    // that the reload has something to put back in each.
    FenstergroesseSetzen(t.w.get(), 10000, 6000);
    // Opening the window has already filled this list; without clearing it the checks on the first
    // and last entry would pass with no reload at all.
    t.app.fortschritt.clear();
    t.klick(QStringLiteral("cmdTabelle"));
    QCOMPARE(t.s().AktGruppe, 1);
    QCOMPARE(t.w->windowTitle(), QStringLiteral("Erwerb"));
    QCOMPARE(t.w->wertung().gruppe(), 1);
    QCOMPARE(Fenstergroesse(t.w.get()), QSize(8580, 4410));
    QCOMPARE(t.app.fortschritt.first(), QStringLiteral("Start: Ich hole die Tabelle ..."));
    QCOMPARE(t.app.fortschritt.last(), QStringLiteral("Ende"));
}

void ViewsTest::tabelle_andere_dimensionen() {
    // A game with fewer groups and years loaded while the window is open.
    Offen<frmTabelle> t;
    // The game is changed behind the window's back, without a report through the session, so the
    // click on a table button has to pick up the new size by itself.
    Dimensionen(t.s(), 2, 5);
    t.s().Besitz(2, 1, 5) = 4;
    t.s().AktGruppe = 2;
    t.klick(QStringLiteral("cmdAnzeige_2"));
    // Five years give 5 + 5 = 10 rows, and the holding of year index 5 stands in the last year
    // row, 7.
    QCOMPARE(t.w->wertung().rowCount(), 10);
    QCOMPARE(Zelle(t.w->wertung(), 7, 2), QStringLiteral("4 "));
    // The buttons of groups the game no longer has are off after a reload.
    t.klick(QStringLiteral("cmdTabelle"));
    QVERIFY(t.knopf("grpGruppe_2")->isEnabled());
    QVERIFY(!t.knopf("grpGruppe_3")->isEnabled());
    // A group that no longer exists leaves its help line without a name, not with the name it had
    // before.
    QCOMPARE(HilfeVon(t.knopf("grpGruppe_3")), QStringLiteral(" Gruppe : "));
}

void ViewsTest::tabelle_vermoegensknopf() {
    Offen<frmTabelle> t;
    // Button 8 selects no table here: it asks the application for the other window, and the test
    // application records that request. This window must stay open.
    t.klick(QStringLiteral("cmdAnzeige_8"));
    QCOMPARE(t.app.gezeigteFenster, QList<Fenster>{Fenster::TabelleV});
    QVERIFY(t.w->isVisible());
}

void ViewsTest::tabelle_hilfetexte() {
    Offen<frmTabelle> t;
    // The leading blanks are part of the texts, one for the first four entries and two for the
    // others. Captions and help lines are separate strings: table 3 is titled Kosten and explained
    // as Ausgaben.
    const std::pair<const char*, const char*> texte[] = {
        {"cmdAnzeige_1", " Erwerb anzeigen"},
        {"cmdAnzeige_3", " Ausgaben anzeigen"},
        {"cmdAnzeige_8", " Vermögen anzeigen"},
        {"grpGruppe_2", " Gruppe : Schwertbrüder"},
        {"cmdTabelle", "  Tabelle ausblenden und neu anzeigen"},
        {"cmdEnde", "  Auswertung ausblenden"},
        {"cmdHilfe", "  Hilfetafel für Wertungstabelle anfordern"},
        {"pnlTabelle", "  "},
        {"grdTabelle", "  "},
    };
    // Looked up as plain QWidget, since the panel and the grid in the list are no buttons. The
    // texts hold umlauts, so they are read as UTF-8.
    for (const auto& [name, text] : texte)
        QCOMPARE(HilfeVon(t.knopf<QWidget>(QString::fromLatin1(name))), QString::fromUtf8(text));
    // The series window uses the same object names for its buttons with other texts; each lookup
    // stays within its own window.
    Offen<frmTabelleV> v;
    const std::pair<const char*, const char*> textev[] = {
        {"cmdAnzeige_1", "  Vermögen anzeigen"},
        {"cmdAnzeige_2", "  Ernährungsüberschuss anzeigen"},
        {"cmdAnzeige_6", "  vernichtetes Korn anzeigen"},
        {"cmdEnde", "  Tabelle ausblenden"},
        {"cmdHilfe", "  Hilfetafel für Tabelle anfordern"},
    };
    for (const auto& [name, text] : textev)
        QCOMPARE(HilfeVon(v.knopf<QWidget>(QString::fromLatin1(name))), QString::fromUtf8(text));
}

void ViewsTest::spaltenbreite_doppelklick() {
    // Narrow columns: the value columns, not the year column.
    Offen<frmTabelle> breit;
    // Opened just like the wide window. The setting is changed afterwards, so it is the reload
    // that has to bring it into the columns.
    Offen<frmTabelle> schmal([](Spiel&) {});
    schmal.app.programmwerte.SchmaleSpalten = 1;
    schmal.klick(QStringLiteral("cmdTabelle"));
    Raster* b = breit.w->raster();
    Raster* s = schmal.w->raster();
    QVERIFY(b->breiteSpalten());
    QVERIFY(!s->breiteSpalten());
    QCOMPARE(b->columnWidth(5), Twips(600));
    QVERIFY(s->columnWidth(5) < b->columnWidth(5));
    // The year column keeps its width in both settings; comparing the two windows shows it without
    // naming a number.
    QCOMPARE(s->columnWidth(0), b->columnWidth(0));
    // Mouse events of a scroll area arrive at its viewport, so the double click is sent there and
    // not to the grid widget.
    QTest::mouseDClick(s->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(s->breiteSpalten());
    QCOMPARE(s->columnWidth(5), Twips(600));
}

void ViewsTest::groesse_data() {
    QTest::addColumn<bool>("reihen");
    QTest::addColumn<int>("breite");
    QTest::addColumn<int>("hoehe");
    QTest::addColumn<int>("erwarteteBreite");
    // Asked for 6000, the window stays at its least width of 8340; 10500 is wide enough and taken
    // as it is. The series window has its own limit, 4110.
    QTest::newRow("tabelle_zu_schmal") << false << 6000 << 4995 << 8340;
    QTest::newRow("tabelle_breiter") << false << 10500 << 6000 << 10500;
    QTest::newRow("reihen_zu_schmal") << true << 3000 << 4995 << 4110;
    QTest::newRow("reihen_breiter") << true << 6000 << 6000 << 6000;
}

void ViewsTest::groesse() {
    QFETCH(bool, reihen);
    QFETCH(int, breite);
    QFETCH(int, hoehe);
    QFETCH(int, erwarteteBreite);
    TestAnwendung app;
    std::unique_ptr<Auswertung> w;
    // Both windows are handled through their common base class, so the same steps serve both; the
    // differences are the panel's name and what the help button does.
    if (reihen)
        w = std::make_unique<frmTabelleV>(app);
    else
        w = std::make_unique<frmTabelle>(app);
    w->show();
    const QString panel = reihen ? QStringLiteral("pnlTabelle0") : QStringLiteral("pnlTabelle");
    auto* pnl = w->findChild<QWidget*>(panel);
    auto* hilfe = w->findChild<QWidget*>(QStringLiteral("cmdHilfe"));
    // Noted before the resize, because in the series window the button must not move at all.
    const int hilfeVorher = hilfe->x();
    FenstergroesseSetzen(w.get(), breite, hoehe);
    QCOMPARE(Fenstergroesse(w.get()).width(), erwarteteBreite);
    // The panel and the grid are measured against the resulting width, not the requested one: for
    // 6000 the window is 8340 wide, the panel 8070 and the grid 8040. The height is not raised, so
    // 4995 leaves 3930 for the panel.
    QCOMPARE(Twips(pnl, &QWidget::width), erwarteteBreite - 270);
    QCOMPARE(Twips(pnl, &QWidget::height), hoehe - 1065);
    QCOMPARE(Twips(w->raster(), &QWidget::width), erwarteteBreite - 300);
    // The help button keeps its place in the series window; in the score table it moves with the
    // right edge, 750 twips from it, so to 7590 at a width of 8340.
    if (reihen)
        QCOMPARE(hilfe->x(), hilfeVorher);
    else
        QCOMPARE(hilfe->x(), varlo::ui::Twips(erwarteteBreite - 750));
    // At 1000 twips or less in either direction the layout stays as it was.
    const QRect vorher = pnl->geometry();
    // Each call goes below the limit in one direction, first the width with 900, then the height
    // with 990, so a check of one direction alone would be noticed.
    FenstergroesseSetzen(w.get(), 900, 3000);
    QCOMPARE(pnl->geometry(), vorher);
    FenstergroesseSetzen(w.get(), 9000, 990);
    QCOMPARE(pnl->geometry(), vorher);
}

void ViewsTest::rechtsklick_dateimenue() {
    Offen<frmTabelle> t;
    // Without the main window's menu nothing happens.
    QTest::mouseClick(t.w.get(), Qt::RightButton, {}, QPoint(3, 3));
    QMenu menue;
    menue.addAction(QStringLiteral("&Neu"));
    // The window is lent the menu and does not own it; here it lives on the test's stack.
    t.w->Kontextmenue = &menue;
    QTest::mouseClick(t.w.get(), Qt::RightButton, {}, QPoint(3, 3));
    QVERIFY(menue.isVisible());
    // Hidden first, otherwise the menu left open by the right click would spoil the check that a
    // left click does not open it.
    menue.hide();
    QTest::mouseClick(t.w.get(), Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!menue.isVisible());
}

// ---------------------------------------------------------------------------
// Yearly-series window.

void ViewsTest::reihen_oeffnen() {
    Offen<frmTabelleV> v([](Spiel& s) { s.AktGruppe = 4; });
    QCOMPARE(v.s().AktGruppe, 1);
    QCOMPARE(v.w->windowTitle(), QStringLiteral("Vermoegen"));
    // This window reports a start and an end without steps in between, unlike the score table with
    // its twelve.
    QCOMPARE(v.app.fortschritt, QStringList({QStringLiteral("Start: Ich hole die Tabelle ..."),
                                             QStringLiteral("Ende")}));
    // Wealth at year index 0 is the starting capital, so the top left figure can be compared with
    // the game's own value instead of a fixed number.
    QCOMPARE(Zelle(v.w->reihen(), 2, 2), QString::number(v.s().Startkapital(1)) + QLatin1Char(' '));
    const QStringList titel{
        "Vermoegen",        "Produktionsüberschuss",      "Noteinkauf von Korn",
        "Noteinkaufkosten", "Vorräte in den Lagerhallen", "vernichtete Kornvorräte"};
    for (int i = 1; i <= 6; ++i) {
        v.klick(QStringLiteral("cmdAnzeige_%1").arg(i));
        QCOMPARE(v.w->windowTitle(), titel[i - 1]);
    }
    // Still the two entries from opening: changing the series six times reports no progress.
    QCOMPARE(v.app.fortschritt.size(), 2);
}

void ViewsTest::reihen_bilder_fuer_vier_gruppen() {
    // With a single group the grid has 1 + 2 = 3 columns, yet all four group pictures must be
    // there, visible and side by side.
    Offen<frmTabelleV> v([](Spiel& s) { Dimensionen(s, 1, 10); });
    QCOMPARE(v.w->reihen().columnCount(), 3);
    // Every picture must start more than 20 pixels to the right of the one before. The start value
    // lies far enough to the left for the first picture to pass at 0.
    int links = -100;
    for (int j = 1; j <= 4; ++j) {
        auto* bild = v.w->findChild<QLabel*>(QStringLiteral("picGruppe_%1").arg(j));
        QVERIFY(bild);
        QVERIFY(bild->isVisibleTo(v.w.get()));
        QVERIFY2(bild->x() > links + 20, qPrintable(QString::number(j)));
        links = bild->x();
    }
}

void ViewsTest::kopieren_als_tabulatortext() {
    // Both figures stand in year index 10, so in row 12, columns 2 and 3, in the middle of the
    // selection made below.
    Offen<frmTabelle> t([](Spiel& s) {
        s.Erwerb(1, 1, 10) = 3;
        s.Erwerb(1, 2, 10) = 4;
    });
    Raster* r = t.w->raster();
    // Years 1509, 1510, the separator and the row after the last year; kinds 1, 2.
    r->selectionModel()->select(QItemSelection(r->model()->index(11, 2), r->model()->index(14, 3)),
                                QItemSelectionModel::Select);
    // Emptied first, so that text left over from elsewhere cannot be taken for the result.
    QApplication::clipboard()->clear();
    QTest::keyClick(r, Qt::Key_C, Qt::ControlModifier);
    // Four rows are selected but three lines come out: the separator is dropped. Blank cells
    // become empty fields that keep their tab, and the blank after the digits is cut off, so "3 "
    // is copied as 3.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\t\n3\t4\n\t\n"));
}

void ViewsTest::drucken_pdf() {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("tabelle.pdf"));
    Offen<frmTabelle> t([](Spiel& s) { s.Erwerb(1, 3, 2) = 5; });
    int gefragt = 0;
    // Takes the place of the print dialog: the first call refuses, the second sends the output to
    // a file. The counter also proves that the dialog is asked again for each print.
    t.app.drucken.Dialog = [&](QPrinter& p, Druckdialog) {
        ++gefragt;
        if (gefragt == 1) return false; // cancelled
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei);
        return true;
    };
    t.klick(QStringLiteral("cmdDruckeForm"));
    QVERIFY(!QFile::exists(datei));
    t.klick(QStringLiteral("cmdDruckeForm"));
    QCOMPARE(gefragt, 2);
    QFile pdf(datei);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray inhalt = pdf.readAll();
    QVERIFY(inhalt.startsWith("%PDF"));
    // The line end belongs to the search text: without it the page tree's /Type /Pages would be
    // counted as well. Both kinds of line end are tried, and together they must give one page.
    QCOMPARE(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page\r"), 1);
    // Neither the cancelled nor the finished print may bring up a message box.
    QVERIFY(t.app.skript.nachrichten.isEmpty());
}

// ---------------------------------------------------------------------------
// Property picture.

void ViewsTest::besitz_balken_data() {
    QTest::addColumn<int>("einheiten");
    QTest::addColumn<int>("zeichen");
    QTest::newRow("drei") << 3 << 3;
    QTest::newRow("keine") << 0 << 0;
    // A negative holding gives an empty bar like zero; there is no bar of length two and no error.
    QTest::newRow("negativ") << -2 << 0;
    QTest::newRow("eine") << 1 << 1;
}

void ViewsTest::besitz_balken() {
    QFETCH(int, einheiten);
    QFETCH(int, zeichen);
    // Group, kind and year are all set, with a 9 in the neighbouring year and another in the
    // neighbouring group. If the window looked up the wrong entry, the bar would be nine
    // characters long.
    Offen<frmBesitz> b([=](Spiel& s) {
        s.AktGruppe = 2;
        s.AktJahr = 4;
        s.Besitz(2, 5, 4) = static_cast<int16_t>(einheiten);
        s.Besitz(2, 5, 3) = 9; // another year
        s.Besitz(1, 5, 4) = 9; // another group
    });
    const QString text = b.w->balken(5)->text();
    // One bar character per unit; with a count of 0 this constructor gives an empty string.
    QCOMPARE(text, QString(zeichen, QChar(frmBesitz::Balkenzeichen)));
    QCOMPARE(b.w->balken(5)->objectName(), QStringLiteral("lblHaus"));
    // The property window opens on the group the game has chosen, whereas the table windows set
    // the choice back to 1.
    QVERIFY(b.knopf("grpGruppe_2")->isChecked());
}

void ViewsTest::besitz_gruppenknopf() {
    Offen<frmBesitz> b([](Spiel& s) {
        s.AktGruppe = 1;
        s.Besitz(1, 1, s.AktJahr) = 2;
        s.Besitz(3, 1, s.AktJahr) = 13;
    });
    // Group 1 owns 2 units and group 3 owns 13, so the length alone tells whose bar is drawn. Here
    // the group button redraws at once.
    QCOMPARE(b.w->balken(1)->text().size(), 2);
    b.klick(QStringLiteral("grpGruppe_3"));
    QCOMPARE(b.s().AktGruppe, 3);
    QCOMPARE(b.w->balken(1)->text().size(), 13);
    // Later purchases show only after the next draw.
    b.s().Besitz(3, 1, b.s().AktJahr) = 4;
    // The game was written to directly and nothing was reported, so the bar still shows the 13
    // from the last draw and not the 4.
    QCOMPARE(b.w->balken(1)->text().size(), 13);
}

// A window opened again shows the very pixmaps drawn for the one before: a
// picture is drawn once for the program's run, not once for every window.
void ViewsTest::bilder_einmal_gezeichnet() {
    // Copies of a pixmap that share the same data have the same cache key; a picture drawn afresh
    // would get a new one, even if it looked the same.
    QCOMPARE(Bild(Artbild(3)).cacheKey(), Bild(Artbild(3)).cacheKey());
    // The window is gone when the lambda returns and just the keys are kept, so the second call
    // really looks at a newly built window.
    const auto bilder = [] {
        Offen<frmBesitz> b;
        QList<qint64> schluessel;
        for (const char* name : {"picLand", "picHaus", "picKornfeld"})
            schluessel << b.knopf<QLabel>(QLatin1String(name))->pixmap().cacheKey();
        return schluessel;
    };
    QCOMPARE(bilder(), bilder());
}

void ViewsTest::besitz_abschneiden_und_abbruch() {
    Offen<frmBesitz> b([](Spiel& s) {
        s.AktGruppe = 1;
        s.Besitz(1, 11, s.AktJahr) = 500;
    });
    QLabel* l = b.w->balken(11);
    QCOMPARE(l->text().size(), 500);
    // 500 characters do not stretch the label: it keeps its 4155 twips, the text is wider than
    // that and gets cut off, and the label's right edge stays inside the window.
    QCOMPARE(Twips(l, &QWidget::width), 4155);
    QVERIFY(QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->width());
    QVERIFY(l->x() + l->width() <= b.w->width());
    // "&Zurück" has no action.
    b.klick(QStringLiteral("cmdZurueck"));
    QVERIFY(b.w->isVisible());
    b.klick(QStringLiteral("cmdAbbrechen"));
    QVERIFY(!b.w->isVisible());
}

// ---------------------------------------------------------------------------
// Open windows follow every change of the game.

namespace {

// The three evaluation windows open on one game.
struct Alle {
    // Declared before the windows, because they take it in their initializers, and because members
    // are destroyed in reverse order, so it outlives them.
    TestAnwendung app;
    frmTabelle t{app};
    frmTabelleV v{app};
    frmBesitz b{app};
    Alle() {
        // The three windows have different types, so the element type must be spelled out; it
        // cannot be deduced from the list.
        for (QWidget* w : std::initializer_list<QWidget*>{&t, &v, &b})
            w->show();
    }
    Spiel& s() { return app.spielstand; }
    void klick(QWidget* w, const char* name) {
        QTest::mouseClick(w->findChild<QAbstractButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // A change as the board or a dialog makes it: change, recompute, report.
    void aendern(const QString& schritt, const std::function<void(Spiel&)>& aenderung) {
        // Returning true reports that something was changed. When QVERIFY fails it leaves this
        // helper alone, and the calling test runs on with its next line.
        QVERIFY(app.sitzung().Aendern(schritt, [&](Spiel& spiel) {
            aenderung(spiel);
            return true;
        }));
    }
};

// The text a grid cell should show for v. With leerBisNull, as in the score tables, 0 and -30 give
// a single blank; without it, as in the series, they give "0 " and "-30 ".
QString Zahltext(int v, bool leerBisNull) {
    return v > 0 || !leerBisNull ? QString::number(v) + QLatin1Char(' ') : QStringLiteral(" ");
}

} // namespace

void ViewsTest::fenster_folgen_dem_spiel() {
    Alle a;
    // Holdings of group 2, wealth, and the picture of group 3 in year 4.
    a.klick(&a.t, "grpGruppe_2");
    // The group was chosen just before, since the table button is what draws the grid for that
    // group.
    a.klick(&a.t, "cmdAnzeige_2");
    // Set before the click on the next line, because that click makes the property window draw the
    // current year.
    a.s().AktJahr = 4;
    a.klick(&a.b, "grpGruppe_3");
    Raster* r = a.t.raster();
    const QModelIndex zelle = r->model()->index(6, 6); // Haus in 1504
    r->selectionModel()->select(zelle, QItemSelectionModel::ClearAndSelect);
    // Forget the progress of opening and of the clicks, so that the list shows what the change
    // itself reports: nothing.
    a.app.fortschritt.clear();

    // A purchase for group 2 in 1504 and one for group 3 in 1504.
    a.aendern(QStringLiteral("1 Haus, Schwertbrüder 1504"), [](Spiel& s) {
        // Just purchases are entered; holdings and wealth have to come from the recalculation.
        // Kind 5 in year index 4 is row 6, column 6, the cell selected above.
        s.Erwerb(2, 5, 4) += 1;
        s.Erwerb(3, 1, 4) += 2;
    });
    // The expected text is taken from the recomputed game, so the test does not depend on the
    // rules of the calculation. The next check makes sure that it is not one blank compared with
    // another.
    QCOMPARE(Zelle(a.t.wertung(), 6, 6), Zahltext(a.s().Besitz(2, 5, 4), true));
    QVERIFY(a.s().Besitz(2, 5, 4) > 0);
    // The property window has meanwhile chosen group 3 in the game; the table must still keep the
    // group it was drawn for, and its table 2.
    QCOMPARE(a.t.wertung().gruppe(), 2);
    QCOMPARE(a.t.windowTitle(), QStringLiteral("Besitz"));
    QCOMPARE(Zelle(a.v.reihen(), 6, 3), Zahltext(a.s().Vermoegen(2, 4), false));
    // Group 3 is in column 4, and its wealth at year index 11 stands in the final row, 16.
    QCOMPARE(Zelle(a.v.reihen(), 16, 4), Zahltext(a.s().Vermoegen(3, 11), false));
    QCOMPARE(a.b.balken(1)->text().size(), a.s().Besitz(3, 1, 4));
    QVERIFY(a.b.findChild<QAbstractButton*>(QStringLiteral("grpGruppe_3"))->isChecked());
    // Silently, and the chosen cell is still chosen.
    QVERIFY(a.app.fortschritt.isEmpty());
    QVERIFY(r->selectionModel()->isSelected(zelle));

    // A file with other dimensions: the grids follow, what still fits stays.
    r->selectionModel()->select(r->model()->index(3, 3), QItemSelectionModel::Select);
    a.aendern(QStringLiteral("Öffnen"), [](Spiel& s) { Dimensionen(s, 3, 5); });
    a.app.sitzung().Gesichert();
    // Five years and three groups: 5 + 5 rows here and 3 + 2 columns in the series grid.
    QCOMPARE(a.t.wertung().rowCount(), 10);
    QCOMPARE(a.v.reihen().columnCount(), 5);
    QCOMPARE(a.t.wertung().gruppe(), 2);
    QCOMPARE(Zelle(a.t.wertung(), 2, 2), Zahltext(a.s().Besitz(2, 1, 0), true));
    QCOMPARE(Zelle(a.v.reihen(), 7, 4), Zahltext(a.s().Vermoegen(3, 5), false));
    // Both selected cells still exist, as rows 3 and 6 lie within the new year rows 2 to 7, so the
    // selection must survive the change of size.
    QVERIFY(r->selectionModel()->isSelected(r->model()->index(3, 3)));
    QVERIFY(r->selectionModel()->isSelected(r->model()->index(6, 6)));
    QVERIFY(a.app.fortschritt.isEmpty());

    // The reload button still runs the opening sequence, with its progress.
    a.klick(&a.t, "cmdTabelle");
    // Unlike a change of the game, the reload gives up table 2 and returns to table 1.
    QCOMPARE(a.t.wertung().tabelle(), 1);
    QCOMPARE(a.app.fortschritt.first(), QStringLiteral("Start: Ich hole die Tabelle ..."));
}

void ViewsTest::gruppenknoepfe_folgen_neuem_spiel() {
    Alle a;
    // Two groups instead of four, reported through the session; no button is pressed, so the
    // windows must act on the report alone.
    a.aendern(QStringLiteral("Neues Spiel"), [](Spiel& s) { Dimensionen(s, 2, 10); });
    // The series window is left out, as the test concerns the two windows with group buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{&a.t, &a.b}) {
        auto* drei = w->findChild<QAbstractButton*>(QStringLiteral("grpGruppe_3"));
        QVERIFY(!drei->isEnabled());
        QVERIFY(w->findChild<QAbstractButton*>(QStringLiteral("grpGruppe_2"))->isEnabled());
    }
    QCOMPARE(HilfeVon(a.t.findChild<QWidget*>(QStringLiteral("grpGruppe_3"))),
             QStringLiteral(" Gruppe : "));
    // Back to four groups with other names: every button and help line follows.
    a.aendern(QStringLiteral("Öffnen"), [](Spiel& s) {
        Dimensionen(s, 4, 10);
        s.Gruppenname(4) = "Johanniter";
    });
    for (QWidget* w : std::initializer_list<QWidget*>{&a.t, &a.b})
        for (int g = 1; g <= 4; ++g)
            QVERIFY(
                w->findChild<QAbstractButton*>(QStringLiteral("grpGruppe_%1").arg(g))->isEnabled());
    // The name is looked up anew when the button comes back; the help line must not show the one
    // from the first game.
    QCOMPARE(HilfeVon(a.t.findChild<QWidget*>(QStringLiteral("grpGruppe_4"))),
             QStringLiteral(" Gruppe : Johanniter"));
}

// Narrow or wide, a column is wide enough for every figure it shows.
void ViewsTest::spalten_zeigen_jede_zahl_data() {
    QTest::addColumn<bool>("schmal");
    QTest::newRow("schmal") << true;
    QTest::newRow("breit") << false;
}

void ViewsTest::spalten_zeigen_jede_zahl() {
    QFETCH(bool, schmal);
    // Returns the first figure that does not fit, with its column, or an empty string if all fit.
    // Comparing with an empty string therefore puts the offending figure into the failure message.
    auto ganz = [](Raster* r) {
        const QFontMetrics fm(r->font());
        // The margin an item view leaves on either side of a cell's text: the style's focus margin
        // and one pixel more.
        const int rand = r->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, r) + 1;
        for (int c = Rastermodell::FesteSpalten; c < r->model()->columnCount(); ++c)
            for (int z = Rastermodell::FesteZeilen; z < r->model()->rowCount(); ++z) {
                const QString text = r->model()->index(z, c).data().toString();
                // Blank cells and separators need no room.
                if (text.trimmed().isEmpty()) continue;
                // One pixel goes to the grid line and the margin counts twice: a column of 40
                // pixels with a margin of 3 leaves 40 - 1 - 6 = 33 for the text.
                if (fm.horizontalAdvance(text) > r->columnWidth(c) - 1 - 2 * rand)
                    return QStringLiteral("%1 in column %2").arg(text).arg(c);
            }
        return QString();
    };
    TestAnwendung app;
    // Set before the windows are built, so they open with this width, with no reload in between.
    app.programmwerte.SchmaleSpalten = schmal ? 1 : 0;
    Spiel& s = app.spielstand;
    // Long figures go into a kind column, the sum column, a year of the series and its value row.
    // 32767 and -32768 are the limits of a 16-bit number, and the minus sign needs room too.
    s.Erwerb(1, 3, 2) = 9999;
    s.Erwerb(1, 12, 2) = 32767;
    s.Vermoegen(2, 3) = -32768;
    s.Endwert(4) = -30000;
    frmTabelle t(app);
    t.show();
    frmTabelleV v(app);
    v.show();
    QCOMPARE(t.raster()->breiteSpalten(), !schmal);
    QCOMPARE(ganz(t.raster()), QString());
    QCOMPARE(ganz(v.raster()), QString());
    // Narrow columns stay narrower than wide ones where the figures allow.
    if (schmal) QVERIFY(t.raster()->columnWidth(5) < varlo::ui::Twips(600));
    // The double click changes the width; the figures stay whole.
    for (Raster* r : {t.raster(), v.raster()}) {
        // Read afresh for each grid just before its click, so the check asks for a switch from
        // whatever state it is in. Starting from both settings, the two directions are covered.
        const bool vorher = r->breiteSpalten();
        QTest::mouseDClick(r->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(r->breiteSpalten(), !vorher);
        QCOMPARE(ganz(r), QString());
    }
}

// A printed table names its group, its years, the game's file and the day.
void ViewsTest::druckkopfNenntSpielUndDatei() {
    Offen<frmTabelle> t;
    // A full path with a folder and a blank in the name; the heading must show the file name with
    // its extension and leave out the folder.
    t.app.programmwerte.Dateiname = "/spiele/Turnier Dezember.GVN";
    const QStringList kopf = t.w->kopfzeilen();
    QCOMPARE(kopf.size(), 4);
    QVERIFY2(kopf[0].contains(QString::fromStdString(t.s().Gruppenname(1))), qPrintable(kopf[0]));
    // The first year is 1500 and the last is 1500 plus the number of years, so a game of 10 years
    // runs to 1510.
    QCOMPARE(kopf[1], QStringLiteral("Jahre 1500 bis %1").arg(1500 + t.s().AnzJahre));
    QCOMPARE(kopf[2], QStringLiteral("Spiel Turnier Dezember.GVN"));
    // The expected day is asked of the test application's script and formatted here, so no fixed
    // date stands in the test.
    QCOMPARE(kopf[3], QStringLiteral("gedruckt am ") +
                          t.app.skript.datum().toString(QStringLiteral("dd.MM.yyyy")));
    t.app.programmwerte.Dateiname.clear();
    // Asked for again after the name was cleared: the lines are built from the current state at
    // each call, and an empty name gets a wording of its own.
    QCOMPARE(t.w->kopfzeilen()[2], QStringLiteral("Spiel ohne Namen"));
}

// Supplies main with a QApplication, which the widgets need. The include after it brings in the
// moc code, needed because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_MAIN(ViewsTest)
#include "views_test.moc"

// The audience window's story: the years one after another, the prize-giving,
// the hidden figures and the high-contrast look, steered from the main window.
#include "model/diagramm.h"
#include "model/jahresrechnung.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/common/spielsitzung.h"
#include "ui/main/frmMDI.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/stand.h"
#include "ui/room/vorfuehrung.h"
#include "ui/views/frmTurnier.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;
using Modus = Vorfuehrung::Modus;

namespace {

// Four groups over twenty years whose lead changes: what pays off costs in
// its year, so each buyer falls behind before it draws ahead.
void Gespielt(Spiel& s) {
    s.AnzGruppen = 4;
    s.AnzJahre = 20;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    s.Erwerb(1, 4, 1) = 1;
    s.Erwerb(2, 3, 4) = 2;
    s.Erwerb(3, 7, 8) = 1;
    s.Erwerb(4, ArtLand, 2) = 1;
    s.AktJahr = 1;
    AllesBerechnen(s);
}

// The rows the audience should see for year y, worked out from the game's
// wealth of that year: place, name, share of the best, wealth.
std::vector<QStringList> Sollzeilen(const Spiel& s, int y) {
    std::vector<int> gruppen;
    for (int g = 1; g <= s.AnzGruppen; ++g)
        gruppen.push_back(g);
    std::stable_sort(gruppen.begin(), gruppen.end(),
                     [&](int a, int b) { return s.Vermoegen(a, y) > s.Vermoegen(b, y); });
    int32_t bestes = s.Vermoegen(gruppen.front(), y);
    std::vector<QStringList> z;
    int platz = 0;
    for (std::size_t i = 0; i < gruppen.size(); ++i) {
        const int g = gruppen[i], v = s.Vermoegen(g, y);
        if (i == 0 || v != s.Vermoegen(gruppen[i - 1], y)) platz = static_cast<int>(i) + 1;
        const double p = std::nearbyint(static_cast<double>(Balkenwert(v, bestes)));
        const QString prozent =
            bestes != 0 && p >= 0 && p <= 100 ? QStringLiteral("%1 %").arg(p) : QStringLiteral("–");
        z.push_back({QStringLiteral("%1.").arg(platz), Gruppenname(s, g), prozent,
                     QLocale(QLocale::German).toString(v) + QStringLiteral(" Taler")});
    }
    return z;
}

// The played game on an audience window of projector size, with its story.
struct Saal {
    TestAnwendung app;
    // The game is played before the story and the window are made.
    Vorfuehrung v{(Gespielt(app.spielstand), app.sitzung())};
    frmPublikum publikum{app, v};
    Saal() {
        publikum.resize(1280, 720);
        publikum.show();
    }
};

QString Text(const std::vector<QStringList>& z) {
    QStringList zeilen;
    for (const QStringList& r : z)
        zeilen << r.join(QLatin1Char('|'));
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace

class VorfuehrungTest : public QObject {
    Q_OBJECT
  private slots:
    void rueckblick_jahre();
    void rueckblick_ablauf();
    void siegerehrung();
    void verdecken();
    void kontrast();
    void neu_gemalt_wie_ganz();
    void bildschirmleser();
    void vom_hauptfenster();
    void turnierstand();
    void turnier_vom_hauptfenster();
};

// Every year of the story shows the standings of the end of that year.
void VorfuehrungTest::rueckblick_jahre() {
    Saal saal;
    TestAnwendung& app = saal.app;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    const Spiel& s = app.spielstand;
    v.RueckblickStarten();
    std::set<QString> reihenfolgen;
    for (int y = 1; y <= s.endjahr(); ++y) {
        QCOMPARE(v.jahr(), y);
        const QString soll =
            y == s.endjahr() ? QStringLiteral("Ende") : QStringLiteral("Jahr %1").arg(1500 + y);
        QCOMPARE(publikum.kopflinks(), soll);
        QCOMPARE(publikum.kopfrechts(), QStringLiteral("Rückblick"));
        const auto ist = publikum.zeilentexte();
        QCOMPARE(Text(ist), Text(Sollzeilen(s, y)));
        QString namen;
        for (const QStringList& r : ist)
            namen += r[1];
        reihenfolgen.insert(namen);
        v.JahrWeiter();
    }
    // The story is worth telling: the lead changes on the way.
    QVERIFY2(reihenfolgen.size() >= 2, "the game's ranking never changes");
    // The last year is the final standings; ending the story shows the game again.
    QCOMPARE(v.jahr(), s.endjahr());
    const auto ende = publikum.zeilentexte();
    v.Beenden();
    QCOMPARE(Text(publikum.zeilentexte()), Text(ende));
    QCOMPARE(publikum.kopflinks(), QStringLiteral("Jahr 1501"));
    QCOMPARE(publikum.kopfrechts(), publikum.uhrtext());
}

// It runs by itself at the chosen pace, halts at the end, and a step by
// hand goes one year either way.
void VorfuehrungTest::rueckblick_ablauf() {
    TestAnwendung app;
    Gespielt(app.spielstand);
    const int E = app.spielstand.endjahr();
    Vorfuehrung v(app.sitzung());
    QSignalSpy geaendert(&v, &Vorfuehrung::geaendert);
    v.RueckblickStarten();
    QCOMPARE(v.modus(), Modus::Rueckblick);
    QVERIFY(v.uhr().isActive());
    QCOMPARE(v.uhr().interval(), Vorfuehrung::Grundtakt * 1000);
    v.TaktSetzen(8);
    QCOMPARE(v.uhr().interval(), 8000);
    v.TaktSetzen(0); // out of range: the shortest
    QCOMPARE(v.takt(), Vorfuehrung::Takte.front());

    v.JahrZurueck(); // nothing before the first year
    QCOMPARE(v.jahr(), 1);
    for (int i = 1; i < E; ++i)
        v.Weiterzaehlen();
    QCOMPARE(v.jahr(), E);
    QVERIFY(v.angehalten());
    v.Weiterzaehlen();
    QCOMPARE(v.jahr(), E);

    v.JahrZurueck();
    QCOMPARE(v.jahr(), E - 1);
    QVERIFY(v.angehalten());
    v.Anhalten(false);
    QVERIFY(!v.angehalten());
    v.Anhalten(true);
    QVERIFY(!v.uhr().isActive());
    v.JahrWeiter();
    v.Anhalten(false); // going on from the end starts again
    QCOMPARE(v.jahr(), 1);
    QVERIFY(v.uhr().isActive());

    // A shorter game under a running story: its last year at most.
    app.sitzung().Aendern(QStringLiteral("Jahre"), [](Spiel& t) {
        t.AnzJahre = 5;
        TabellenDimensionieren(t);
        return true;
    });
    for (int i = 0; i < 10; ++i)
        v.Weiterzaehlen();
    QCOMPARE(v.jahr(), app.spielstand.endjahr());

    v.Beenden();
    QCOMPARE(v.modus(), Modus::Stand);
    QVERIFY(!v.uhr().isActive());
    QVERIFY(geaendert.count() > 10);
}

// The places come one key press at a time, from the last; the winner last.
void VorfuehrungTest::siegerehrung() {
    Saal saal;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    const auto stand = publikum.zeilentexte();
    v.SiegerehrungStarten();
    QCOMPARE(publikum.kopflinks(), QStringLiteral("Siegerehrung"));
    const QImage leer = publikum.grab().toImage();
    for (int k = 0; k <= 5; ++k) {
        QCOMPARE(v.aufgedeckt(), std::min(k, 4));
        const auto z = publikum.zeilentexte();
        QCOMPARE(z.size(), std::size_t{4});
        for (std::size_t i = 0; i < z.size(); ++i) {
            const bool offen = static_cast<int>(i) >= 4 - std::min(k, 4);
            QCOMPARE(z[i].join(QLatin1Char('|')),
                     offen ? stand[i].join(QLatin1Char('|')) : QStringLiteral("|||"));
        }
        if (k == 1) QVERIFY(publikum.grab().toImage() != leer);
        v.Aufdecken();
    }
    // Started again, all is hidden again.
    v.SiegerehrungStarten();
    QCOMPARE(publikum.grab().toImage(), leer);
}

// Before the announcement: names and shields in the groups' order, no place,
// no figure, also after a purchase; released, the standings are back.
void VorfuehrungTest::verdecken() {
    Saal saal;
    TestAnwendung& app = saal.app;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    const QString kopf = publikum.kopflinks();
    v.Verdecken(true);
    const auto pruefen = [&] {
        const auto z = publikum.zeilentexte();
        QCOMPARE(z.size(), std::size_t{4});
        for (std::size_t i = 0; i < z.size(); ++i)
            QCOMPARE(z[i],
                     (QStringList{QString(), Gruppenname(app.spielstand, static_cast<int>(i) + 1),
                                  QString(), QString()}));
    };
    pruefen();
    QCOMPARE(publikum.kopflinks(), kopf);
    const QImage verdeckt = publikum.grab().toImage();
    app.sitzung().Aendern(QStringLiteral("1 Hospital"), [](Spiel& t) {
        t.Erwerb(4, 7, 1) += 1;
        return true;
    });
    pruefen();
    QCOMPARE(publikum.grab().toImage(), verdeckt);
    v.Verdecken(false);
    QCOMPARE(Text(publikum.zeilentexte()),
             Text(Sollzeilen(app.spielstand, app.spielstand.endjahr())));
    // Starting the story releases the figures; hiding again ends the story.
    v.Verdecken(true);
    v.RueckblickStarten();
    QCOMPARE(v.modus(), Modus::Rueckblick);
    v.Verdecken(true);
    QCOMPARE(v.modus(), Modus::Verdeckt);
    QVERIFY(!v.uhr().isActive());
}

// White and yellow on black; the figures stay the same.
void VorfuehrungTest::kontrast() {
    Saal saal;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    const auto zeilen = publikum.zeilentexte();
    const QImage hell = publikum.grab().toImage();
    v.KontrastSetzen(true);
    const QImage dunkel = publikum.grab().toImage();
    QVERIFY(dunkel != hell);
    const QPoint ecke(publikum.width() - 3, publikum.height() - 3);
    QVERIFY(qGray(hell.pixel(ecke)) > 200);
    QCOMPARE(QColor(dunkel.pixel(ecke)), QColor(Qt::black));
    QCOMPARE(Text(publikum.zeilentexte()), Text(zeilen));
    v.KontrastSetzen(false);
    QCOMPARE(publikum.grab().toImage(), hell);
}

// Each step of the story repaints only what it changes: the screen then
// shows what painting the window whole shows.
void VorfuehrungTest::neu_gemalt_wie_ganz() {
    Saal saal;
    TestAnwendung& app = saal.app;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    QVERIFY(QTest::qWaitForWindowExposed(&publikum));
    QCoreApplication::processEvents();
    const std::pair<const char*, std::function<void()>> schritte[] = {
        {"Rueckblick", [&] { v.RueckblickStarten(); }},
        {"Jahr", [&] { v.JahrWeiter(); }},
        {"Jahre",
         [&] {
             for (int i = 0; i < 9; ++i)
                 v.Weiterzaehlen();
         }},
        {"Zurueck", [&] { v.JahrZurueck(); }},
        {"Ende",
         [&] {
             for (int i = 0; i < 20; ++i)
                 v.JahrWeiter();
         }},
        {"Siegerehrung", [&] { v.SiegerehrungStarten(); }},
        {"Aufdecken", [&] { v.Aufdecken(); }},
        {"Verdecken", [&] { v.Verdecken(true); }},
        {"Kauf",
         [&] {
             app.sitzung().Aendern(QStringLiteral("1 Land"), [](Spiel& t) {
                 t.Erwerb(3, ArtLand, 1) += 1;
                 return true;
             });
         }},
        {"Kontrast", [&] { v.KontrastSetzen(true); }},
        {"Stand", [&] { v.Beenden(); }},
    };
    for (const auto& [name, schritt] : schritte) {
        schritt();
        QCoreApplication::processEvents();
        QVERIFY2(Abstand(Bildschirmbild(&publikum), GanzGemalt(&publikum)) == 0, name);
    }
}

// A screen reader reads the head and every row with its meaning and its
// figures, and nothing of what the window hides.
void VorfuehrungTest::bildschirmleser() {
    Saal saal;
    TestAnwendung& app = saal.app;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&publikum);
    QVERIFY(zugang);
    QCOMPARE(zugang->text(QAccessible::Name), Publikumstitel);
    const auto lesen = [&] {
        QStringList gelesen;
        for (int i = 0; i < zugang->childCount(); ++i) {
            QAccessibleInterface* k = zugang->child(i);
            if (!k || !k->isValid() || k->parent() != zugang || zugang->indexOfChild(k) != i)
                return QStringList{QStringLiteral("falsches Kind %1").arg(i)};
            if (!publikum.rect().contains(
                    QRect(publikum.mapFromGlobal(k->rect().topLeft()), k->rect().size())))
                return QStringList{QStringLiteral("ausserhalb %1").arg(i)};
            gelesen << k->text(QAccessible::Name) + QStringLiteral(" = ") +
                           k->text(QAccessible::Value);
        }
        return gelesen;
    };
    const auto soll = Sollzeilen(app.spielstand, app.spielstand.endjahr());
    QStringList erwartet{QStringLiteral("Jahr 1501 = ") + publikum.uhrtext()};
    for (const QStringList& z : soll)
        erwartet << z[0] + QLatin1Char(' ') + z[1] + QStringLiteral(" = ") + z[3] +
                        QStringLiteral(", ") + z[2];
    QCOMPARE(lesen(), erwartet);

    v.RueckblickStarten();
    QCOMPARE(lesen().front(), QStringLiteral("Jahr 1501 = Rückblick"));
    QCOMPARE(lesen()[1].section(QStringLiteral(" = "), 1), Sollzeilen(app.spielstand, 1)[0][3] +
                                                               QStringLiteral(", ") +
                                                               Sollzeilen(app.spielstand, 1)[0][2]);
    v.Verdecken(true);
    for (int g = 1; g <= 4; ++g)
        QCOMPARE(lesen()[g], Gruppenname(app.spielstand, g) + QStringLiteral(" = "));
    v.SiegerehrungStarten();
    QCOMPARE(lesen()[1], QStringLiteral("verdeckt = "));
}

// The keys work while the main window has the keyboard, and keep it there;
// the look and the pace are kept with the options.
void VorfuehrungTest::vom_hauptfenster() {
    SkriptPlattform p;
    frmMDI hf(p);
    Spiel s;
    Gespielt(s);
    hf.sitzung().Ersetzen(s, QStringLiteral("Spiel"), false);
    hf.show();
    hf.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&hf));
    const auto eintrag = [&](const char* name) {
        auto* a = hf.findChild<QAction*>(QLatin1String(name));
        if (!a) qFatal("no entry %s", name);
        return a;
    };

    QTest::keyClick(&hf, Qt::Key_F9, Qt::ShiftModifier);
    auto* publikum = qobject_cast<frmPublikum*>(hf.OffenesFenster(Fenster::Publikum));
    QVERIFY(publikum && publikum->isVisible());
    QCOMPARE(QApplication::activeWindow(), &hf);
    QCOMPARE(publikum->kopfrechts(), QStringLiteral("Rückblick"));
    QVERIFY(eintrag("mRueckblick")->isChecked());
    QVERIFY(eintrag("mRueckblickHalt")->isEnabled());
    QTest::keyClick(&hf, Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(&hf, Qt::Key_PageDown, Qt::ShiftModifier);
    QTest::keyClick(&hf, Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(publikum->kopflinks(), QStringLiteral("Jahr 1502"));
    QCOMPARE(Text(publikum->zeilentexte()), Text(Sollzeilen(hf.sitzung().spiel(), 2)));
    QTest::keyClick(&hf, Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(eintrag("mRueckblickHalt")->isChecked());
    eintrag("mRueckblickTakt_3")->trigger();
    QVERIFY(eintrag("mRueckblickTakt_3")->isChecked());
    QVERIFY(!eintrag("mRueckblickTakt_5")->isChecked());

    QTest::keyClick(&hf, Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(publikum->kopflinks(), QStringLiteral("Siegerehrung"));
    QVERIFY(!eintrag("mRueckblick")->isChecked());
    QVERIFY(!eintrag("mRueckblickHalt")->isEnabled());
    QTest::keyClick(&hf, Qt::Key_F11, Qt::ControlModifier);
    QCOMPARE(publikum->zeilentexte().back()[0], QStringLiteral("4."));
    QCOMPARE(publikum->zeilentexte().front()[0], QString());

    QTest::keyClick(&hf, Qt::Key_F12, Qt::ShiftModifier);
    QVERIFY(eintrag("mVerdecken")->isChecked());
    QVERIFY(!eintrag("mSiegerehrung")->isChecked());
    QCOMPARE(publikum->zeilentexte().front()[3], QString());
    QTest::keyClick(&hf, Qt::Key_F12, Qt::ShiftModifier);
    QVERIFY(!eintrag("mVerdecken")->isChecked());
    QVERIFY(!publikum->zeilentexte().front()[3].isEmpty());
    QCOMPARE(QApplication::activeWindow(), &hf);

    eintrag("mKontrast")->trigger();
    QVERIFY(eintrag("mKontrast")->isChecked());
    const Optionen o = hf.optionenJetzt();
    QVERIFY(o.PublikumKontrast);
    QCOMPARE(o.RueckblickTakt, 3);
    hf.OptionenSetzen(Optionen{});
    QVERIFY(!eintrag("mKontrast")->isChecked());
    QVERIFY(eintrag("mRueckblickTakt_5")->isChecked());
    Optionen kontrast;
    kontrast.PublikumKontrast = true;
    kontrast.RueckblickTakt = 10;
    hf.OptionenSetzen(kontrast);
    QVERIFY(eintrag("mKontrast")->isChecked());
    QVERIFY(eintrag("mRueckblickTakt_10")->isChecked());

    // "Turnierstand" from the menu: on, off, and off again with the story.
    eintrag("mTurnierstand")->trigger();
    QVERIFY(eintrag("mTurnierstand")->isChecked());
    QCOMPARE(publikum->kopflinks(), QStringLiteral("Turnierstand"));
    eintrag("mTurnierstand")->trigger();
    QVERIFY(!eintrag("mTurnierstand")->isChecked());
    QVERIFY(publikum->kopflinks().startsWith(QStringLiteral("Jahr")));
    eintrag("mTurnierstand")->trigger();
    QTest::keyClick(&hf, Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY(!eintrag("mTurnierstand")->isChecked());
    QCOMPARE(publikum->kopfrechts(), QStringLiteral("Rückblick"));
}

// The Turnier window of the main window feeds the audience window's
// "Turnierstand": the host's own game as a table, its groups on the screen.
void VorfuehrungTest::turnier_vom_hauptfenster() {
    SkriptPlattform p;
    frmMDI hf(p);
    Spiel s;
    Gespielt(s);
    hf.sitzung().Ersetzen(s, QStringLiteral("Spiel"), false);
    hf.show();
    hf.FensterZeigen(Fenster::Turnier);
    auto* turnier = qobject_cast<frmTurnier*>(hf.OffenesFenster(Fenster::Turnier));
    QVERIFY(turnier);
    turnier->setTische({{QStringLiteral("Hier"), QString()}});
    hf.findChild<QAction*>(QStringLiteral("mTurnierstand"))->trigger();
    auto* publikum = qobject_cast<frmPublikum*>(hf.OffenesFenster(Fenster::Publikum));
    QVERIFY(publikum && publikum->isVisible());
    QTRY_COMPARE(publikum->zeilentexte().size(), std::size_t{4});
    QCOMPARE(publikum->zeilentexte().front()[1],
             Gruppenname(hf.sitzung().spiel(), Rangliste(hf.sitzung().spiel()).front().Gruppe) +
                 QStringLiteral(" (Hier)"));
}

// The tournament's ranking as a mode of its own: every row with its place,
// name and table, the prize-giving from the last, high contrast, only what
// changed repainted; the story of years ends it.
void VorfuehrungTest::turnierstand() {
    Saal saal;
    Vorfuehrung& v = saal.v;
    frmPublikum& publikum = saal.publikum;
    QVERIFY(QTest::qWaitForWindowExposed(&publikum));
    std::vector<seiten::Turnierzeile> stand;
    for (int n = 0; n < 14; ++n)
        stand.push_back({n / 4 + 1, n % 4 + 1, "G" + std::to_string(n) + " (Tisch)",
                         20000 - 1000 * n, n + 1, 100 - 5 * n});
    v.setTurnierstand(stand);
    const QString spiel = Text(publikum.zeilentexte());
    v.TurnierstandZeigen(true);
    QVERIFY(v.turnier());
    QCOMPARE(publikum.kopflinks(), QStringLiteral("Turnierstand"));
    auto z = publikum.zeilentexte();
    QCOMPARE(z.size(), seiten::MaxTurnierzeilen);
    QCOMPARE(z[0], (QStringList{QStringLiteral("1."), QStringLiteral("G0 (Tisch)"),
                                QStringLiteral("100 %"), QStringLiteral("20.000 Taler")}));
    QCOMPARE(z[11][0], QStringLiteral("12."));
    // Two-digit places have room.
    const auto a = publikum.Aufteilen(publikum.size());
    QVERIFY(a.platz.width() >= QFontMetricsF(publikum.font()).horizontalAdvance("12") * 0.5);

    QCoreApplication::processEvents();
    stand[3].vermoegen = 16500;
    v.setTurnierstand(stand);
    QCOMPARE(publikum.zeilentexte()[3][3], QStringLiteral("16.500 Taler"));
    QCoreApplication::processEvents();
    QVERIFY(Abstand(Bildschirmbild(&publikum), GanzGemalt(&publikum)) == 0);

    v.SiegerehrungStarten();
    QCOMPARE(publikum.kopflinks(), QStringLiteral("Siegerehrung"));
    v.Aufdecken();
    v.Aufdecken();
    z = publikum.zeilentexte();
    for (std::size_t i = 0; i < z.size(); ++i)
        QCOMPARE(z[i][1].isEmpty(), i < z.size() - 2);
    for (int i = 0; i < 20; ++i)
        v.Aufdecken();
    QCOMPARE(v.aufgedeckt(), static_cast<int>(seiten::MaxTurnierzeilen));
    v.Beenden();

    const QImage hell = publikum.grab().toImage();
    v.KontrastSetzen(true);
    const QImage dunkel = publikum.grab().toImage();
    QVERIFY(dunkel != hell);
    QCOMPARE(QColor(dunkel.pixel(publikum.width() - 3, publikum.height() - 3)), QColor(Qt::black));
    v.KontrastSetzen(false);

    v.RueckblickStarten();
    QVERIFY(!v.turnier());
    v.Beenden();
    QCOMPARE(Text(publikum.zeilentexte()), spiel);
    v.TurnierstandZeigen(true);
    v.TurnierstandZeigen(false);
    QCOMPARE(Text(publikum.zeilentexte()), spiel);
}

QTEST_MAIN(VorfuehrungTest)
#include "vorfuehrung_test.moc"

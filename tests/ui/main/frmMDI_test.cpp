// The main window: menu table, toolbar, options, tools, status bar, progress,
// help line, window handling.
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/files/dateibefehle.h"
#include "ui/main/frmHilfe.h"
#include "ui/main/frmInfo.h"
#include "ui/main/frmMDI.h"
#include "ui/main/menue.h"
#include "ui/main/statusleiste.h"
#include "ui/room/frmPublikum.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmTabelle.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <set>

using namespace varlo;
using namespace varlo::ui;
using test::Eintrag;

namespace {

// One line per menu entry: level, name, caption, shortcut and state.
void Menuezeilen(const QList<QAction*>& aktionen, int ebene, QStringList& zeilen) {
    // Depth first: a menu's own line comes before the lines of its entries, one level deeper. The
    // flat menu table has the same order, so menuetabelle() can compare the two lists row by row.
    for (QAction* a : aktionen) {
        QStringList z{QString::number(ebene), a->objectName(),
                      a->isSeparator() ? QStringLiteral("—") : a->text(), a->shortcut().toString()};
        // Qt reports an invisible action as disabled, so "aus" is written for visible entries
        // alone. Tabellenzeile writes both words when both bits are set, so a table row marked Aus
        // and Versteckt together would not match its menu entry.
        if (a->isVisible() && !a->isEnabled()) // hidden entries are never enabled
            z << QStringLiteral("aus");
        if (!a->isVisible()) z << QStringLiteral("versteckt");
        if (a->isCheckable())
            z << (a->isChecked() ? QStringLiteral("angehakt") : QStringLiteral("haken"));
        // The first four fields are written even when empty, then come the state words in a fixed
        // order. A greyed, checkable, unticked entry of level 1 gives "1|mRueckblickHalt|Rückblick
        // &anhalten|Ctrl+F9|aus|haken".
        zeilen << z.join(QLatin1Char('|'));
        if (a->menu()) Menuezeilen(a->menu()->actions(), ebene + 1, zeilen);
    }
}

// The line Menuezeilen gives for a row of the menu table.
QString Tabellenzeile(const Menuepunkt& m) {
    // A null text stands for a line and gives the dash, a null shortcut gives an empty field. The
    // shortcut goes through QKeySequence so that it is spelled as Menuezeilen gets it from the
    // action.
    QStringList z{QString::number(m.ebene), QLatin1String(m.name),
                  m.text ? QString::fromUtf8(m.text) : QStringLiteral("—"),
                  m.taste ? QKeySequence(QLatin1String(m.taste)).toString() : QString()};
    // The state words must come in the same order as in Menuezeilen: first "aus", then
    // "versteckt", then the tick. The lines are compared as whole strings, so another order would
    // fail.
    if (m.art & Menuepunkt::Aus) z << QStringLiteral("aus");
    if (m.art & Menuepunkt::Versteckt) z << QStringLiteral("versteckt");
    // Angehakt is tested first, so a row with both tick bits yields the single word "angehakt", as
    // a checkable action that is checked does.
    if (m.art & Menuepunkt::Angehakt)
        z << QStringLiteral("angehakt");
    else if (m.art & Menuepunkt::Haken)
        z << QStringLiteral("haken");
    return z.join(QLatin1Char('|'));
}

// A few rows as the user sees them: captions, access keys, shortcuts, state.
const char* const Stichproben[] = {
    "0|mDateiMenue|&Datei|",
    "1|mDatei_0|&Neu|Ctrl+N",
    "1|mDatei_1|Ö&ffnen|Ctrl+F",
    "1|mDatei_2|Sch&ließen|Ctrl+L|aus",
    "1|mBackUp|Speichern mit &BackUp||haken",
    "3|mSpSp_4|Jahreswertung|",
    "1|mEnde|&Ende der Spur|Ctrl+F4",
    "1|mDateiGeoeffnet_3|||versteckt",
    "1|mRueckgaengig|&Rückgängig|Ctrl+Z|aus",
    "1|mWiederholen|&Wiederholen|Ctrl+Y|aus",
    "1|mCalculator|&Calculator (Windows)|",
    "0|mWertung|&Wertung|",
    "1|mTabelle_3|&6 Hochrechnung (2, 4)|Ctrl+H",
    "1|mStartuhr|Start&uhr|F12",
    "1|mPublikum|&Publikumsansicht|F9",
    "1|mRueckblick|&Rückblick|Shift+F9|haken",
    "1|mRueckblickHalt|Rückblick &anhalten|Ctrl+F9|aus|haken",
    "2|mRueckblickTakt_5|&5 Sekunden||angehakt",
    "1|mAufdecken|&Nächsten Platz aufdecken|Ctrl+F11|aus",
    "1|mKontrast|&Hoher Kontrast||haken",
    "1|mOpti_0|&Toolbar||angehakt",
    "1|mNullwert|&Nullwerte anzeigen / drucken||haken",
    "1|mFensterSort_4|—|",
    "0|mHilfeMenue|&?|",
    "1|mInfo_6|Hilfe&text schreiben|",
    "0|mSiegerTab|&Sieger||versteckt",
    "2|mSAnzeige_4|Wertung mit &Top-Posten|",
};

// What toolbar() expects of one button. The left edge is in twips; top 60, width 495 and height
// 375 are the same for the whole row and stand in the test. Edges 480 apart, as 60 and 540,
// therefore overlap by 15 twips.
struct Knopfsoll {
    const char* name;
    int links;
    const char* hilfe; // null: hidden
};
const Knopfsoll ErwarteteKnoepfe[] = {
    {"cmdDatei_0", 60, "  Neues Spiel beginnen"},
    {"cmdDatei_1", 540, "  vorhandenes Spiel laden"},
    {"cmdDatei_2", 1080, "  Spiel unter neuem Namen speichern (Speichern unter)"},
    {"cmdDatei_3", 1560, "  Spiel speichern"},
    {"cmdDatei_4", 2100, nullptr},
    {"cmdVorgaben_2", 2700, "  Spielvorgaben eingeben (Parameter)"},
    {"cmdSpiel_0", 3300, "  Spielplan aufrufen"},
    {"cmdTabelle_1", 3840, "  Berechnungen überprüfen"},
    {"cmdTabelle_2", 4320, "  Vermögen überprüfen"},
    {"cmdTabelle_3", 4800, nullptr},
    {"cmdZeigen_0", 5400, nullptr},
    {"cmdZeigen_1", 5940, "  Auswertungsdiagramm anzeigen"},
    {"cmdZeigen_4", 6480, nullptr},
    {"cmdAllgemein_0", 7950, "  Copyright-Box einblenden"},
    {"cmdAllgemein_1", 8490, "  Hilfetafeln aufrufen"},
    {"cmdAllgemein_2", 9030, "  >VARLO< beenden"},
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the test
// of the same name. A test that needs the main window builds its own platform and window, the
// platform first, so that it outlives the window that refers to it. The override cursor and the
// environment belong to the process, so a test that changes them must put them back.
class HauptfensterTest : public QObject {
    Q_OBJECT
  private slots:
    void menuetabelle();
    void toolbar();
    void optionen();
    void werkzeuge_data();
    void werkzeuge();
    void statusAmStart();
    void statusTimer();
    void speicheranzeige_data();
    void speicheranzeige();
    void passendeGroesseWieSchrittFuerSchritt();
    void arbeitNachDemErstenBild();
    void fortschritt();
    void hilfezeile();
    void hilfezeileGanzUndFrisch();
    void letzteDateien();
    void fensterEinmal();
    void minimiertesFensterKommtWieder_data();
    void minimiertesFensterKommtWieder();
    void symbolgroesseLaesstHauptfensterInRuhe();
    void anordnen();
    void anordnenLaesstFensterGanz();
    void dateimenueLinieUndUndzeichen();
    void titelOhneZusatz();
    void hilfeSuchen();
    void gruppeDerAuswertungAmBrett();
    void tastaturNachDemMenue();
    void escapeSchliesstHilfeUndInfo();
    void publikumImVordergrund();
};

void HauptfensterTest::menuetabelle() {
    // The table itself: levels step down one at a time, lines only inside a
    // menu, names, shortcuts and commands unique, at most one access key a
    // caption, a command only on an entry with a text.
    const auto tabelle = Menuetabelle();
    // The loop below starts with ebene 0 and lets a row go one level deeper, so a first row of
    // level 1 would pass there. That is why the front row is checked here.
    QVERIFY(!tabelle.empty() && tabelle.front().ebene == 0);
    QSet<QString> namen, tasten;
    std::set<std::pair<Befehl, int>> befehle;
    int ebene = 0;
    for (const Menuepunkt& m : tabelle) {
        const QByteArray ort = Tabellenzeile(m).toUtf8();
        // Going down is limited to one level a row, going up is not: after level 1 a row of level
        // 3 fails, while after level 3 a row of level 0 is fine.
        QVERIFY2(m.ebene >= 0 && m.ebene <= ebene + 1 && m.ebene <= 3, ort);
        ebene = m.ebene;
        QVERIFY2(m.text || m.ebene > 0, ort);
        // The name is dereferenced without a null test, so a nameless row of the table must hold
        // an empty string and not a null pointer.
        QVERIFY2(*m.name || !m.text, ort); // only a line may go without a name
        if (*m.name) {
            QVERIFY2(!namen.contains(QLatin1String(m.name)), ort);
            namen.insert(QLatin1String(m.name));
        }
        if (m.befehl != Befehl::Keiner) {
            // What must be unique is the pair of command and number. Several rows may share one
            // Befehl as long as their nummer differs; emplace reports a repeated pair with second
            // == false.
            QVERIFY2(m.text && befehle.emplace(m.befehl, m.nummer).second, ort);
        }
        if (m.taste) {
            const QKeySequence k(QLatin1String(m.taste));
            // A shortcut must be a single key combination in Qt's own spelling. "ctrl+n" would
            // come back from toString() as "Ctrl+N" and fail, which also keeps two spellings of
            // one key from slipping past the duplicate test.
            QVERIFY2(k.count() == 1 && k.toString() == QLatin1String(m.taste), ort);
            QVERIFY2(!tasten.contains(k.toString()), ort);
            tasten.insert(k.toString());
        }
        // "&&" is a literal ampersand and is removed before counting. "&Datei" counts one access
        // key, a caption whose only ampersands are "&&" counts none, and two single ones fail.
        if (m.text)
            QVERIFY2(QString::fromUtf8(m.text).remove(QStringLiteral("&&")).count(u'&') <= 1, ort);
    }

    // Every row is in the menu bar, in order, at its level, with its state.
    test::SkriptPlattform p;
    frmMDI hf(p);
    QStringList ist;
    Menuezeilen(hf.menuBar()->actions(), 0, ist);
    QStringList soll;
    for (const Menuepunkt& m : tabelle)
        soll << Tabellenzeile(m);
    // The rows are compared before the lengths, so a missing or extra entry is reported by the
    // first line that differs and not just by two unequal numbers.
    for (qsizetype i = 0; i < std::min(ist.size(), soll.size()); ++i)
        QCOMPARE(ist[i], soll[i]);
    QCOMPARE(ist.size(), soll.size());

    // The comparison above takes its expectation from the table itself and would not notice a
    // wrong caption there. These lines are written out by hand and have to match completely, state
    // words included.
    for (const char* z : Stichproben)
        QVERIFY2(ist.contains(QString::fromUtf8(z)), z);
    // The QMenu carries the same object name as its action in the menu bar; other tests here find
    // menus by that name.
    QCOMPARE(hf.findChild<QMenu*>("mDateiMenue")->title(), QStringLiteral("&Datei"));
}

void HauptfensterTest::toolbar() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    // isVisible() is true for a child only when its window is shown too, so without this call the
    // visibility check below would fail for each button that has a help text.
    hf.show();
    auto* leiste = hf.findChild<QWidget*>("Toolbar");
    QCOMPARE(leiste->height(), Twips(495));
    for (const Knopfsoll& k : ErwarteteKnoepfe) {
        auto* b = leiste->findChild<QToolButton*>(QLatin1String(k.name));
        // Buttons expected to be hidden must still exist and sit at their place; for them just the
        // help text and the icon are left unchecked.
        QVERIFY2(b, k.name);
        QVERIFY2(b->geometry() == TwipsRechteck(k.links, 60, 495, 375), k.name);
        QVERIFY2(b->isVisible() == (k.hilfe != nullptr), k.name);
        if (k.hilfe) {
            QCOMPARE(HilfeVon(b), QString::fromUtf8(k.hilfe));
            QVERIFY(!b->icon().isNull());
        }
    }
    // The second row lies below the toolbar's height.
    auto* x = leiste->findChild<QToolButton*>("cmdDateiX_0");
    // A child widget is clipped to its parent, so a button starting at or below the toolbar's
    // height exists without being seen.
    QVERIFY(x && x->y() >= leiste->height());
    // The two blanks at the end belong to the expected title.
    QCOMPARE(test::Titelzeile(hf), QStringLiteral("VARLO für Windows  "));
}

void HauptfensterTest::optionen() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    auto* leiste = hf.findChild<QWidget*>("Toolbar");
    auto* status = hf.statusleiste();
    // The entry is looked up by name at each call, so the answer is its state at that moment.
    auto tick = [&](const char* n) { return Eintrag(hf, n)->isChecked(); };

    // Toolbar and status bar start out ticked and visible, so the first trigger hides and the
    // second one shows again. Tick and visibility have to change together.
    Eintrag(hf, "mOpti_0")->trigger();
    QVERIFY(!tick("mOpti_0") && !leiste->isVisible());
    Eintrag(hf, "mOpti_0")->trigger();
    QVERIFY(tick("mOpti_0") && leiste->isVisible());

    Eintrag(hf, "mOpti_1")->trigger();
    // This entry loses its tick, but the status bar must stay; hiding it belongs to mOpti_2.
    QVERIFY(!tick("mOpti_1") && status->isVisible());

    Eintrag(hf, "mOpti_2")->trigger();
    QVERIFY(!tick("mOpti_2") && !status->isVisible() && !status->pnlDatum()->isVisible());
    Eintrag(hf, "mOpti_2")->trigger();
    QVERIFY(tick("mOpti_2") && status->isVisible());
    // Geometry is given in the parent's coordinates, so equal bottoms mean that the bar, once
    // shown again, sits at the lower edge of the central widget.
    QCOMPARE(status->geometry().bottom(), hf.centralWidget()->rect().bottom());

    Eintrag(hf, "mOpti_3")->trigger();
    QVERIFY(tick("mOpti_3"));
    Eintrag(hf, "mOpti_3")->trigger();
    QVERIFY(!tick("mOpti_3"));

    // The option is held as a number, 0 or 1, beside the tick of the entry. Both are checked after
    // each trigger because one could change without the other.
    QCOMPARE(hf.werte().SchmaleSpalten, 0);
    Eintrag(hf, "mSchmaleSpalten")->trigger();
    QVERIFY(tick("mSchmaleSpalten"));
    QCOMPARE(hf.werte().SchmaleSpalten, 1);
    Eintrag(hf, "mSchmaleSpalten")->trigger();
    QVERIFY(!tick("mSchmaleSpalten"));
    QCOMPARE(hf.werte().SchmaleSpalten, 0);

    // The backup entry only mirrors the program's value.
    Eintrag(hf, "mBackUp")->trigger();
    // Qt toggles a checkable action by itself when it is triggered. The entry starts without a
    // tick, so finding none here means that the window has taken Qt's change back.
    QVERIFY(!tick("mBackUp"));
    // The menu follows the session's values.
    hf.sitzung().setSicherungAn(true);
    QVERIFY(tick("mBackUp"));
}

void HauptfensterTest::werkzeuge_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<int>("werkzeug");
    QTest::addColumn<QString>("rolle");
    // The tool is passed as an int, so the enum needs no registration with Qt's meta types. The
    // last column is the word the message must contain when the tool can't be started.
    QTest::newRow("Rechner") << "mCalculator" << int(Werkzeug::Rechner) << "Taschenrechner";
    QTest::newRow("Editor") << "mNotepad" << int(Werkzeug::Editor) << "Texteditor";
    QTest::newRow("Uhr") << "mClock" << int(Werkzeug::Uhr) << "Uhr";
}

void HauptfensterTest::werkzeuge() {
    QFETCH(QString, eintrag);
    QFETCH(int, werkzeug);
    QFETCH(QString, rolle);
    test::SkriptPlattform p;
    frmMDI hf(p);
    QAction* a = Eintrag(hf, eintrag.toLatin1().constData());

    p.programmeStartbar = false;
    a->trigger();
    // After a failed start the entry stays enabled so that the user can try again; the one message
    // has to name the kind of tool.
    QVERIFY(a->isEnabled());
    QCOMPARE(p.nachrichten.size(), 1);
    QVERIFY(p.nachrichten[0].text.contains(rolle));

    p.programmeStartbar = true;
    a->trigger();
    // A started tool disables its own entry. The platform records failed attempts as well, so
    // there are two records by now and the successful start is the one at index 1.
    QVERIFY(!a->isEnabled());
    QCOMPARE(p.programme.size(), 2);
    QCOMPARE(int(p.programme[1].werkzeug), werkzeug);
    QVERIFY(p.programme[1].argumente.isEmpty());
    // Still the one message from the failed attempt: a successful start adds none.
    QCOMPARE(p.nachrichten.size(), 1);
}

void HauptfensterTest::statusAmStart() {
    test::SkriptPlattform p;
    // Clock and date must be set before the window is made, as it fills its panels while it is
    // constructed. 3725.75 seconds after midnight are 3600 + 120 + 5.75, shown as 01:02:05: the
    // fraction is cut off, not rounded.
    p.zeitJetzt = 3725.75;
    p.datumHeute = QDate(2026, 3, 4);
    frmMDI hf(p);
    auto* s = hf.statusleiste();
    QCOMPARE(s->pnlDatum()->caption(), QStringLiteral("04.03.26"));
    QCOMPARE(s->pnlZeit()->caption(), QStringLiteral("01:02:05"));
    QCOMPARE(s->pnlTimer()->caption(), QStringLiteral(" Time :"));
    QCOMPARE(s->caption(), QStringLiteral(" Anzeige"));
    QVERIFY(!s->pnlKaro()->isVisible());
    // The caption the progress panel holds before its first use; FortschrittStart replaces it with
    // a blank and one block.
    QCOMPARE(s->pnlKaro()->caption(), QStringLiteral(" Û "));
    QCOMPARE(s->height(), Twips(405));
    QCOMPARE(s->pnlRAM()->geometry(), TwipsRechteck(8700, 60, 855, 300));
}

void HauptfensterTest::statusTimer() {
    test::SkriptPlattform p;
    p.zeitJetzt = 3725.75;
    frmMDI hf(p);
    auto* s = hf.statusleiste();
    // The slot is called directly, so the test depends on the scripted clock and not on a real
    // timer firing.
    hf.Timer1_Timer();
    // The timer writes a point before the seconds, while the caption made at the start has a colon
    // there. Both forms are expected, each in its own test.
    QCOMPARE(s->pnlZeit()->caption(), QStringLiteral("01:02.05"));
    // As long as the session has no start of play, the elapsed time stays at zero.
    QCOMPARE(s->pnlTimer()->caption(), QStringLiteral("00:00:00"));
    hf.sitzung().setSpielbeginn(3600.0);
    // Start of play and clock are both seconds of the day: 3659.9 - 3600 leaves 59.9 seconds,
    // which must be shown as 59 and not rounded up to a full minute. The next step has 3725
    // seconds elapsed, that is 01:02:05.
    p.zeitJetzt = 3659.9;
    hf.Timer1_Timer();
    QCOMPARE(s->pnlTimer()->caption(), QStringLiteral("00:00:59"));
    p.zeitJetzt = 3600.0 + 3725;
    hf.Timer1_Timer();
    QCOMPARE(s->pnlTimer()->caption(), QStringLiteral("01:02:05"));
}

void HauptfensterTest::speicheranzeige_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rot");
    // A KB is 1000 bytes here and the division drops the rest: 1000 bytes give "1 KB" in black,
    // 999 give "0 KB" in red. The last row needs more than 32 bits, so a narrower type on the way
    // would show.
    QTest::newRow("15 000 000") << qint64(15'000'000) << "15000 KB" << false;
    QTest::newRow("1000") << qint64(1000) << "1 KB" << false;
    QTest::newRow("999") << qint64(999) << "0 KB" << true;
    QTest::newRow("mehr als 4 GB") << qint64(8'000'000'000) << "8000000 KB" << false;
}

void HauptfensterTest::speicheranzeige() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QFETCH(bool, rot);
    test::SkriptPlattform p;
    // Set before the window is made, because the panel is read straight after construction without
    // a timer call.
    p.freierSpeicher = bytes;
    frmMDI hf(p);
    auto* ram = hf.statusleiste()->pnlRAM();
    QCOMPARE(ram->caption(), text);
    QCOMPARE(ram->textfarbe(), rot ? QColor(Qt::red) : QColor(Qt::black));
    // The panel has a fixed width, so a long figure such as "8000000 KB" has to fit by its font.
    // The width is measured in the font the panel really uses.
    QVERIFY(QFontMetrics(ram->font()).horizontalAdvance(text) <= ram->width());
}

// The size search must give what stepping down a quarter point at a time from
// the top gives, at every width where the answer changes and in between.
void HauptfensterTest::passendeGroesseWieSchrittFuerSchritt() {
    const auto schrittweise = [](QFont f, const QString& text, int breite) {
        // The reference answer. The last size tried is the smallest one above 5, and it is
        // returned even if the text still doesn't fit: from 8.25 the search ends at 5.25. A font
        // that starts at 5.0 never enters the loop and keeps its size; 5.1 is tried once and kept.
        for (qreal pt = f.pointSizeF(); pt > 5; pt -= 0.25) {
            f.setPointSizeF(pt);
            if (QFontMetrics(f).horizontalAdvance(text) <= breite) break;
        }
        return f.pointSizeF();
    };
    int faelle = 0;
    for (const qreal oben : {8.25, 9.0, 5.25, 5.0, 5.1}) {
        for (const QString& text : {QStringLiteral("24467775 KB"), QStringLiteral("1 KB"),
                                    QStringLiteral("999999999999 KB")}) {
            QFont f = QApplication::font();
            f.setPointSizeF(oben);
            // Fixed widths for the edges: negative, zero and one pixel leave no room for the text,
            // 1000 leaves plenty. The set drops widths that turn up twice.
            QSet<int> breiten = {-5, 0, 1, 53, 1000};
            for (qreal pt = oben; pt > 5; pt -= 0.25) {
                QFont g = f;
                g.setPointSizeF(pt);
                const int w = QFontMetrics(g).horizontalAdvance(text);
                // The answer can change exactly where a text width is reached. At w - 1 this size
                // is just too wide, at w it just fits, since the comparison is <=, and w + 1
                // leaves a pixel over.
                breiten << w - 1 << w << w + 1;
            }
            for (const int breite : breiten) {
                ++faelle;
                QCOMPARE(PassendeGroesse(f, text, breite), schrittweise(f, text, breite));
            }
        }
    }
    // Guards against a loop that silently tests little. The 15 pairs of size and text with the
    // five fixed widths make 75 cases, so passing 100 proves that the computed widths were used as
    // well.
    QVERIFY(faelle > 100);
}

// Work for after the first paint waits for it, runs once in the order given
// (work it adds runs in the same round) and, given later, still runs; the
// parameters dialog is made in that round too.
void HauptfensterTest::arbeitNachDemErstenBild() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    QStringList lauf;
    // The inner work is added while the round is running. It goes behind everything already
    // waiting, which is why "darin" is expected after "zwei" and not right after "eins".
    hf.NachErstemBild([&] {
        lauf << QStringLiteral("eins");
        hf.NachErstemBild([&] { lauf << QStringLiteral("darin"); });
    });
    hf.NachErstemBild([&] { lauf << QStringLiteral("zwei"); });
    // The event loop runs while the window is still hidden. Nothing may happen yet, so the work
    // must wait for a real paint and not merely for the next turn of the loop.
    QCoreApplication::processEvents();
    QVERIFY(lauf.isEmpty());
    QVERIFY(!hf.findChild<QWidget*>(QStringLiteral("frmVorgaben")));
    hf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    QTRY_COMPARE(lauf, QStringList({"eins", "zwei", "darin"}));
    QVERIFY(hf.findChild<QWidget*>(QStringLiteral("frmVorgaben")));
    hf.NachErstemBild([&] { lauf << QStringLiteral("spaeter"); });
    // The first paint is long over, so a repaint is asked for in which the late work can run.
    hf.update();
    QTRY_COMPARE(lauf.size(), 4);
    QCOMPARE(lauf.back(), QStringLiteral("spaeter"));
    // Gives a wrongly repeated run time to appear; the length must still be 4 afterwards.
    QTest::qWait(20);
    QCOMPARE(lauf.size(), 4);
}

void HauptfensterTest::fortschritt() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    auto* s = hf.statusleiste();
    // Counts the full blocks (U+2588), one for each unit of progress shown.
    auto bloecke = [&] { return s->pnlKaro()->caption().count(QChar(0x2588)); };

    hf.FortschrittStart(QStringLiteral("Ich lade ..."));
    QVERIFY(s->fortschrittLaeuft() && s->pnlKaro()->isVisible());
    QCOMPARE(s->caption(), QStringLiteral("Ich lade ..."));
    QCOMPARE(s->pnlKaro()->caption(), QStringLiteral(" ") + QChar(0x2588));
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    for (int i = 1; i <= 25; ++i) {
        hf.FortschrittSchritt(1);
        // The start gives a blank and one block, two characters, and each step adds as much: after
        // 19 steps there are 20 blocks in 40 characters. The six steps that follow must add
        // nothing.
        if (i == 19) QCOMPARE(s->pnlKaro()->caption().size(), 40);
    }
    QCOMPARE(bloecke(), 20);

    // A second start keeps the first text and adds a block (under the limit).
    hf.FortschrittEnde();
    QVERIFY(!s->pnlKaro()->isVisible() && s->pnlKaro()->caption().isEmpty());
    QVERIFY(QApplication::overrideCursor()); // callers restore the pointer
    // Qt keeps override cursors on a stack for the whole application. FortschrittEnde leaves the
    // wait cursor there, so without this line it would last into the following checks and tests.
    QApplication::restoreOverrideCursor();
    hf.FortschrittStart(QStringLiteral("Erster"));
    hf.FortschrittStart(QStringLiteral("Zweiter"));
    QCOMPARE(s->caption(), QStringLiteral("Erster"));
    QCOMPARE(bloecke(), 2);
    // One call may go past the limit: the length is tested once.
    for (int i = 0; i < 18; ++i)
        hf.FortschrittSchritt(1);
    // The two starts and 18 single steps have made 20 blocks, so this call begins at the limit and
    // none of its five blocks is added.
    hf.FortschrittSchritt(5);
    QCOMPARE(bloecke(), 20);
    hf.FortschrittEnde();
    QApplication::restoreOverrideCursor();

    // Steps without a running display go to the hidden panel; the next start clears them.
    hf.FortschrittSchritt(3);
    QVERIFY(!s->pnlKaro()->isVisible());
    hf.FortschrittStart(QStringLiteral("Neu"));
    // One block and not four: the three steps made while no display was running must not be
    // carried over.
    QCOMPARE(bloecke(), 1);
    hf.FortschrittEnde();
    QApplication::restoreOverrideCursor();
}

void HauptfensterTest::hilfezeile() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    auto* s = hf.statusleiste();
    auto bewegen = [](QWidget* w) {
        // The event is sent to the widget directly, so the position of the real mouse pointer
        // plays no part. sendEvent returns after the event is handled, and the caption can be
        // checked at once.
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    bewegen(hf.findChild<QToolButton*>("cmdSpiel_0"));
    QCOMPARE(s->caption(), QStringLiteral("  Spielplan aufrufen"));
    bewegen(s->pnlZeit());
    QCOMPARE(s->caption(), QStringLiteral("  Aktuelle Uhrzeit des Computer-Systems"));
    bewegen(s);
    QCOMPARE(s->caption(), QStringLiteral("  Anzeigepaneel für Kurz-Hilfe "));
    // The toolbar's own help text is just two blanks, which clears the line when the pointer moves
    // off a button.
    bewegen(hf.findChild<QWidget*>("Toolbar"));
    QCOMPARE(s->caption(), QStringLiteral("  "));
    // A control without a text of its own leaves the line as it is.
    bewegen(hf.mdi()->viewport());
    QCOMPARE(s->caption(), QStringLiteral("  "));
}

// A long line is never cut without a trace: smaller first, then shortened
// with its whole text as the tooltip. The loading's line goes with it.
void HauptfensterTest::hilfezeileGanzUndFrisch() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    auto* s = hf.statusleiste();
    hf.HilfeZeigen(QStringLiteral("  Spielplan aufrufen"));
    QVERIFY(!s->gekuerzt());
    QVERIFY(s->toolTip().isEmpty());
    // A line that fits is drawn in the full size of the bar's font; zeilenschrift() may differ
    // from font() for longer ones.
    QCOMPARE(s->zeilenschrift().pointSizeF(), s->font().pointSizeF());

    const QString lang = QStringLiteral(
        "Korrektur in 1503, nach Käufen bis 1506 – eine Begründung gehört ins Spielprotokoll "
        "(Strg+B), damit die Runde später weiß, warum das Jahr geändert wurde");
    hf.HilfeZeigen(lang);
    QVERIFY(s->gekuerzt());
    QCOMPARE(s->toolTip(), lang);
    // The writing shrinks to 7 points at the least. What is still too long then is shortened, and
    // the tooltip holds the whole text.
    QVERIFY(s->zeilenschrift().pointSizeF() >= 7);
    hf.HilfeZeigen(QStringLiteral("  Spielplan aufrufen"));
    // The tooltip belongs to the shortened line and must go with it, or it would show the old text
    // over a new one.
    QVERIFY(s->toolTip().isEmpty());

    hf.FortschrittStart(QStringLiteral("Ich lade ..."));
    QCOMPARE(s->caption(), QStringLiteral("Ich lade ..."));
    hf.FortschrittEnde();
    QApplication::restoreOverrideCursor();
    // The end of the loading brings back the line that stood there before, not an empty one.
    QCOMPARE(s->caption(), QStringLiteral("  Spielplan aufrufen"));
    // A line written during the loading stays.
    hf.FortschrittStart(QStringLiteral("Ich lade ..."));
    hf.HilfeZeigen(QStringLiteral("  Spiel speichern"));
    // Here the help line has replaced the loading's text in the meantime. FortschrittEnde may
    // bring back the earlier line only while its own text is still shown, otherwise it would wipe
    // out the newer one.
    hf.FortschrittEnde();
    QApplication::restoreOverrideCursor();
    QCOMPARE(s->caption(), QStringLiteral("  Spiel speichern"));
}

void HauptfensterTest::letzteDateien() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    // The list has four fixed places. An empty path hides its entry and the others don't move up:
    // the third path stays at mDateiGeoeffnet_2 although the place before it is empty.
    hf.sitzung().setDateiliste({"/spiele/ERSTES.GVN", "", "/spiele/DRITTES.GVN", ""});
    for (int i = 0; i < 4; ++i) {
        QAction* a =
            Eintrag(hf, QStringLiteral("mDateiGeoeffnet_%1").arg(i).toLatin1().constData());
        QCOMPARE(a->isVisible(), i == 0 || i == 2);
        QCOMPARE(a->text(), QString::fromStdString(hf.werte().Dateiliste[i]));
    }
}

void HauptfensterTest::fensterEinmal() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QVERIFY(!hf.OffenesFenster(Fenster::Info));
    hf.FensterZeigen(Fenster::Info);
    // A QPointer becomes null when its object is deleted, which is how the test sees further down
    // that the click really removed the window.
    QPointer<QWidget> info = hf.OffenesFenster(Fenster::Info);
    QVERIFY(info && info->isVisible() && qobject_cast<frmInfo*>(info));
    QCOMPARE(info->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(info->size(), TwipsGroesse(4755, 2610));
    const QRect schirm = info->screen()->geometry();
    // The position is worked out from 4725 x 2595 twips, while the window itself measures 4755 x
    // 2610. Whoever changes the size has to look at both pairs of numbers.
    QCOMPARE(info->pos(),
             QPoint((schirm.width() - Twips(4725)) / 2, (schirm.height() - Twips(2595)) / 2));
    hf.FensterZeigen(Fenster::Info);
    QCOMPARE(hf.OffenesFenster(Fenster::Info), info.data());
    // A click anywhere closes it; the next showing makes it anew.
    QTest::mouseClick(info, Qt::LeftButton, {}, QPoint(5, 5));
    // Waits instead of checking at once, because the window may be deleted only when the event
    // loop runs again.
    QTRY_VERIFY(!info);
    hf.FensterZeigen(Fenster::Info);
    QVERIFY(hf.OffenesFenster(Fenster::Info));
    hf.findChild<QToolButton*>("cmdAllgemein_0")->click();
    QVERIFY(hf.OffenesFenster(Fenster::Info)->isVisible());
}

void HauptfensterTest::minimiertesFensterKommtWieder_data() {
    QTest::addColumn<Fenster>("fenster");
    QTest::newRow("Spielplan") << Fenster::Spiel;
    QTest::newRow("Tabelle") << Fenster::Tabelle;
    QTest::newRow("Besitz") << Fenster::Besitz;
    QTest::newRow("Info") << Fenster::Info;
}

// Shown again, a window put down to a symbol comes back in its normal size,
// the same window as before.
void HauptfensterTest::minimiertesFensterKommtWieder() {
    QFETCH(Fenster, fenster);
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    hf.FensterZeigen(fenster);
    QPointer<QWidget> w = hf.OffenesFenster(fenster);
    QVERIFY(w);
    // A window inside the MDI area has a QMdiSubWindow as its parent, and that frame is what gets
    // minimised. A window outside the area is its own frame, so the cast gives null and the window
    // itself is used.
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* rahmen = sub ? static_cast<QWidget*>(sub) : w.data();
    rahmen->showMinimized();
    QVERIFY(rahmen->isMinimized());
    hf.FensterZeigen(fenster);
    QCOMPARE(hf.OffenesFenster(fenster), w.data());
    QVERIFY(!rahmen->isMinimized());
    QVERIFY(rahmen->isVisible() && w->isVisible());
    // In the MDI area it isn't enough to restore the window; it must also become the active one.
    if (sub) QCOMPARE(hf.mdi()->activeSubWindow(), sub);
}

void HauptfensterTest::symbolgroesseLaesstHauptfensterInRuhe() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QList<QMdiSubWindow*> subs;
    for (int i = 0; i < 2; ++i) {
        subs << hf.mdi()->addSubWindow(new QWidget);
        subs.back()->show();
    }
    // This entry minimises all windows inside the main window, mFensterSort_6 restores them. The
    // main window itself must not be drawn in.
    Eintrag(hf, "mFensterSort_5")->trigger();
    for (QMdiSubWindow* s : subs)
        QVERIFY(s->isMinimized());
    QVERIFY(!hf.isMinimized());
    QVERIFY(hf.isVisible());
    // Lines up the symbols: two minimised windows then share one row, with equal y and different
    // x.
    Eintrag(hf, "mFensterSort_3")->trigger();
    QCOMPARE(subs[0]->y(), subs[1]->y());
    QVERIFY(subs[0]->x() != subs[1]->x());
    Eintrag(hf, "mFensterSort_6")->trigger();
    for (QMdiSubWindow* s : subs)
        QVERIFY(!s->isMinimized());
}

void HauptfensterTest::anordnen() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.resize(800, 600);
    hf.show();
    QList<QMdiSubWindow*> subs;
    for (int i = 0; i < 2; ++i) {
        subs << hf.mdi()->addSubWindow(new QWidget);
        subs.back()->show();
    }
    Eintrag(hf, "mFensterSort_0")->trigger(); // one below the other
    QCOMPARE(subs[0]->x(), subs[1]->x());
    // QRect::bottom() is y + height - 1, so a window that starts directly below the other passes.
    // right() in the next arrangement works the same way.
    QVERIFY(subs[1]->y() >= subs[0]->geometry().bottom());
    Eintrag(hf, "mFensterSort_1")->trigger(); // side by side
    QCOMPARE(subs[0]->y(), subs[1]->y());
    QVERIFY(subs[1]->x() >= subs[0]->geometry().right());

    // The window list of the "&Fenster" menu names the open windows.
    subs[0]->setWindowTitle(QStringLiteral("Spielplan"));
    QMenu* fenster = hf.findChild<QMenu*>("mFensterMenue");
    // The window list is brought up to date when the menu is about to open. Emitting the signal
    // does that without a popup on the screen.
    emit fenster->aboutToShow();
    QStringList texte;
    for (QAction* a : fenster->actions())
        texte << a->text();
    // The number is the window's place in the order of creation, counted from 1. Windows already
    // open, such as the board, count as well, so it is computed and not written as a constant.
    const QString erwartet =
        QStringLiteral("&%1 Spielplan")
            .arg(hf.mdi()->subWindowList(QMdiArea::CreationOrder).indexOf(subs[0]) + 1);
    QVERIFY2(texte.contains(erwartet), qPrintable(texte.join('|')));
}

// Arranging the real windows: cascaded, each keeps at least its minimum size
// (also after minimising and restoring all); tiled, none covers another.
void HauptfensterTest::anordnenLaesstFensterGanz() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.resize(900, 640);
    hf.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hf));
    for (Fenster f : {Fenster::Tabelle, Fenster::TabelleV, Fenster::Besitz})
        hf.FensterZeigen(f);
    const QList<QMdiSubWindow*> subs = hf.mdi()->subWindowList(QMdiArea::CreationOrder);
    // Three windows were opened above; the fourth is the board, which the main window opens by
    // itself.
    QCOMPARE(subs.size(), 4);
    auto name = [](const QMdiSubWindow* s) { return s->objectName(); };
    auto ganz = [&](const char* wann) {
        for (QMdiSubWindow* s : subs) {
            // Each window must keep the larger of its own minimum and 200 x 150, in width and
            // height separately; a minimum of 120 x 300 would require 200 x 300. The two cases
            // below tighten this for the board and the Besitz window.
            QSize m = s->minimumSizeHint().expandedTo(QSize(200, 150));
            // The board has no minimum of its own: it must keep its design size.
            if (s->widget() == hf.OffenesFenster(Fenster::Spiel))
                m = m.expandedTo(s->widget()->sizeHint());
            // A fixed window is not stretched either.
            if (s->widget() == hf.OffenesFenster(Fenster::Besitz))
                QCOMPARE(s->size(), s->sizeHint());
            QVERIFY2(s->width() >= m.width() && s->height() >= m.height(),
                     qPrintable(QStringLiteral("%1 %2: %3 x %4")
                                    .arg(QLatin1String(wann), name(s))
                                    .arg(s->width())
                                    .arg(s->height())));
        }
    };
    auto getrennt = [&](const char* wann) {
        // Compares each pair once by letting j start behind i; four windows make six pairs. A
        // failed check leaves the lambda only, but Qt Test has recorded it and the test still
        // fails.
        for (int i = 0; i < subs.size(); ++i)
            for (int j = i + 1; j < subs.size(); ++j)
                QVERIFY2(!subs[i]->geometry().intersects(subs[j]->geometry()),
                         qPrintable(QStringLiteral("%1: %2 / %3")
                                        .arg(QLatin1String(wann), name(subs[i]), name(subs[j]))));
    };
    Eintrag(hf, "mFensterSort_2")->trigger();
    ganz("überlappend");
    // Cascaded windows may overlap, but each must start lower than the one before it, so that its
    // title bar stays in view.
    for (int i = 1; i < subs.size(); ++i)
        QVERIFY(subs[i]->y() > subs[i - 1]->y());
    // Minimising and then restoring must not leave a window smaller than it was allowed to be
    // after the cascade.
    Eintrag(hf, "mFensterSort_5")->trigger();
    Eintrag(hf, "mFensterSort_6")->trigger();
    ganz("wiederhergestellt");
    Eintrag(hf, "mFensterSort_1")->trigger();
    getrennt("nebeneinander");
    ganz("nebeneinander");
    Eintrag(hf, "mFensterSort_0")->trigger();
    getrennt("untereinander");
    ganz("untereinander");
}

void HauptfensterTest::dateimenueLinieUndUndzeichen() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    // The line after "&Ende der Spur" is drawn while no recent file shows.
    QMenu* datei = hf.findChild<QMenu*>("mDateiMenue");
    const QList<QAction*> eintraege = datei->actions();
    const auto ende = eintraege.indexOf(Eintrag(hf, "mEnde"));
    // value() yields null past the end of the list where operator[] must not be used, so it has to
    // come first in this condition.
    QVERIFY(eintraege.value(ende + 1) && eintraege[ende + 1]->isSeparator());
    // QMenu collapses a separator with no visible entry after it. With all recent files hidden
    // this one is in that position, and a height above zero shows that it is drawn all the same.
    QVERIFY(datei->actionGeometry(eintraege[ende + 1]).height() > 0);
    // A recent path with "&" shows the character, no access key.
    std::array<std::string, 4> liste = hf.werte().Dateiliste;
    liste[1] = "/spiele/R&D Runde.GVN";
    hf.sitzung().setDateiliste(liste);
    QAction* a = Eintrag(hf, "mDateiGeoeffnet_1");
    QVERIFY(a->isVisible());
    // An undoubled "R&D" would make Alt+D an access key and lose the character on screen. The
    // entry therefore holds "R&&D", and undoing the doubling must give back the exact path.
    QCOMPARE(QKeySequence::mnemonic(a->text()), QKeySequence());
    QCOMPARE(a->text().replace(QLatin1String("&&"), QLatin1String("&")),
             QStringLiteral("/spiele/R&D Runde.GVN"));
}

// Titles are exactly the program's captions: no display name for the
// platform to append.
void HauptfensterTest::titelOhneZusatz() {
    ProgrammBenennen();
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("varlo"));
    // Without a display name of its own Qt returns the application name here, so equal values mean
    // that none has been set.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    test::SkriptPlattform p;
    frmMDI hf(p);
    QCOMPARE(test::Titelzeile(hf), Hauptfenstertitel);
}

void HauptfensterTest::hilfeSuchen() {
    QTemporaryDir tmp;
    const QString index = tmp.filePath("HILFE.IDX"), text = tmp.filePath("HILFE.TXT");
    auto schreiben = [](const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    // The entry begins with the key 1110 that is looked up below. Of the help text just the two
    // lines before "$" may appear, neither "a" to "c" nor "Rest", with the CRLF ends turned into
    // plain line feeds.
    schreiben(index, "1110\r\nMeldungsfenster\r\n1\r\n");
    schreiben(text, "a\r\nb\r\nc\r\nZeile eins\r\nZeile zwei\r\n$\r\nRest\r\n");
    qputenv("VARLO_HILFEINDEX", index.toLocal8Bit());
    qputenv("VARLO_HILFETEXT", text.toLocal8Bit());
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.HilfeAufrufen(QStringLiteral("1110"));
    // Failures of the help show up in the window's own meldung() and not as a message of the
    // platform, so this count stays at 0 in the whole test.
    QCOMPARE(p.nachrichten.size(), 0);
    QVERIFY(hf.hilfe().isVisible());
    QCOMPARE(hf.hilfe().text(), QStringLiteral("Zeile eins\nZeile zwei\n"));
    QCOMPARE(hf.hilfe().windowTitle(), QStringLiteral("VARLO – Hilfe"));

    // The index can be read but has no such key. This message differs from the one for a missing
    // index file, which comes next.
    hf.HilfeAufrufen(QStringLiteral("4711"));
    QVERIFY(hf.meldung());
    QCOMPARE(hf.meldung()->findChild<QLabel*>("lblMeldung")->text(),
             QStringLiteral("Ich kann die Hilfe nicht finden !"));

    // The path is changed while the window exists and the next call must notice it, so the
    // variable is to be read at each call and not once at the start.
    qputenv("VARLO_HILFEINDEX", tmp.filePath("FEHLT.IDX").toLocal8Bit());
    hf.HilfeAufrufen(QStringLiteral("1110"));
    QCOMPARE(hf.meldung()->findChild<QLabel*>("lblMeldung")->text(),
             QStringLiteral("Ich kann den Hilfetext nicht finden"));
    QCOMPARE(p.nachrichten.size(), 0);
    // The environment belongs to the process: left in place, the paths would point later tests to
    // a folder that is deleted with tmp.
    qunsetenv("VARLO_HILFEINDEX");
    qunsetenv("VARLO_HILFETEXT");

    // Without configured help files the user still gets an answer.
    hf.MeldungSchliessen();
    hf.HilfeAufrufen(QStringLiteral("1110"));
    QVERIFY(hf.meldung());
    QCOMPARE(hf.meldung()->findChild<QLabel*>("lblMeldung")->text(),
             QStringLiteral("Ich kann den Hilfetext nicht finden"));
}

// The evaluation windows choose the group for the whole program: the board at
// once shows the group its next purchase is booked to, never another one's
// figures.
void HauptfensterTest::gruppeDerAuswertungAmBrett() {
    struct Fall {
        const char* name;
        int gruppe; // the group the window chooses
        std::function<void(frmMDI&)> waehlen;
    };
    const Fall faelle[] = {
        {"Tabelle geöffnet", 1, [](frmMDI& hf) { hf.FensterZeigen(Fenster::Tabelle); }},
        {"Jahresreihen geöffnet", 1, [](frmMDI& hf) { hf.FensterZeigen(Fenster::TabelleV); }},
        {"Gruppe der Tabelle", 3,
         [](frmMDI& hf) {
             // Opening the table chooses group 1, so the click must come after it to leave group 3
             // chosen.
             hf.FensterZeigen(Fenster::Tabelle);
             qobject_cast<frmTabelle*>(hf.OffenesFenster(Fenster::Tabelle))->grpGruppe_Click(3);
         }},
        {"Gruppe des Besitzbilds", 2,
         [](frmMDI& hf) {
             hf.FensterZeigen(Fenster::Besitz);
             qobject_cast<frmBesitz*>(hf.OffenesFenster(Fenster::Besitz))->grpGruppe_Click(2);
         }},
    };
    for (const Fall& f : faelle) {
        test::SkriptPlattform p;
        frmMDI hf(p);
        hf.befehle().Klangdatei.clear();
        hf.show();
        auto& brett = *qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel));
        const Spiel& s = hf.spiel();
        // Group 4 is none of the groups the cases choose, and it buys twice while the others have
        // nothing. A board that still showed the old group would display 2 instead of 0.
        brett.grpGruppe_Click(4);
        brett.spnKaufen_SpinUp(1);
        brett.spnKaufen_SpinUp(1);
        f.waehlen(hf);
        QCOMPARE(int(s.AktGruppe), f.gruppe);
        auto zeigt = [&](const char* name) {
            return brett.findChild<Panel3D*>(QLatin1String(name))->caption();
        };
        QVERIFY2(zeigt("pnlKaufen_1") == QString::number(s.Erwerb(f.gruppe, 1, s.AktJahr)), f.name);
        QCOMPARE(zeigt("pnlHaben"), QString::number(s.Vermoegen(f.gruppe, s.AktJahr)));
        QVERIFY(brett.findChild<QAbstractButton*>(QStringLiteral("grpGruppe_%1").arg(f.gruppe))
                    ->isChecked());
        // One more purchase must go to the newly chosen group and appear on the board. Group 4
        // keeps its 2, which shows that nothing was booked to the former group.
        brett.spnKaufen_SpinUp(1);
        QCOMPARE(zeigt("pnlKaufen_1"), QString::number(s.Erwerb(f.gruppe, 1, s.AktJahr)));
        QCOMPARE(int(s.Erwerb(4, 1, s.AktJahr)), 2);
    }
}

// A menu opened and closed with Escape leaves the keyboard at the board, also
// when the menu bar took it meanwhile (as it does with a window manager).
void HauptfensterTest::tastaturNachDemMenue() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    // QApplication::focusWidget() refers to the active window, so the main window has to be active
    // before the focus can be compared.
    QApplication::setActiveWindow(&hf);
    auto* brett = qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel));
    auto* jahr = brett->findChild<QWidget*>("spnJahr");
    jahr->setFocus();
    QCOMPARE(QApplication::focusWidget(), jahr);
    auto* menue = hf.findChild<QMenu*>("mAnzeigeMenue");
    QVERIFY(menue);
    menue->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menue));
    // Plays the part of the window manager's case: the menu bar takes the focus while the menu is
    // open, and it must still return to spnJahr, not to the bar.
    hf.menuBar()->setFocus();
    QTest::keyClick(menue, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), jahr);
}

// Escape closes the help window and the program information; the
// information names the version the program's --version prints.
void HauptfensterTest::escapeSchliesstHilfeUndInfo() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QCOMPARE(frmInfo::versionstext(), QStringLiteral("Version " VARLO_VERSION));
    hf.FensterZeigen(Fenster::Info);
    QPointer<QWidget> info = hf.OffenesFenster(Fenster::Info);
    QVERIFY(info && info->isVisible());
    QApplication::setActiveWindow(info);
    QTest::keyClick(info, Qt::Key_Escape);
    // Closing may delete the window at once or just hide it. The null test comes first so that a
    // deleted window isn't asked for its visibility.
    QVERIFY(info.isNull() || !info->isVisible());

    frmHilfe& hilfe = hf.hilfe();
    hilfe.show();
    QApplication::setActiveWindow(&hilfe);
    // A key press goes to the widget with the focus, which may be a child of the help window.
    // Sending Escape there also shows that the child doesn't swallow it; without such a child the
    // window itself gets the key.
    QWidget* ziel = QApplication::focusWidget() && QApplication::focusWidget()->window() == &hilfe
                        ? QApplication::focusWidget()
                        : static_cast<QWidget*>(&hilfe);
    QTest::keyClick(ziel, Qt::Key_Escape);
    QVERIFY(!hilfe.isVisible());
}

// On one screen the audience window is an ordinary window, above the main
// window only when the leader switches that on; F9 again brings the board to
// the front with the keyboard. The choice is kept for the screen set-up.
void HauptfensterTest::publikumImVordergrund() {
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    QApplication::setActiveWindow(&hf);
    auto* brett = qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel));
    QWidget* jahr = brett->findChild<QWidget*>("spnJahr");
    jahr->setFocus();
    QAction* vorne = hf.findChild<QAction*>("mPublikumVorne");
    QVERIFY(vorne && vorne->isCheckable());
    hf.findChild<QAction*>("mPublikum")->trigger();
    auto* publikum = qobject_cast<frmPublikum*>(hf.OffenesFenster(Fenster::Publikum));
    QVERIFY(publikum && publikum->isVisible());
    // Three different things are checked in this test: imVordergrund() is the leader's choice,
    // obenAuf() whether the window is being kept above right now, and vorn() whether it is the one
    // in front.
    QVERIFY(!publikum->imVordergrund());
    QVERIFY(!publikum->obenAuf());
    QVERIFY(!vorne->isChecked());
    QVERIFY(publikum->vorn());
    vorne->trigger();
    QVERIFY(publikum->imVordergrund() && publikum->obenAuf());
    // Qt hides a window when its window flags are changed, so switching this on must not make the
    // audience view disappear.
    QVERIFY(publikum->isVisible());
    const QString aufbau = frmPublikum::Bildschirmaufbau();
    // The choice is filed under the present screen set-up, so another arrangement of screens can
    // have its own.
    QCOMPARE(hf.optionenJetzt().PublikumVorne, (std::map<QString, bool>{{aufbau, true}}));
    // F9 again: the board in front, with the keyboard.
    hf.findChild<QAction*>("mPublikum")->trigger();
    QVERIFY(publikum->isVisible());
    QVERIFY(!publikum->vorn());
    // The choice is still on, but it is suspended while the board is in front; otherwise the
    // audience window would go on covering the board.
    QVERIFY(!publikum->obenAuf());
    QCOMPARE(QApplication::focusWidget(), jahr);
    hf.findChild<QAction*>("mPublikum")->trigger();
    // The third F9 brings the audience window forward and applies the kept choice again without
    // another click on the entry. The keyboard stays at the board.
    QVERIFY(publikum->vorn() && publikum->obenAuf());
    QCOMPARE(QApplication::focusWidget(), jahr);
    // "Schalter zurücksetzen" forgets the choice.
    hf.findChild<QAction*>("mSchalterZurueck")->trigger();
    QVERIFY(!vorne->isChecked());
    QVERIFY(!publikum->obenAuf());
    // Resetting removes the entry for this screen set-up. A stored false would not be enough, as
    // the map has to be empty.
    QVERIFY(hf.optionenJetzt().PublikumVorne.empty());
}

QTEST_MAIN(HauptfensterTest)
#include "frmMDI_test.moc"

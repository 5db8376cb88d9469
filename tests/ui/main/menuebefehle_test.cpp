// The menu entries of the main window and the commands they start, with the
// platform, the file dialog and the print dialogs scripted.
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "tests/ui/support/skript_plattform.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/files/ordnerlisten.h"
#include "ui/main/druck.h"
#include "ui/main/frmMDI.h"
#include "ui/main/statusleiste.h"
#include "ui/room/diagrammmodul.h"
#include "ui/room/frmDiagramm.h"
#include "ui/room/frmSiegerliste.h"
#include "ui/settings/frmVorgaben.h"
#include "ui/settings/registerleiste.h"
#include "ui/views/auswertung.h"
#include "ui/views/frmProtokoll.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmVergleich.h"
#include <QFileInfo>
#include <QPushButton>

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <string_view>
#include <tuple>

using namespace varlo;
using namespace varlo::ui;

namespace {

// Ausloesen compares just the windows in this table, and reports them in its order. Siegerliste
// and Diagramm, which eineDruckerwahlFuerAlleFenster opens, are not listed, so a command that
// opened one of them would leave no trace in the result.
const std::pair<Fenster, const char*> Fensternamen[] = {
    {Fenster::Spiel, "Spiel"},         {Fenster::Tabelle, "Tabelle"},
    {Fenster::TabelleV, "TabelleV"},   {Fenster::Besitz, "Besitz"},
    {Fenster::Vorgaben, "Vorgaben"},   {Fenster::Staerke, "Staerke"},
    {Fenster::Info, "Info"},           {Fenster::Namen, "Namen"},
    {Fenster::Bemerkung, "Bemerkung"}, {Fenster::Vergleich, "Vergleich"},
    {Fenster::Protokoll, "Protokoll"},
};

// A main window whose file dialog and print dialogs write down how they were
// asked and then cancel; `Ausloesen` names everything a command changed.
struct Hauptfenster {
    // Declared before hf because hf is constructed with it; members are destroyed in reverse
    // order, so the platform also outlives the window.
    test::SkriptPlattform p;
    frmMDI hf{p};
    // The log both dialog scripts append to while a command runs. Ausloesen empties it first and
    // adds the window changes after it, so dialogs stand before windows in the result.
    QStringList was;

    // The handlers capture `this`, so the object has to stay where it was built. A test that needs
    // another answer assigns its own handler to jederDialog or Dialog afterwards, which replaces
    // the cancelling one.
    Hauptfenster() {
        hf.resize(1000, 700);
        hf.show();
        // The state of the dialog is read before it is cancelled. With only cmdLaden enabled the
        // entry reads "Dialog:Öffnen laden"; with neither button enabled but the search on it
        // reads "Dialog:Dateioperationen Suche".
        p.jederDialog = test::Dialogschritt<frmDatei>([this](frmDatei& d) {
            QString z = QStringLiteral("Dialog:") + d.windowTitle();
            if (d.findChild<QToolButton*>("cmdLaden")->isEnabled()) z += QStringLiteral(" laden");
            if (d.findChild<QToolButton*>("cmdSpeichern")->isEnabled())
                z += QStringLiteral(" speichern");
            if (d.suchmodus()) z += QStringLiteral(" Suche");
            was << z;
            d.cmdAbbrechen_Click();
        });
        // The name is looked up by the enum's value, so the array must keep the order of
        // Druck::Frage; a further enumerator needs a further name, or the index runs past the end.
        hf.druck().Dialog = [this](QPrinter&, Druck::Frage f) {
            static const char* const namen[] = {"Drucken", "Drucker", "Seite"};
            was << QStringLiteral("Druck:") + QLatin1String(namen[static_cast<int>(f)]);
            return false;
        };
    }

    // Gives nullptr when no action has that object name. endeFragtVorUngesichertem relies on this
    // to tell a menu entry from a tool button.
    QAction* Eintrag(const QString& name) {
        for (QAction* a : hf.findChildren<QAction*>())
            if (a->objectName() == name) return a;
        return nullptr;
    }

    // A window that does not exist and one that exists but is hidden both count as not visible.
    // The parameters dialog needs this, since it stays alive while hidden.
    bool Sichtbar(Fenster f) {
        QWidget* w = hf.OffenesFenster(f);
        return w && w->isVisible();
    }

    // Runs `befehl` and describes what changed, in a fixed order.
    QString Ausloesen(const std::function<void()>& befehl) {
        // The state before the command is kept so that windows already open, such as the board,
        // are not reported as opened by it.
        std::map<Fenster, bool> vorher;
        for (const auto& [f, n] : Fensternamen)
            vorher[f] = Sichtbar(f);
        was.clear();
        befehl();
        // Windows released with deleteLater go only when their deferred delete event is handled.
        // No event loop runs at this point, so the events are delivered by hand before the windows
        // are looked at again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The log is dropped here too: a command that closes the main window yields exactly
        // "Ende", whatever dialogs it showed on the way.
        if (!hf.isVisible()) return QStringLiteral("Ende"); // its windows went with it
        for (const auto& [f, n] : Fensternamen) {
            // Only a change is written down. For mFensterSort_7 the board was visible before and
            // is not after, which gives "zu:Spiel"; a window open both times gives nothing.
            if (Sichtbar(f) && !vorher[f]) was << QStringLiteral("Fenster:") + QLatin1String(n);
            if (!Sichtbar(f) && vorher[f]) was << QStringLiteral("zu:") + QLatin1String(n);
        }
        // The cast gives null when there is no such window, and a hidden dialog is passed over, so
        // the page appears only while the user could see it. It is reported even if the dialog was
        // already open before the command.
        if (auto* v = qobject_cast<frmVorgaben*>(hf.OffenesFenster(Fenster::Vorgaben));
            v && v->isVisible())
            was << QStringLiteral("Seite:%1").arg(v->findChild<Registerleiste*>()->aktuell());
        // A start time of 0 counts as no running clock, so the tests that expect "Uhr" first set
        // the scripted time to 3600.
        if (hf.werte().Spielbeginn > 0) was << QStringLiteral("Uhr");
        return was.join(QLatin1Char(' '));
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name with
// _data appended, so such a pair must be renamed together. The class has no fields: each test sets
// up its own window or application object, and a data-driven test does so again for each row.
class MenuebefehleTest : public QObject {
    Q_OBJECT
  private slots:
    void eintraege_data();
    void eintraege();
    void tasten_data();
    void tasten();
    void endeFragtVorUngesichertem();
    void druckenNimmtDasAktiveFenster();
    void druckkopf_data();
    void druckkopf();
    void eineDruckerwahlFuerAlleFenster();
    void fensterAlleSchliessen();
    void nullwerte();
    void schalterZuruecksetzen();
    void spezialSpeichern_data();
    void spezialSpeichern();
    void spieleVergleichen();
};

// Each row pairs the object name of an action with the exact text Ausloesen must return. An empty
// text still demands that the entry exists and can be triggered, but that nothing observed here
// changes.
void MenuebefehleTest::eintraege_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("folge");
    // The number of a mVorgaben entry is not the number of its page: entry 3 opens page 4, while
    // entries 4 and 5 open pages 2 and 3.
    const char* const zeilen[][2] = {
        {"mDatei_0", "Fenster:Staerke"},
        {"mDatei_1", "Dialog:Öffnen laden"},
        {"mDatei_4", "Dialog:Speichern unter ... speichern"},
        {"mDatei_5", "Dialog:Speichern unter ... speichern"},
        {"mDateiOper_0", "Dialog:Dateioperationen"},
        {"mDateiOper_1", "Dialog:Dateioperationen"},
        {"mDateiOper_2", "Dialog:Dateioperationen Suche"},
        {"mDateiOper_3", "Dialog:Dateioperationen"},
        {"mDateiOper_5", "Dialog:Dateioperationen"},
        {"mDateiOper_6", "Dialog:Dateioperationen"},
        {"mSpSp_1", "Dialog:Gruppennamen speichern unter ... speichern"},
        {"mSpSp_3", "Dialog:Endergebnisse speichern unter ... speichern"},
        {"mSpSp_4", "Dialog:Jahreswertung speichern unter ... speichern"},
        {"mSpSp_5", "Dialog:Gesamtwertung speichern unter ... speichern"},
        {"mSpSp_6", "Dialog:Arbeitsmappe speichern unter ... speichern"},
        {"mSpLa_1", ""},
        {"mDrucken", "Druck:Drucken"},
        {"mDruckerei", "Druck:Drucker"},
        {"mDruckereinrichtung", "Druck:Drucker"},
        {"mSeiteEinrichten", "Druck:Seite"},
        {"mEnde", "Ende"},
        {"mVorgaben_1", "Fenster:Vorgaben Seite:0"},
        {"mVorgaben_2", "Fenster:Vorgaben Seite:1"},
        {"mVorgaben_3", "Fenster:Vorgaben Seite:4"},
        {"mVorgaben_4", "Fenster:Vorgaben Seite:2"},
        {"mVorgaben_5", "Fenster:Vorgaben Seite:3"},
        {"mAendernLaufname", "Fenster:Namen"},
        {"mWertung", "Fenster:Tabelle"},
        {"mWertung_0", "Fenster:Tabelle"},
        {"mSpieleVergleichen", "Fenster:Vergleich"},
        {"mTabellen", "Fenster:Tabelle"},
        {"mStatistik", "Fenster:TabelleV"},
        {"mProtokoll", "Fenster:Protokoll"},
        {"mWertAnz_5", "Fenster:Bemerkung"},
        {"mStartuhr", "Uhr"},
        {"mFensterSort_7", "zu:Spiel"},
        {"mInfo_0", "Fenster:Info"},
        {"mTabelle_0", ""},
        {"mFehlertabellen", ""},
    };
    // The object name doubles as the row name, so a failure names the entry. The texts go through
    // fromUtf8 because some contain umlauts.
    for (const auto& z : zeilen)
        QTest::newRow(z[0]) << QString::fromUtf8(z[0]) << QString::fromUtf8(z[1]);
}

void MenuebefehleTest::eintraege() {
    QFETCH(QString, eintrag);
    QFETCH(QString, folge);
    Hauptfenster h;
    h.p.zeitJetzt = 3600;
    QAction* a = h.Eintrag(eintrag);
    // QVERIFY leaves the test on failure, so a missing entry is reported here and never reaches
    // the trigger call through a null pointer.
    QVERIFY(a);
    QCOMPARE(h.Ausloesen([a] { a->trigger(); }), folge);
    // Nothing a command did was taken for a change of the game.
    QCOMPARE(h.hf.werte().Geaendert, 0);
}

void MenuebefehleTest::tasten_data() {
    QTest::addColumn<QKeyCombination>("taste");
    QTest::addColumn<QString>("folge");
    QTest::newRow("Strg+S") << QKeyCombination(Qt::CTRL, Qt::Key_S)
                            << "Dialog:Speichern unter ... speichern";
    QTest::newRow("Strg+F") << QKeyCombination(Qt::CTRL, Qt::Key_F) << "Dialog:Öffnen laden";
    QTest::newRow("Strg+D") << QKeyCombination(Qt::CTRL, Qt::Key_D) << "Druck:Drucken";
    // In an MDI area this key usually closes the inner window in front. The row demands that it
    // ends the program instead: "Ende", not "zu:Spiel".
    QTest::newRow("Strg+F4") << QKeyCombination(Qt::CTRL, Qt::Key_F4) << "Ende";
    QTest::newRow("F7") << QKeyCombination(Qt::Key_F7) << "Fenster:Bemerkung";
    QTest::newRow("F8") << QKeyCombination(Qt::Key_F8) << "Fenster:TabelleV";
    QTest::newRow("F12") << QKeyCombination(Qt::Key_F12) << "Uhr";
    QTest::newRow("Strg+G") << QKeyCombination(Qt::CTRL, Qt::Key_G) << "Fenster:Protokoll";
}

// The shortcuts reach their entries while the board has the focus.
void MenuebefehleTest::tasten() {
    QFETCH(QKeyCombination, taste);
    QFETCH(QString, folge);
    Hauptfenster h;
    h.p.zeitJetzt = 3600;
    // Qt matches shortcuts against the active window, so the key may be sent only once the window
    // really is active; the wait turns a failure to activate into a clear error.
    QApplication::setActiveWindow(&h.hf);
    QVERIFY(QTest::qWaitForWindowActive(&h.hf));
    QWidget* brett = h.hf.OffenesFenster(Fenster::Spiel);
    QVERIFY(brett);
    brett->setFocus();
    // The key goes to the widget that really holds the focus, which may be a child of the board.
    // The board itself is the fallback if no widget reports the focus.
    QCOMPARE(h.Ausloesen([&] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : brett,
                        taste.key(), taste.keyboardModifiers());
    }),
             folge);
}

// Runs the same two steps for the menu entry and for the tool button, each on a fresh window:
// cancelling the question keeps the program open, and answering Nein ends it without saving.
void MenuebefehleTest::endeFragtVorUngesichertem() {
    for (const char* weg : {"mEnde", "cmdAllgemein_2"}) {
        Hauptfenster h;
        varlo::ui::test::WerteZumEinrichten(h.hf.sitzung()).Geaendert = 1;
        auto ausloesen = [&] {
            // The loop holds names of both kinds. Eintrag finds no action called cmdAllgemein_2,
            // so that name falls through to the button and its click.
            if (QAction* a = h.Eintrag(QLatin1String(weg)))
                a->trigger();
            else
                h.hf.findChild<QToolButton*>(QLatin1String(weg))->click();
        };
        h.p.antworten = {Antwort::Abbrechen};
        // The question is a platform message, not a file dialog, so it does not show up in the
        // log. The empty result means that the window is still there and nothing opened or closed;
        // the message itself is checked through nachrichten.
        QCOMPARE(h.Ausloesen(ausloesen), QString());
        QCOMPARE(h.p.nachrichten.size(), 1);
        QCOMPARE(h.p.nachrichten[0].titel, QStringLiteral("Auswertung speichern !"));
        h.p.antworten = {Antwort::Nein};
        QCOMPARE(h.Ausloesen(ausloesen), QStringLiteral("Ende"));
    }
}

// "&Drucken" prints what is in front: an evaluation window through its own
// print button, the board as a picture; both on the printer set up before.
void MenuebefehleTest::druckenNimmtDasAktiveFenster() {
    QTemporaryDir tmp;
    Hauptfenster h;
    QString pdf = tmp.filePath("brett.pdf");
    // Counts the questions of both kinds: 1 after the printer setup, then 2, 3 and 4 after the
    // three prints. It must still be 4 at the end, when there is nothing to print.
    int gefragt = 0;
    h.hf.druck().Dialog = [&](QPrinter& drucker, Druck::Frage f) {
        ++gefragt;
        if (f == Druck::Frage::Drucker) {
            // Landscape differs from QPrinter's default of portrait, so a print that lost the
            // setup is noticed by the check on the next question.
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(pdf);
            drucker.setPageOrientation(QPageLayout::Landscape);
        }
        // Every print starts from what was set up: its folder, its page; the
        // file is named after the window that prints.
        if (f == Druck::Frage::Drucken) {
            // Only the folder is compared, since the file name changes with the window that
            // prints. Returning false cancels the print, and the checks on the file then fail.
            if (QFileInfo(drucker.outputFileName()).absolutePath() != QFileInfo(pdf).absolutePath())
                return false;
            if (drucker.pageLayout().orientation() != QPageLayout::Landscape) return false;
            // Takes over the name the print service chose, so the checks after the print look at
            // the file really written.
            pdf = drucker.outputFileName();
        }
        return true;
    };
    h.Eintrag("mDruckerei")->trigger();
    QCOMPARE(h.hf.druck().einstellung().datei, pdf);

    // The print entry goes by the sub-window in front, so the board is activated first. The board
    // is the content widget; its parent is the QMdiSubWindow the area works with.
    h.hf.mdi()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(h.hf.OffenesFenster(Fenster::Spiel)->parentWidget()));
    h.Eintrag("mDrucken")->trigger();
    QCOMPARE(gefragt, 2);
    QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("VARLO - Spielplan.pdf"));
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QVERIFY(h.p.nachrichten.isEmpty());

    // The score table in front: its own print, on the same printer.
    h.hf.FensterZeigen(Fenster::Tabelle);
    // At this point pdf still names the previous print. With that file gone, a print that is
    // refused or skipped cannot pass the size check on a leftover.
    QFile::remove(pdf);
    h.Eintrag("mDrucken")->trigger();
    QCOMPARE(gefragt, 3);
    QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("VARLO - ") +
                                            h.hf.OffenesFenster(Fenster::Tabelle)->windowTitle() +
                                            QStringLiteral(".pdf"));
    QVERIFY(QFileInfo(pdf).size() > 1000);

    // Any other window in front: its picture.
    h.hf.FensterZeigen(Fenster::Besitz);
    QFile::remove(pdf);
    h.Eintrag("mDrucken")->trigger();
    QCOMPARE(gefragt, 4);
    QVERIFY(QFileInfo(pdf).size() > 1000);

    // Nothing in front: a word instead of a print.
    h.hf.mdi()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!h.hf.mdi()->activeSubWindow());
    h.Eintrag("mDrucken")->trigger();
    // The count stays at 4: the entry stops before the print dialog is even asked.
    QCOMPARE(gefragt, 4);
}

// The windows with a print button of their own print through the main
// window's one print service, which starts from the printer set up there.
void MenuebefehleTest::eineDruckerwahlFuerAlleFenster() {
    // Each entry holds the window, its document name and a call to its print handler. The lambdas
    // capture nothing, so they convert to plain function pointers; the casts inside are unchecked
    // and need the class to match the window.
    const std::tuple<Fenster, const char*, void (*)(QWidget*)> fenster[] = {
        {Fenster::Tabelle, "",
         [](QWidget* w) { qobject_cast<Auswertung*>(w)->cmdDruckeForm_Click(); }},
        {Fenster::TabelleV, "",
         [](QWidget* w) { qobject_cast<Auswertung*>(w)->cmdDruckeForm_Click(); }},
        {Fenster::Siegerliste, "VARLO - Siegerliste",
         [](QWidget* w) { qobject_cast<frmSiegerliste*>(w)->cmdDrucken_Click(); }},
        {Fenster::Diagramm, "VARLO - Diagramm",
         [](QWidget* w) { qobject_cast<frmDiagramm*>(w)->cmdDrucken_Click(); }},
        {Fenster::Protokoll, "VARLO - Spielprotokoll",
         [](QWidget* w) { qobject_cast<frmProtokoll*>(w)->cmdDrucken_Click(); }},
        {Fenster::Vergleich, "VARLO - Spiele vergleichen",
         [](QWidget* w) { qobject_cast<frmVergleich*>(w)->cmdDrucken_Click(); }},
    };
    DiagrammmodulSetzen(QStringLiteral(VARLO_TEST_DIAGRAMMMODUL));
    Hauptfenster h;
    // The printer setup is handed over directly instead of through a dialog. Only its folder
    // carries over to the documents: for the Siegerliste, druck.pdf becomes "VARLO -
    // Siegerliste.pdf" in the same folder.
    Druckeinstellung d;
    d.gesetzt = true;
    d.datei = QStringLiteral("/eingerichtet/druck.pdf");
    h.hf.druck().setEinstellung(d);
    QStringList gefragt;
    h.hf.druck().Dialog = [&](QPrinter& drucker, Druck::Frage f) {
        // Every print is cancelled after its file name is noted, so the folder need not exist and
        // nothing is written.
        if (f == Druck::Frage::Drucken) gefragt << drucker.outputFileName();
        return false;
    };
    // An evaluation window's document is named after its title ("").
    for (const auto& [f, name, drucken] : fenster) {
        h.hf.FensterZeigen(f);
        QWidget* w = h.hf.OffenesFenster(f);
        QVERIFY(w);
        const QString dokument =
            *name ? QString::fromUtf8(name) : QStringLiteral("VARLO - ") + w->windowTitle();
        gefragt.clear();
        drucken(w);
        // Named after the document, in the folder set up.
        // (On Windows the folder has the drive of the running program.)
        QCOMPARE(gefragt, QStringList({QFileInfo(QStringLiteral("/eingerichtet/") + dokument +
                                                 QStringLiteral(".pdf"))
                                           .absoluteFilePath()}));
    }
    QVERIFY(h.p.nachrichten.isEmpty());
}

void MenuebefehleTest::fensterAlleSchliessen() {
    Hauptfenster h;
    for (Fenster f : {Fenster::Tabelle, Fenster::TabelleV, Fenster::Besitz, Fenster::Namen,
                      Fenster::Bemerkung, Fenster::Vergleich})
        h.hf.FensterZeigen(f);
    h.Eintrag("mFensterSort_7")->trigger();
    // Windows closed with deleteLater are still in the area's list until these events are
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.hf.mdi()->subWindowList().isEmpty());
    // Goes through the whole table and not just the six windows opened above, so the board, open
    // from the start, is checked as well.
    for (const auto& [f, n] : Fensternamen)
        QVERIFY2(!h.Sichtbar(f), n);
    // The parameters dialog lives on, hidden; the board comes back by its button.
    QVERIFY(h.hf.OffenesFenster(Fenster::Vorgaben));
    h.hf.findChild<QToolButton*>("cmdSpiel_0")->click();
    QVERIFY(h.Sichtbar(Fenster::Spiel));
}

// Ticked, the score table shows 0 and negative values instead of blanks, at
// once in the table on screen and in every table filled later.
void MenuebefehleTest::nullwerte() {
    Hauptfenster h;
    h.hf.FensterZeigen(Fenster::Tabelle);
    auto* t = qobject_cast<frmTabelle*>(h.hf.OffenesFenster(Fenster::Tabelle));
    QVERIFY(t);
    // A reference to the table's own model, so the later reads see each refill without fetching it
    // again.
    const auto& m = t->wertung();
    // A blank cell holds one space, not an empty string. The same cell becomes "0 " once zeros are
    // shown.
    QCOMPARE(m.text(2, 2), QStringLiteral(" "));
    QAction* a = h.Eintrag("mNullwert");
    QVERIFY(a->isCheckable() && !a->isChecked());
    a->trigger();
    QVERIFY(a->isChecked());
    QCOMPARE(h.hf.werte().Nullwerte, 1);
    QCOMPARE(m.text(2, 2), QStringLiteral("0 "));
    // Switches the display after the option was set, to show that a newly filled table follows it
    // too.
    t->cmdAnzeige_Click(3);
    QCOMPARE(m.text(2, 2), QStringLiteral("0 "));
    // Separator lines and the holdings' corner stay blank.
    QCOMPARE(m.text(1, 2), QStringLiteral(" "));
    a->trigger();
    QVERIFY(!a->isChecked());
    QCOMPARE(m.text(2, 2), QStringLiteral(" "));
}

void MenuebefehleTest::schalterZuruecksetzen() {
    Hauptfenster h;
    // Each trigger flips a switch from its default: mOpti_0 to mOpti_2 start ticked and go off,
    // the others start clear and go on. The backup switch is set through the session instead.
    for (const char* e :
         {"mOpti_0", "mOpti_1", "mOpti_2", "mOpti_3", "mSchmaleSpalten", "mNullwert"})
        h.Eintrag(QLatin1String(e))->trigger();
    h.hf.sitzung().setSicherungAn(true);
    // Makes sure there is something to reset; if the options still had their defaults, the checks
    // below would prove nothing.
    QVERIFY(!(h.hf.optionenJetzt() == Optionen{}));
    h.Eintrag("mSchalterZurueck")->trigger();
    QVERIFY(h.hf.optionenJetzt() == Optionen{});
    // Ticks in the menu, visible widgets and stored values are checked separately, because any of
    // them could stay behind when the options are put back.
    for (const char* e : {"mOpti_0", "mOpti_1", "mOpti_2"})
        QVERIFY2(h.Eintrag(QLatin1String(e))->isChecked(), e);
    for (const char* e : {"mOpti_3", "mSchmaleSpalten", "mNullwert", "mBackUp"})
        QVERIFY2(!h.Eintrag(QLatin1String(e))->isChecked(), e);
    QVERIFY(h.hf.findChild<QWidget*>("Toolbar")->isVisible());
    QVERIFY(h.hf.statusleiste()->isVisible());
    QCOMPARE(h.hf.werte().SchmaleSpalten, 0);
    QCOMPARE(h.hf.werte().SicherungAn, 0);
}

// The column name is what gets typed, datei what must appear on disk. A missing extension is
// added, so "jahre" becomes "jahre.csv", while "ende.csv" stays as it is. The column kopf is the
// start of the content, zeilen the number of line breaks, with -1 for a file that has no lines to
// count.
void MenuebefehleTest::spezialSpeichern_data() {
    QTest::addColumn<QString>("eintrag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<int>("zeilen");
    // Two groups of five years: 2 Endwert + 2 final wealth rows; 6 series x 2
    // groups x 7 years; and all of it.
    QTest::newRow("Gruppennamen") << "mSpSp_1"
                                  << "namen"
                                  << "namen.TXT"
                                  << "Deutscher Orden" << 2;
    QTest::newRow("Endergebnisse") << "mSpSp_3"
                                   << "ende.csv"
                                   << "ende.csv"
                                   << "Tabelle;Gruppe;Art;Jahr;Wert" << 1 + 4;
    // One heading plus 6 * 2 * 7 = 84 rows makes 85 lines.
    QTest::newRow("Jahreswertung") << "mSpSp_4"
                                   << "jahre"
                                   << "jahre.csv"
                                   << "Tabelle;Gruppe;Art;Jahr;Wert" << 1 + 6 * 2 * 7;
    // The sum is 1 + 1176 + 84 + 2 = 1263 lines.
    QTest::newRow("Gesamtwertung")
        << "mSpSp_5"
        << "alles"
        << "alles.csv"
        << "Tabelle;Gruppe;Art;Jahr;Wert" << 1 + 7 * 2 * 12 * 7 + 6 * 2 * 7 + 2;
    // A zip file (its content is read back in the persistence tests).
    QTest::newRow("Arbeitsmappe") << "mSpSp_6"
                                  << "mappe"
                                  << "mappe.xlsx"
                                  << "PK" << -1;
}

void MenuebefehleTest::spezialSpeichern() {
    QFETCH(QString, eintrag);
    QFETCH(QString, name);
    QFETCH(QString, datei);
    QFETCH(QString, kopf);
    QFETCH(int, zeilen);
    QTemporaryDir tmp;
    Hauptfenster h;
    // The counts are set before TabellenDimensionieren, which gets nothing but the game to size
    // the tables by; the names follow. Groups are numbered from 1.
    h.hf.sitzung().Aendern(QStringLiteral("Neues Spiel"), [](Spiel& s) {
        s.AnzGruppen = 2;
        s.AnzJahre = 5;
        TabellenDimensionieren(s);
        s.Gruppenname(1) = "Deutscher Orden";
        s.Gruppenname(2) = "Schwertbrüder";
        return true;
    });
    // Gives the game a file of its own, so that a special save taking over the name would show
    // below.
    h.hf.sitzung().setDateiname("/spiele/LAUF.GVN");
    QString typen;
    // This script saves instead of cancelling and stays installed for the second attempt at the
    // end, which therefore goes for the same file. It notes the file type before it changes
    // anything.
    h.p.jederDialog = test::Dialogschritt<frmDatei>([&](frmDatei& d) {
        typen = d.findChild<QComboBox*>("cmbAppend")->currentText();
        d.OrdnerZeigen(tmp.path());
        d.findChild<QLineEdit*>("txtDateiname")->setText(name);
        d.cmdSpeichern_Click();
    });
    h.Eintrag(eintrag)->trigger();
    // The dialog must come up with the type that fits the entry; the expected type is derived from
    // the extension of the expected file.
    QCOMPARE(typen, datei.endsWith(".csv")    ? QStringLiteral("CSV (*.csv)")
                    : datei.endsWith(".xlsx") ? QStringLiteral("Arbeitsmappe (*.xlsx)")
                                              : QStringLiteral("Texte (*.TXT)"));
    // The game keeps its own file.
    QCOMPARE(h.hf.werte().Dateiname, std::string("/spiele/LAUF.GVN"));
    QFile f(tmp.filePath(datei));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(datei));
    const QByteArray inhalt = f.readAll();
    // Counting line breaks equals counting lines only because the last line ends with one too: two
    // group names give 2.
    if (zeilen >= 0) QCOMPARE(inhalt.count('\n'), zeilen);
    // CSV for a spreadsheet starts with the byte-order mark, so that the
    // umlauts come out right everywhere.
    const QByteArray bom = datei.endsWith(".csv") ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    QVERIFY(inhalt.startsWith(bom + kopf.toUtf8()));
    if (datei.endsWith(".csv")) // names and calendar years, as the tables show them
        QVERIFY(inhalt.contains("Vermögen;Schwertbrüder;;"));
    // The literal is split after \xFC because a hex escape swallows every hex digit that follows,
    // and the d and e of "der" would be read as part of it.
    if (eintrag == "mSpSp_1") // the program's text files: Latin-1, CR LF
        QCOMPARE(inhalt, QByteArray("Deutscher Orden\r\nSchwertbr\xFC"
                                    "der\r\n"));

    // Over an existing file only when the user says so.
    h.p.antworten = {Antwort::Nein};
    // The file is emptied but left in place, so the second save finds it and asks. A size of 0
    // afterwards proves that Nein kept it untouched; rewriting even the same content would show.
    f.close();
    QFile::resize(tmp.filePath(datei), 0);
    h.Eintrag(eintrag)->trigger();
    QCOMPARE(QFileInfo(tmp.filePath(datei)).size(), 0);
    QCOMPARE(h.p.nachrichten.back().knoepfe, Knoepfe::JaNein);
    // The second of the two buttons is Nein, so confirming without reading does not overwrite the
    // file.
    QCOMPARE(h.p.nachrichten.back().vorauswahl, Vorauswahl::Zweiter);
}

// "Spiele vergleichen" takes its files from the program's file dialog, one at
// a time; the game in play keeps its file.
void MenuebefehleTest::spieleVergleichen() {
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("LETZTES.GVN");
    // A real file is needed because the dialog lists the folder and the window then loads from it;
    // 0 is the result of a successful write.
    QCOMPARE(SpielDateiSchreiben(Programmstartspiel(), datei.toStdString()), 0);
    Hauptfenster h;
    h.hf.sitzung().setDateiname("/spiele/LAUF.GVN");
    h.Eintrag("mSpieleVergleichen")->trigger();
    auto* w = qobject_cast<frmVergleich*>(h.hf.OffenesFenster(Fenster::Vergleich));
    QVERIFY(w);
    QString titel, typen;
    // Set before the button is clicked, since the dialog opens and finishes within that click.
    h.p.jederDialog = test::Dialogschritt<frmDatei>([&](frmDatei& d) {
        titel = d.windowTitle();
        typen = d.findChild<QComboBox*>("cmbAppend")->currentText();
        d.OrdnerZeigen(tmp.path());
        auto* liste = d.findChild<Dateiliste*>("filList");
        const auto treffer = liste->findItems("LETZTES.GVN", Qt::MatchExactly);
        // A failing QVERIFY returns from this lambda only: the failure is recorded, nothing is
        // loaded, and the test goes on after the click.
        QVERIFY(!treffer.isEmpty());
        d.filList_Click(liste->row(treffer.front()));
        d.cmdLaden_Click();
    });
    w->findChild<QPushButton*>("cmdHinzufuegen")->click();
    QCOMPARE(titel, QStringLiteral("Spiele vergleichen"));
    QCOMPARE(typen, QStringLiteral("Gavrin (*.GVN)"));
    // The size is checked before the first element is read, so a dialog that added nothing cannot
    // lead to a read from an empty list.
    QCOMPARE(w->dateien().size(), std::size_t{1});
    QCOMPARE(QFileInfo(QString::fromStdString(w->dateien()[0])).fileName(),
             QStringLiteral("LETZTES.GVN"));
    QCOMPARE(w->modell().rowCount(), 4);
    QCOMPARE(h.hf.werte().Dateiname, std::string("/spiele/LAUF.GVN"));
    // Cancelled, the dialog adds nothing.
    h.p.jederDialog = test::Dialogschritt<frmDatei>([](frmDatei& d) { d.cmdAbbrechen_Click(); });
    w->findChild<QPushButton*>("cmdHinzufuegen")->click();
    QCOMPARE(w->dateien().size(), std::size_t{1});
    QCOMPARE(h.hf.werte().Geaendert, 0);
}

// The header of a printed picture names the group, the year, the file and the day.
void MenuebefehleTest::druckkopf_data() {
    QTest::addColumn<bool>("brett");
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("kopf");
    QTest::newRow("Spielplan mit Gruppe")
        << true << 2 << "/spiele/Turnier Dezember.GVN"
        << "VARLO - Spielplan, Schwertbrüder 1503, Turnier Dezember.GVN, ";
    QTest::newRow("Spielplan ohne Gruppe") << true << 0 << ""
                                           << "VARLO - Spielplan 1503, Spiel ohne Namen, ";
    // The group is set to 2 here as well, yet neither it nor the year may appear: they belong to
    // the board's header only.
    QTest::newRow("anderes Fenster") << false << 2 << "/spiele/A.GVN"
                                     << "VARLO - Besitz, A.GVN, ";
}

// Druckkopf needs just the application object, so no main window is built.
void MenuebefehleTest::druckkopf() {
    QFETCH(bool, brett);
    QFETCH(int, gruppe);
    QFETCH(QString, datei);
    QFETCH(QString, kopf);
    test::TestAnwendung app;
    test::Einrichten(app.sitzung(), [gruppe](Spiel& s) {
        s.AktGruppe = static_cast<int16_t>(gruppe);
        // Year 3 of the game is what the expected headers print as 1503.
        s.AktJahr = 3;
        s.Gruppenname(2) = "Schwertbrüder";
    });
    app.programmwerte.Dateiname = datei.toStdString();
    const QString k =
        Druckkopf(brett ? QStringLiteral("Spielplan") : QStringLiteral("Besitz"), brett, app);
    QVERIFY2(k.startsWith(kopf), qPrintable(k));
    // Everything after the expected start must be the date and nothing more. It comes from the
    // scripted platform, so the result does not depend on the day the test runs.
    QCOMPARE(k.mid(kopf.size()), app.skript.datum().toString(QStringLiteral("dd.MM.yyyy")));
}

// Creates the application object the widgets need and runs the slots. The include after it is
// required because a class with Q_OBJECT declared in a .cpp file has its moc output compiled in
// here.
QTEST_MAIN(MenuebefehleTest)
#include "menuebefehle_test.moc"

// The file dialog and its search against the stand-in application, on real
// temporary folders.
#include "persistence/dateisuche.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/files/frmDatei.h"
#include "ui/files/ordnerlisten.h"
#include "ui/platform/qt_plattform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// Entries come back in display order, so comparing the result with a QStringList checks the
// sorting as well as the contents.
QStringList Eintraege(const QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// A small tree: the search must visit it as d, b/c, b, root.
//   a.GVN  e.txt  b/x.GVN  b/c/y.GVN  d/z.gvn  .versteckt/h.GVN
void Baum(const QString& w) {
    // The paths nest up to two folders deep and no folder is made here, so Schreiben has to create
    // missing parents. The lower-case "z.gvn" checks that case is ignored, "e.txt" that the
    // pattern filters, and ".versteckt" that hidden folders stay out of the results.
    for (const char* p : {"a.GVN", "e.txt", "b/x.GVN", "b/c/y.GVN", "d/z.gvn", ".versteckt/h.GVN"})
        Schreiben(w + QLatin1Char('/') + QLatin1String(p));
}

// Root made to obey the permission bits while it lives: the capabilities
// that pass over them are left out of the effective set.
class OhneRechte {
  public:
    // Reads the current capability sets into alt_, then writes back a copy with two bits cleared.
    // Only the effective set changes. The permitted set keeps both bits, which is what allows the
    // destructor to raise them again.
    OhneRechte() {
        // On failure gesenkt_ stays false and the destructor leaves the process alone, so a
        // half-read alt_ is never written back.
        if (::syscall(SYS_capget, &kopf_, alt_) != 0) return;
        __user_cap_data_struct neu[2] = {alt_[0], alt_[1]};
        // The two capabilities have the numbers 1 and 2, so the mask is binary 110, or 6. Numbers
        // below 32 live in the first of the two data structures, which is why neu[1] is passed on
        // unchanged.
        neu[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        gesenkt_ = ::syscall(SYS_capset, &kopf_, neu) == 0;
    }
    ~OhneRechte() {
        if (gesenkt_) ::syscall(SYS_capset, &kopf_, alt_);
    }
    // A copy would restore the old capabilities at the end of its own life, while the original
    // still counts on them being lowered.
    OhneRechte(const OhneRechte&) = delete;
    OhneRechte& operator=(const OhneRechte&) = delete;

  private:
    // Process number 0 means the calling thread. Version 3 of the interface splits each set into
    // two 32-bit halves, so alt_ and neu must have two elements.
    __user_cap_header_struct kopf_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct alt_[2]{};
    bool gesenkt_ = false;
};

// One dialog on its own empty folder. The order of the members matters: d is declared after app
// and tmp and is therefore destroyed before them, while the application it was built with and the
// folder it shows still exist.
struct Dialog {
    TestAnwendung app;
    QTemporaryDir tmp;
    std::unique_ptr<frmDatei> d;
    QString w;

    Dialog() {
        // The canonical path has its links resolved and no slash at the end. The tests compare it
        // as text with paths reported by the dialog and append "/name" to it, so both properties
        // are needed.
        w = QDir(tmp.path()).canonicalPath();
        d = std::make_unique<frmDatei>(app);
        // The working folder and the folder shown in the lists are separate states, so both are
        // set. ordnerliste_ereignisse shows them drifting apart after a click.
        d->setArbeitsordner(w);
        d->OrdnerZeigen(w);
    }
    // Finds a control by its object name and type. A wrong name or type ends the run through
    // qFatal, so callers can use the result without a null check. The default QWidget is enough
    // for position, size and visibility.
    template <class T = QWidget> T* c(const char* name) {
        auto* x = d->findChild<T*>(QLatin1String(name));
        if (!x) qFatal("no control %s", name);
        return x;
    }
    Dateiliste* fil() { return c<Dateiliste>("filList"); }
    Ordnerliste* dir() { return c<Ordnerliste>("dirList"); }
    QListWidget* gefunden() { return c<QListWidget>("lstFoundFiles"); }
    QString zaehler() { return c<QLabel>("lblCount")->text(); }
    // Selects a file the way a click would, by calling the handler with its row. The list is
    // refreshed first because most tests write their files after the constructor has filled it.
    // The name must match the listed text exactly.
    void klick(const QString& datei) {
        fil()->Aktualisieren();
        const auto treffer = fil()->findItems(datei, Qt::MatchExactly);
        if (treffer.isEmpty()) qFatal("file %s not listed", qPrintable(datei));
        d->filList_Click(fil()->row(treffer.front()));
    }
    // The lists show the folder as it is now.
    void neu() { d->OrdnerZeigen(w); }
    void name(const QString& text) { c<QLineEdit>("txtDateiname")->setText(text); }
    // Presses the search button once, and that button has two roles: after a finished or cancelled
    // search it resets instead of searching. A test that wants a second search must therefore call
    // cmdSuche_Click() first to reset.
    void suchen(const QString& muster) {
        c<QLineEdit>("txtSearchSpec")->setText(muster);
        d->cmdSuche_Click();
    }
    QStringList relativ(const QStringList& pfade) {
        QStringList r;
        for (const QString& p : pfade)
            r << QDir(w).relativeFilePath(p);
        return r;
    }
};

} // namespace

class FrmDateiTest : public QObject {
    Q_OBJECT
  private slots:
    void muster_data();
    void muster();
    void PfadIn_nachWurzel();
    void suchreihenfolge();
    void suche_imDialog();
    void suche_abbrechenBeimDrittenOrdner();
    void suche_abbrechenUeberEreignisschleife();
    void suche_modusBleibt();
    void suche_zweiterKlickNimmtMarkiertenOrdner();
    void waehlenLadenSpeichernAbbrechen();
    void speichern_nameBleibtImOrdner_data();
    void speichern_nameBleibtImOrdner();
    void fremdeNamenUndRohre();
    void suche_fehlerUndUnlesbareOrdner();
    void modalZeigen_mitEreignisschleife();
    void dateimuster_folgtDemTyp();
    void backUp_setztOption();
    void kopieren();
    void kopieren_ueberschreibtNurNachFrage();
    void loeschen();
    void editieren();
    void ordnerAnlegen();
    void ordnerLoeschen();
    void laufwerk_unlesbar();
    void ordnerliste_ereignisse();
    void groesse();
    void hilfetexte();
};

void FrmDateiTest::muster_data() {
    QTest::addColumn<QString>("muster");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("passt");
    // Read literally, "*.*" would demand a dot, and "README" has none. It has to mean every file,
    // so this pattern is a special case.
    QTest::newRow("all_files_also_without_dot") << "*.*"
                                                << "README" << true;
    QTest::newRow("extension_ignores_case") << "*.GVN"
                                            << "spiel.gvn" << true;
    // The name contains ".GVN" but goes on with ".BAK". A matcher that only looks for the pattern
    // somewhere in the name would fail here.
    QTest::newRow("extension_must_end_name") << "*.GVN"
                                             << "spiel.GVN.BAK" << false;
    QTest::newRow("question_mark_one_char") << "?.TXT"
                                            << "a.txt" << true;
    QTest::newRow("question_mark_not_two") << "?.TXT"
                                           << "ab.txt" << false;
    QTest::newRow("list_second_pattern") << "*.GVN;*.INI"
                                         << "x.ini" << true;
    // The star stands for "pie", between a fixed start and a fixed end.
    QTest::newRow("star_in_middle") << "s*l.GVN"
                                    << "spiel.GVN" << true;
    // Without wildcards the whole name must agree; the extra "2" is enough to refuse it.
    QTest::newRow("plain_name") << "spiel.GVN"
                                << "spiel2.GVN" << false;
}

void FrmDateiTest::muster() {
    QFETCH(QString, muster);
    QFETCH(QString, name);
    QFETCH(bool, passt);
    QCOMPARE(Dateimuster(muster.toStdString()).passt(name.toStdString()), passt);
}

void FrmDateiTest::PfadIn_nachWurzel() {
    // The separator is added only if the folder does not already end in one. The root "/" is the
    // case that matters: plain joining would give "//x.GVN".
    QCOMPARE(PfadIn("/", "x.GVN"), std::string("/x.GVN"));
    QCOMPARE(PfadIn("/home/a", "x.GVN"), std::string("/home/a/x.GVN"));
    QCOMPARE(PfadIn("/home/a/", "x.GVN"), std::string("/home/a/x.GVN"));
}

// Runs the search function directly, without a dialog, and records through its two callbacks which
// folders it enters and in what order it hands on the matches.
void FrmDateiTest::suchreihenfolge() {
    QTemporaryDir tmp;
    const QString w = QDir(tmp.path()).canonicalPath();
    Baum(w);
    // A link to a folder is not entered: it would find b's files twice (or loop).
    std::filesystem::create_directory_symlink((w + "/b").toStdString(), (w + "/zz").toStdString());
    QStringList gefunden;
    int ordner = 0;
    Suchlauf lauf;
    // Called once for each folder on entering it. The count is already at least 1 when it is
    // compared, so the answer is true and the search goes on; the lambda only counts.
    lauf.weiter = [&] { return ++ordner > 0; };
    // Matches arrive in batches as full paths. They are made relative to the start folder because
    // the temporary path differs from run to run.
    lauf.gefunden = [&](std::vector<std::string>& d) {
        for (const auto& p : d)
            gefunden << QDir(w).relativeFilePath(QString::fromStdString(p));
    };
    QCOMPARE(OrdnerDurchsuchen(w.toStdString(), Dateimuster("*.GVN"), lauf), Suchende::Fertig);
    // Subfolders come before the files of their parent, and among siblings the later name comes
    // first: d before b, b/c before b, and the root's own a.GVN last.
    QCOMPARE(gefunden, (QStringList{"d/z.gvn", "b/c/y.GVN", "b/x.GVN", "a.GVN"}));
    // The four are the root, d, b and b/c. Entering .versteckt would make it 5, and following the
    // link zz would add zz and zz/c.
    QCOMPARE(ordner, 4);

    // Nothing matches: nothing handed on. A missing start folder is a failure.
    gefunden.clear();
    // A search without a match still ends as Fertig. Only a start folder that cannot be used gives
    // Fehler, and then the reason is in lauf.fehler.
    QCOMPARE(OrdnerDurchsuchen(w.toStdString(), Dateimuster("*.XYZ"), lauf), Suchende::Fertig);
    QVERIFY(gefunden.isEmpty());
    QCOMPARE(OrdnerDurchsuchen((w + "/fehlt").toStdString(), Dateimuster("*"), lauf),
             Suchende::Fehler);
    QVERIFY(!lauf.fehler.empty());
}

void FrmDateiTest::suche_imDialog() {
    Dialog t;
    Baum(t.w);
    // The constructor listed the folder while it was still empty, so the lists must be filled
    // again after Baum.
    t.neu();
    // The argument is the index of the button in its group: 0 copies, 1 deletes, 2 switches to
    // search mode, 3 opens the editor.
    t.d->cmdDatei_Click(2);
    QVERIFY(t.d->suchmodus());
    // The dialog is not shown in this test, so isVisible() would be false for every control.
    // isVisibleTo() tells whether the control would appear if the dialog did.
    QVERIFY(!t.c("picDatei")->isVisibleTo(t.d.get()));
    QCOMPARE(t.c("picList")->x(), Twips(3735));
    QCOMPARE(t.c("picSuchen")->x(), 0);
    QCOMPARE(t.zaehler(), QString("0 "));

    // The search calls this hook on each folder to let waiting input through. An empty function
    // keeps the event loop out, so nothing but the calls below can influence the result.
    t.d->EingabenVerarbeiten = [] {};
    t.suchen("*.GVN");
    QCOMPARE(t.relativ(Eintraege(t.gefunden())),
             (QStringList{"d/z.gvn", "b/c/y.GVN", "b/x.GVN", "a.GVN"}));
    QCOMPARE(t.zaehler(), QString("4 "));
    QCOMPARE(t.c<QPushButton>("cmdSuche")->text(), QString("&Reset"));
    QCOMPARE(t.c<QPushButton>("cmdAbbruch")->text(), QString("&Abbruch"));
    QVERIFY(!t.c("picList")->isVisibleTo(t.d.get()));
    // The search went through four folders, but the file list must still stand on the folder it
    // showed before.
    QCOMPARE(t.fil()->pfad(), t.w);

    // "&Reset" empties the list and shows the folders again.
    t.d->cmdSuche_Click();
    QVERIFY(t.gefunden()->count() == 0);
    QCOMPARE(t.zaehler(), QString("0 "));
    QCOMPARE(t.c<QPushButton>("cmdSuche")->text(), QString("&Suche"));
    QVERIFY(t.c("picList")->isVisibleTo(t.d.get()));

    // The button's state, not its caption, decides: after a search the next
    // click resets, whatever the caption says.
    t.suchen("*.txt");
    // Puts the wrong caption on the button on purpose. If the code read the caption, the next
    // click would start a search and the list would not be empty.
    t.c<QPushButton>("cmdSuche")->setText("&Suche");
    t.d->cmdSuche_Click();
    QCOMPARE(t.gefunden()->count(), 0);
    // The pattern is in lower case this time and still finds the same four files, three of which
    // end in ".GVN".
    t.suchen("*.gvn");
    QCOMPARE(t.gefunden()->count(), 4);
    QCOMPARE(t.zaehler(), QString("4 "));

    // No match leaves the counter at "0 ".
    t.d->cmdSuche_Click();
    t.suchen("*.XYZ");
    QCOMPARE(t.zaehler(), QString("0 "));
}

// Cancels from inside the search, through the hook that runs on each folder. Five folders with one
// file each make it visible exactly where the search stopped.
void FrmDateiTest::suche_abbrechenBeimDrittenOrdner() {
    Dialog t;
    for (int i = 1; i <= 5; ++i)
        Schreiben(t.w + QStringLiteral("/o%1/f.GVN").arg(i));
    t.d->cmdDatei_Click(2);
    int ordner = 0;
    t.d->EingabenVerarbeiten = [&] {
        // The calls come for the root, then o5, then o4, so the third one falls on o4. A failing
        // QCOMPARE in here leaves only the lambda: the cancel is then skipped, the search runs on,
        // and the count of 3 below fails too.
        if (++ordner == 3) {
            QCOMPARE(t.c<QPushButton>("cmdAbbruch")->text(), QString("Cancel"));
            t.d->cmdAbbruch_Click();
        }
    };
    t.suchen("*.GVN");
    // The root and o5 were entered, o5 listed; entering o4 ends the search.
    QCOMPARE(ordner, 3);
    QCOMPARE(t.relativ(Eintraege(t.gefunden())), QStringList{"o5/f.GVN"});
    QCOMPARE(t.zaehler(), QString("1 "));
    QVERIFY(!t.d->sucheLaeuft());
    QCOMPARE(t.c<QPushButton>("cmdSuche")->text(), QString("&Reset"));
    QCOMPARE(t.c<QPushButton>("cmdAbbruch")->text(), QString("&Abbruch"));
    QVERIFY(t.d->suchmodus()); // the cancel stopped the search, not the mode
}

// Leaves EingabenVerarbeiten at its default, unlike the tests around it, because the default has
// to be what delivers queued clicks during a search.
void FrmDateiTest::suche_abbrechenUeberEreignisschleife() {
    Dialog t;
    Baum(t.w);
    t.neu();
    t.d->cmdDatei_Click(2);
    // The click waits in the event queue, as a real one would; the search
    // must hand over to the loop on its first folder and stop there.
    QTimer::singleShot(0, t.c<QPushButton>("cmdAbbruch"), &QPushButton::click);
    t.suchen("*.GVN");
    // Nothing was listed yet: the root is entered first, but its own files are handed on last.
    QCOMPARE(t.gefunden()->count(), 0);
    QCOMPARE(t.c<QPushButton>("cmdSuche")->text(), QString("&Reset"));
    // A click on "&Suche" that arrives during a search is not a second search.
    QTimer::singleShot(0, t.c<QPushButton>("cmdSuche"), &QPushButton::click);
    // The cancelled search left the button on "&Reset", so this direct call resets. The queued
    // click is delivered later, in the middle of the next search. If it acted there, the list
    // would not end up with all four files.
    t.d->cmdSuche_Click(); // reset
    t.suchen("*.GVN");
    QCOMPARE(t.gefunden()->count(), 4);
}

void FrmDateiTest::suche_modusBleibt() {
    Dialog t;
    Baum(t.w);
    t.neu();
    t.d->cmdDatei_Click(2);
    t.d->EingabenVerarbeiten = [] {};
    t.suchen("*.GVN");
    t.d->cmdAbbruch_Click(); // leave search mode
    QVERIFY(!t.d->suchmodus());
    QVERIFY(t.c("picDatei")->isVisibleTo(t.d.get()));
    QVERIFY(t.c("picList")->isVisibleTo(t.d.get()));
    QCOMPARE(t.c("picList")->x(), Twips(2880));
    QCOMPARE(t.c("picButtons")->x(), Twips(5640));
    t.d->cmdDatei_Click(2);
    QCOMPARE(t.gefunden()->count(), 4);

    // Left in search mode, a later showing finds it so.
    t.app.skript.dialogschritte.push_back([](QDialog&) {});
    t.d->ModalZeigen();
    QVERIFY(t.d->suchmodus());
}

void FrmDateiTest::suche_zweiterKlickNimmtMarkiertenOrdner() {
    Dialog t;
    Baum(t.w);
    t.neu();
    t.d->cmdDatei_Click(2);
    t.d->EingabenVerarbeiten = [] {};
    // Highlighted "b" without moving there: the first click moves, the second searches.
    // (The leading blank: the temporary folder above may end in "b" too.)
    const auto b = t.dir()->findItems(" b", Qt::MatchEndsWith);
    QVERIFY(!b.isEmpty());
    // This only moves the highlight. The folder list still stands on the temporary folder, which
    // is the state the first click has to notice.
    t.dir()->setCurrentItem(b.front());
    t.suchen("*.GVN");
    QCOMPARE(t.dir()->pfad(), t.w + "/b");
    // The first click was used up by the move to b, so no search has run and the button still
    // offers one.
    QCOMPARE(t.gefunden()->count(), 0);
    t.d->cmdSuche_Click();
    // The paths are relative to the temporary folder, hence the "b/" in front. d/z.gvn and a.GVN
    // are absent because the search now starts in b.
    QCOMPARE(t.relativ(Eintraege(t.gefunden())), (QStringList{"b/c/y.GVN", "b/x.GVN"}));
}

void FrmDateiTest::waehlenLadenSpeichernAbbrechen() {
    Dialog t;
    Schreiben(t.w + "/Spiel.GVN");
    // Load before any file was clicked: the empty name.
    t.d->cmdLaden_Click();
    QCOMPARE(t.d->wahl(), Dateiwahl(std::string()));

    t.klick("Spiel.GVN");
    QCOMPARE(t.d->dateiOrdner(), t.w + "/");
    QCOMPARE(t.d->gewaehlteDatei(), t.w + "/Spiel.GVN");
    QCOMPARE(t.c<QLineEdit>("txtDateiname")->text(), QString("Spiel.GVN"));
    t.d->cmdLaden_Click();
    // The letter case is kept: an upper-cased path would name another file here.
    QCOMPARE(t.d->wahl(), Dateiwahl((t.w + "/Spiel.GVN").toStdString()));

    // Double click loads the same way.
    t.d->cmdAbbrechen_Click();
    t.d->filList_DblClick(0);
    QCOMPARE(t.d->wahl(), Dateiwahl((t.w + "/Spiel.GVN").toStdString()));

    // Save: folder + typed name, and no box flashes.
    t.app.skript.nachrichten.clear();
    t.name("neu");
    t.d->cmdSpeichern_Click();
    QCOMPARE(t.d->wahl(), Dateiwahl((t.w + "/neu").toStdString()));
    QVERIFY(t.app.skript.nachrichten.isEmpty());

    t.d->show();
    t.d->cmdAbbrechen_Click();
    QCOMPARE(t.d->wahl(), Dateiwahl());
    QVERIFY(!t.d->isVisible());

    // A showing starts with no choice; Escape cancels like the button.
    t.app.skript.dialogschritte.push_back([&](QDialog& d) {
        QCOMPARE(t.d->wahl(), Dateiwahl());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    t.d->filList_DblClick(0);
    QCOMPARE(t.d->ModalZeigen(), Dateiwahl());
}

void FrmDateiTest::speichern_nameBleibtImOrdner_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("parent") << "../entkommen";
    QTest::newRow("absolute") << "/tmp/entkommen";
    QTest::newRow("subfolder") << "unter/spiel";
    QTest::newRow("backslash") << "..\\entkommen";
    QTest::newRow("hidden") << ".versteckt";
}

// A typed name that would leave the shown folder, or that the lists would
// never show, is asked for again: the dialog stays, nothing is chosen.
void FrmDateiTest::speichern_nameBleibtImOrdner() {
    QFETCH(QString, name);
    Dialog t;
    t.d->show();
    t.name(name);
    t.d->cmdSpeichern_Click();
    QCOMPARE(t.d->wahl(), Dateiwahl());
    QVERIFY(t.d->isVisible());
    QCOMPARE(Texte(t.app.skript.nachrichten),
             (QStringList{"Dieser Dateiname\r\nist nicht zulässig !"}));
    QCOMPARE(t.app.skript.nachrichten.back().titel, QString("***  Dateifehler  ***"));
    t.name("gut");
    t.d->cmdSpeichern_Click();
    QCOMPARE(t.d->wahl(), Dateiwahl((t.w + "/gut").toStdString()));
    QVERIFY(!t.d->isVisible());
}

// A name that is not UTF-8 is listed, and loaded, copied and deleted by its
// own bytes; a pipe is not listed at all.
void FrmDateiTest::fremdeNamenUndRohre() {
    Dialog t;
    const std::string ordner = QFile::encodeName(t.w).toStdString();
    const std::string fremd = ordner + "/alt\xe4.GVN";
    {
        std::FILE* d = std::fopen(fremd.c_str(), "wb");
        QVERIFY(d);
        std::fputs("Inhalt", d);
        std::fclose(d);
    }
    QVERIFY(::mkfifo((ordner + "/rohr.GVN").c_str(), 0644) == 0);
    t.neu();
    QCOMPARE(t.fil()->count(), 1);
    QVERIFY(t.fil()->item(0)->text().startsWith("alt"));
    t.d->filList_Click(0);
    t.d->cmdLaden_Click();
    QCOMPARE(t.d->wahl(), Dateiwahl(fremd));

    // Copy under a new name, then delete the original.
    auto& p = t.app.skript;
    p.eingaben = {QString("kopie")};
    t.d->filList_Click(0);
    t.d->cmdDatei_Click(0);
    QCOMPARE(Lesen(t.w + "/kopie.GVN"), QByteArray("Inhalt"));
    p.antworten = {Antwort::OK, Antwort::Ja, Antwort::Ja};
    t.klick(t.fil()->item(0)->text().startsWith("alt") ? t.fil()->item(0)->text()
                                                       : t.fil()->item(1)->text());
    t.d->cmdDatei_Click(1);
    QVERIFY(!std::filesystem::exists(fremd));
    QCOMPARE(Eintraege(t.fil()), QStringList{"kopie.GVN"});
    QVERIFY(std::filesystem::is_fifo(ordner + "/rohr.GVN"));
}

void FrmDateiTest::suche_fehlerUndUnlesbareOrdner() {
    QTemporaryDir tmp;
    const QString w = QDir(tmp.path()).canonicalPath();
    Baum(w);
    // A folder that goes while the search runs is passed over without a word.
    Suchlauf lauf;
    int ordner = 0;
    QStringList gefunden;
    lauf.weiter = [&] {
        // The fourth folder entered is b/c, after the root, d and b. It is removed just as the
        // search enters it: its name had already been collected, but reading it fails. The result
        // then lacks only b/c/y.GVN.
        if (++ordner == 4) std::filesystem::remove_all((w + "/b/c").toStdString());
        return true;
    };
    lauf.gefunden = [&](std::vector<std::string>& d) {
        for (const auto& x : d)
            gefunden << QDir(w).relativeFilePath(QString::fromStdString(x));
    };
    QCOMPARE(OrdnerDurchsuchen(w.toStdString(), Dateimuster("*.GVN"), lauf), Suchende::Fertig);
    QCOMPARE(gefunden, (QStringList{"d/z.gvn", "b/x.GVN", "a.GVN"}));
    QVERIFY(lauf.fehler.empty());
    // Only the folder the search starts in must be there.
    QCOMPARE(OrdnerDurchsuchen((w + "/fehlt").toStdString(), Dateimuster("*"), lauf),
             Suchende::Fehler);
    QCOMPARE(QString::fromStdString(lauf.fehler),
             "Diesen Ordner gibt es nicht :\r\n" + w + "/fehlt");

    // A path longer than the system takes: a German reason, the path
    // shortened in the middle.
    const std::string tief = (w + "/tief").toStdString();
    std::filesystem::create_directory(tief);
    int fd = ::open(tief.c_str(), O_RDONLY | O_DIRECTORY);
    const std::string glied(200, 'o');
    // Each level adds 201 characters, so 22 levels give 4422, more than the 4096 Linux accepts in
    // one path. A single name of 200 stays under the limit of 255. The levels are made relative to
    // an open folder because a call with the full path would be refused.
    for (int i = 0; i < 22 && fd >= 0; ++i) {
        ::mkdirat(fd, glied.c_str(), 0755);
        // The child must be opened before its parent is closed, as the parent's descriptor is the
        // only way to it. If a step fails, fd turns negative, the loop ends, and the check below
        // reports it.
        const int neu = ::openat(fd, glied.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = neu;
    }
    QVERIFY(fd >= 0);
    ::close(fd);
    Suchlauf lang;
    // The start folder exists and can be read, yet the search fails. Unlike a folder that has
    // vanished, a path that is too long is not passed over.
    QCOMPARE(OrdnerDurchsuchen(tief, Dateimuster("*"), lang), Suchende::Fehler);
    const QString text = QString::fromStdString(lang.fehler);
    QVERIFY2(text.startsWith("Der Pfad ist zu lang :\r\n" + w.left(10)), qPrintable(text));
    QVERIFY(text.contains(QChar(0x2026)));
    // The full path has thousands of characters; the limit makes sure that the message has really
    // been shortened and still fits a box.
    QVERIFY(text.size() < 100);
    std::filesystem::remove_all(tief);

    // Folders that may not be read are skipped, and the dialog says how many.
    Dialog t;
    Baum(t.w);
    for (const char* n : {"/b", "/d"})
        ::chmod((t.w + n).toLocal8Bit().constData(), 0);
    // Held in an optional so that the capabilities can come back at a chosen point, before the end
    // of the test. Only root needs it, because the permission bits already bind other users.
    std::optional<OhneRechte> ohne;
    if (::geteuid() == 0) ohne.emplace();
    t.neu();
    t.d->cmdDatei_Click(2);
    t.d->EingabenVerarbeiten = [] {};
    t.suchen("*.GVN");
    ohne.reset();
    // The folders get their rights back before any check can leave the test. Otherwise the
    // temporary folder could not be emptied by an ordinary user when it is cleaned up.
    for (const char* n : {"/b", "/d"})
        ::chmod((t.w + n).toLocal8Bit().constData(), 0755);
    QCOMPARE(t.relativ(Eintraege(t.gefunden())), QStringList{"a.GVN"});
    // The two are b and d. The folder b/c cannot be seen without reading b, so it is neither
    // searched nor counted.
    QCOMPARE(Texte(t.app.skript.nachrichten),
             QStringList{"2 Ordner konnten nicht gelesen werden."});
    QCOMPARE(QString::fromStdString(UngeleseneOrdnerText(1)),
             QString("1 Ordner konnte nicht gelesen werden."));
}

void FrmDateiTest::modalZeigen_mitEreignisschleife() {
    Dialog t;
    Schreiben(t.w + "/a.GVN");
    t.d->Einrichten("Öffnen", true, false, false, {"Gavrin (*.GVN)"}, "Gavrin (*.GVN)");
    bool gezeigt = false;
    QTimer::singleShot(0, t.d.get(), [&] {
        gezeigt = t.d->isVisible() && t.d->isModal();
        t.klick("a.GVN");
        t.c<QToolButton>("cmdLaden")->click();
    });
    // The program's platform waits in the dialog's own event loop.
    QtPlattform plattform;
    QCOMPARE(plattform.DialogZeigen(*t.d), int(QDialog::Rejected));
    QVERIFY(gezeigt);
    QVERIFY(!t.d->isVisible());
    QCOMPARE(t.d->wahl(), Dateiwahl((t.w + "/a.GVN").toStdString()));
    QCOMPARE(t.d->windowTitle(), QString("Öffnen"));
    QVERIFY(t.c("cmdLaden")->isEnabled());
    QVERIFY(!t.c("cmdSpeichern")->isEnabled());
    QVERIFY(!t.c("chkBackUp")->isEnabled());
}

// The list follows the type box: the type a set-up names, then the one chosen;
// letter case ignored.
void FrmDateiTest::dateimuster_folgtDemTyp() {
    Dialog t;
    for (const char* n : {"a.GVN", "b.INI", "c.TXT", "d.gvn", "e.png"})
        Schreiben(t.w + "/" + n);
    t.neu();
    t.d->Einrichten("Öffnen", true, false, false,
                    {"Gavrin (*.GVN)", "Gavrin (*.INI)", "Texte (*.TXT)"}, "Gavrin (*.GVN)");
    auto* cmb = t.c<QComboBox>("cmbAppend");
    QCOMPARE(cmb->count(), 3);
    QCOMPARE(cmb->currentText(), QString("Gavrin (*.GVN)"));
    QCOMPARE(Eintraege(t.fil()), (QStringList{"a.GVN", "d.gvn"}));
    t.d->cmbAppend_Click(1);
    QCOMPARE(t.fil()->muster(), QString("*.INI"));
    QCOMPARE(Eintraege(t.fil()), QStringList{"b.INI"});
    // A new set-up empties the box and shows its own type again.
    t.d->Einrichten("Speichern unter ...", false, true, true,
                    {"Gavrin-Auswertung (*.GVN)", "Alle Dateien (*.*)"}, "Gavrin (*.GVN)");
    QCOMPARE(cmb->count(), 2);
    QCOMPARE(t.fil()->muster(), QString("*.GVN"));
    t.d->cmbAppend_Click(1);
    QCOMPARE(t.fil()->count(), 5);
}

void FrmDateiTest::backUp_setztOption() {
    Dialog t;
    t.app.programmwerte.SicherungAn = 1;
    t.d->Einrichten("Speichern unter ...", false, true, true, {}, {});
    auto* chk = t.c<QCheckBox>("chkBackUp");
    QVERIFY(chk->isChecked());
    chk->click();
    QCOMPARE(t.app.programmwerte.SicherungAn, 0);
    // Exactly one update, from the click. The tick set by Einrichten must not count as a change by
    // the user.
    QCOMPARE(t.app.menueAktualisiert, 1);
    chk->click();
    QCOMPARE(t.app.programmwerte.SicherungAn, 1);
}

void FrmDateiTest::kopieren() {
    Dialog t;
    Schreiben(t.w + "/a.GVN", "Inhalt");
    t.klick("a.GVN");
    auto& p = t.app.skript;
    // Too long, a separator, "..", then a good name.
    // A hidden name would never be listed again.
    p.eingaben = {QString("neunZeich"), QString("../x"), QString(".."), QString(".kopie"),
                  QString("kopie")};
    t.d->cmdDatei_Click(0);
    QCOMPARE(p.eingabeaufrufe.size(), 5);
    QCOMPARE(p.eingabeaufrufe.front().titel, QString("Datei kopieren !"));
    QCOMPARE(p.eingabeaufrufe.front().aufforderung,
             QString("Wie soll die neue Datei\r\n( Auswertung, etc. )\r\nheißen ?"));
    // Five boxes for one copy: source name, its extension, source path, new name, target path. The
    // extension is taken from the source, so "kopie" becomes "kopie.GVN". The refused names leave
    // no box of their own.
    QCOMPARE(Texte(p.nachrichten),
             (QStringList{"a.GVN", ".GVN", t.w + "/a.GVN", "kopie", t.w + "/kopie.GVN"}));
    QCOMPARE(Lesen(t.w + "/kopie.GVN"), QByteArray("Inhalt"));
    QVERIFY(!QFile::exists(QFileInfo(t.w).absolutePath() + "/x.GVN"));
    QVERIFY(Eintraege(t.fil()).contains("kopie.GVN"));

    // Cancelling the input box ends it without a message.
    p.nachrichten.clear();
    p.eingaben = {std::nullopt};
    t.d->cmdDatei_Click(0);
    // The first three boxes come before the input, so they appear even when it is cancelled; the
    // two with the new name do not.
    QCOMPARE(p.nachrichten.size(), 3);
    QVERIFY(t.app.meldungen.isEmpty());
}

void FrmDateiTest::kopieren_ueberschreibtNurNachFrage() {
    Dialog t;
    Schreiben(t.w + "/a.GVN", "neu");
    Schreiben(t.w + "/b.GVN", "alt");
    t.klick("a.GVN");
    auto& p = t.app.skript;
    p.eingaben = {QString("b")};
    // The first five answers go to the boxes that every copy shows, and the sixth to the question
    // about overwriting.
    p.antworten = {Antwort::OK, Antwort::OK, Antwort::OK, Antwort::OK, Antwort::OK, Antwort::Nein};
    t.d->cmdDatei_Click(0);
    const auto& frage = p.nachrichten.back();
    QVERIFY(frage.text.contains(t.w + "/b.GVN"));
    QCOMPARE(frage.knoepfe, Knoepfe::JaNein);
    // The second button, No, is preselected, so pressing Enter by reflex does not overwrite the
    // file.
    QCOMPARE(frage.vorauswahl, Vorauswahl::Zweiter);
    QCOMPARE(Lesen(t.w + "/b.GVN"), QByteArray("alt"));
    QCOMPARE(t.app.meldungen.back().text, QString("Keine Datei kopiert !"));

    p.eingaben = {QString("b")};
    p.antworten = {Antwort::OK, Antwort::OK, Antwort::OK, Antwort::OK, Antwort::OK, Antwort::Ja};
    t.d->cmdDatei_Click(0);
    QCOMPARE(Lesen(t.w + "/b.GVN"), QByteArray("neu"));

    // A source that is not there: told, not silent.
    t.name("fehlt.GVN");
    p.eingaben = {QString("c")};
    t.d->cmdDatei_Click(0);
    QVERIFY(t.app.meldungen.back().text.contains("nicht kopieren"));
}

void FrmDateiTest::loeschen() {
    Dialog t;
    Schreiben(t.w + "/a.GVN");
    Schreiben(t.w + "/b.GVN");
    auto& p = t.app.skript;

    // A pattern in the name field: the name is shown, nothing asked.
    t.d->cmdDatei_Click(1);
    QCOMPARE(Texte(p.nachrichten), QStringList{"*.*"});

    // Clicked a, typed b: both questions name a with its folder, and a goes.
    t.klick("a.GVN");
    t.name("b.GVN");
    p.nachrichten.clear();
    p.antworten = {Antwort::OK, Antwort::Ja, Antwort::Ja};
    t.d->cmdDatei_Click(1);
    QCOMPARE(p.nachrichten.size(), 3);
    QCOMPARE(p.nachrichten[1].text, "Ich lösche die Datei \n\n" + t.w + "/a.GVN");
    QCOMPARE(p.nachrichten[2].text, "Soll ich die Datei \n" + t.w + "/a.GVN\n wirklich löschen ?");
    // Box 0 only shows the name. The two real questions share their title, stop symbol and
    // preselected No.
    for (int i : {1, 2}) {
        QCOMPARE(p.nachrichten[i].titel, QString("Datei löschen"));
        QCOMPARE(p.nachrichten[i].symbol, Symbol::Stop);
        QCOMPARE(p.nachrichten[i].vorauswahl, Vorauswahl::Zweiter);
    }
    QVERIFY(!QFile::exists(t.w + "/a.GVN"));
    QVERIFY(QFile::exists(t.w + "/b.GVN"));
    QCOMPARE(Eintraege(t.fil()), QStringList{"b.GVN"});

    // No at the first question.
    t.klick("b.GVN");
    p.antworten = {Antwort::OK, Antwort::Nein};
    t.d->cmdDatei_Click(1);
    QCOMPARE(t.app.meldungen.back().text, QString("Keine Datei gelöscht !"));
    QCOMPARE(t.app.meldungen.back().knopf, QString("Aha"));
    // No at the second: kept, without a message.
    const auto meldungen = t.app.meldungen.size();
    p.antworten = {Antwort::OK, Antwort::Ja, Antwort::Nein};
    t.d->cmdDatei_Click(1);
    QVERIFY(QFile::exists(t.w + "/b.GVN"));
    QCOMPARE(t.app.meldungen.size(), meldungen);
}

void FrmDateiTest::editieren() {
    Dialog t;
    Schreiben(t.w + "/mit Blank.TXT");
    auto& p = t.app.skript;
    t.name("");
    t.d->cmdDatei_Click(3);
    QCOMPARE(p.nachrichten.back().text, QString("Keine Datei selektiert!"));
    QCOMPARE(p.nachrichten.back().titel, QString("Hinweis"));
    QVERIFY(p.programme.isEmpty());

    // The file is one argument of the editor, blanks and all.
    t.klick("mit Blank.TXT");
    t.d->cmdDatei_Click(3);
    QCOMPARE(p.programme.size(), 1);
    QCOMPARE(p.programme.front().werkzeug, Werkzeug::Editor);
    QCOMPARE(p.programme.front().argumente, QStringList{t.w + "/mit Blank.TXT"});

    p.programmeStartbar = false;
    t.d->cmdDatei_Click(3);
    QVERIFY(t.app.meldungen.back().text.contains("Texteditor"));
}

void FrmDateiTest::ordnerAnlegen() {
    Dialog t;
    QDir(t.w).mkdir("da");
    auto& p = t.app.skript;
    // In order: too long, with a separator, hidden, already there, good. The first three are asked
    // again without a notice; only the existing name and the success give one, which makes two.
    p.eingaben = {QString("zulangeXY"), QString("a/b"), QString(".neu"), QString("da"),
                  QString("neu")};
    t.d->cmdOrdner_Click(0);
    QCOMPARE(p.eingabeaufrufe.size(), 5);
    QCOMPARE(p.eingabeaufrufe.front().titel, QString("Ordner anlegen !"));
    QCOMPARE(p.eingabeaufrufe.front().aufforderung,
             QString("Wie soll der neue Ordner\r\n( Verzeichnis )\r\nheißen ?"));
    QCOMPARE(t.app.meldungen.size(), 2);
    QCOMPARE(t.app.meldungen[0].text,
             QString("Ordner  'da'  ist schon vorhanden, bitte neuen Namen wählen !"));
    QCOMPARE(t.app.meldungen[0].knopf, QString("wird gemacht ..."));
    QCOMPARE(t.app.meldungen[1].text, "Neuer Ordner  'neu'  angelegt in " + t.w);
    QCOMPARE(t.app.meldungen[1].knopf, QString("Sehr gut"));
    QVERIFY(QFileInfo(t.w + "/neu").isDir());
    QVERIFY(!QFileInfo(t.w + "/a").exists());
    QVERIFY(!QFileInfo(t.w + "/.neu").exists());
    QVERIFY(!t.dir()->findItems(" neu", Qt::MatchEndsWith).isEmpty());
    // Creating a folder does not move into it.
    QCOMPARE(t.d->arbeitsordner(), t.w);

    // Cancel ends without a message.
    p.eingaben = {std::nullopt};
    t.d->cmdOrdner_Click(0);
    QCOMPARE(t.app.meldungen.size(), 2);
}

void FrmDateiTest::ordnerLoeschen() {
    Dialog t;
    QDir(t.w).mkdir("leer");
    Schreiben(t.w + "/voll/f.GVN");
    auto& p = t.app.skript;

    struct Fall {
        QList<Antwort> antworten;
        QString knopf;
    };
    // Deleting acts on the working folder, so setting it is enough; nothing has to be highlighted
    // in the list.
    t.d->setArbeitsordner(t.w + "/leer");
    // The first answer belongs to the box naming the folder. The cases then say No at the first
    // and at the second question; the notice is the same, but its button has a different caption.
    for (const Fall& f : {Fall{{Antwort::OK, Antwort::Nein}, "Danke"},
                          Fall{{Antwort::OK, Antwort::Ja, Antwort::Nein}, "In Ordnung"}}) {
        p.antworten.assign(f.antworten.begin(), f.antworten.end());
        t.d->cmdOrdner_Click(1);
        QCOMPARE(t.app.meldungen.back().text, QString("Keinen Ordner gelöscht !"));
        QCOMPARE(t.app.meldungen.back().knopf, f.knopf);
        QVERIFY(QFileInfo(t.w + "/leer").isDir());
    }
    p.nachrichten.clear();
    p.antworten = {Antwort::OK, Antwort::Ja, Antwort::Ja};
    t.d->cmdOrdner_Click(1);
    QCOMPARE(Texte(p.nachrichten),
             (QStringList{"Ordner : " + t.w + "/leer", "Ich lösche den Ordner \n\n" + t.w + "/leer",
                          "Soll ich den Ordner \n" + t.w + "/leer\n wirklich löschen ?"}));
    QVERIFY(!QFileInfo(t.w + "/leer").exists());
    QCOMPARE(t.app.meldungen.back().text, "Ich habe den Ordner\n' " + t.w + "/leer '\ngelöscht !");
    QCOMPARE(t.app.meldungen.back().knopf, QString("Na also"));
    QVERIFY(t.dir()->findItems(" leer", Qt::MatchEndsWith).isEmpty());

    // A folder with contents stays, with everything in it.
    t.d->setArbeitsordner(t.w + "/voll");
    // Both questions are answered with Yes, so it is the removal itself that has to refuse a
    // folder with contents.
    p.antworten = {Antwort::OK, Antwort::Ja, Antwort::Ja};
    t.d->cmdOrdner_Click(1);
    QVERIFY(QFile::exists(t.w + "/voll/f.GVN"));
    QVERIFY(t.app.meldungen.back().text.contains("nicht löschen"));
}

void FrmDateiTest::laufwerk_unlesbar() {
    Dialog t;
    auto* drv = t.c<QComboBox>("drvList");
    QVERIFY(drv->count() >= 1);
    const int vorher = drv->currentIndex();
    // A made-up drive whose path does not exist. Choosing it must show the message, put the box
    // back to the earlier drive and leave the folder list alone.
    drv->addItem("X:", t.w + "/gibtsnicht");
    t.d->drvList_Change(drv->count() - 1);
    QCOMPARE(t.app.skript.nachrichten.back().text, QString("Diskette ?!"));
    QCOMPARE(drv->currentIndex(), vorher);
    QCOMPARE(t.dir()->pfad(), t.w);
}

void FrmDateiTest::ordnerliste_ereignisse() {
    Dialog t;
    QDir(t.w).mkpath("unter/tief");
    t.neu();
    const auto unter = t.dir()->findItems(" unter", Qt::MatchEndsWith);
    QCOMPARE(unter.size(), 1);
    // A click makes it the current folder; the lists stay where they are.
    t.d->dirList_Click(t.dir()->row(unter.front()));
    QCOMPARE(t.d->arbeitsordner(), t.w + "/unter");
    QCOMPARE(t.dir()->pfad(), t.w);
    // Releasing the mouse moves the folder list, the file list and the label.
    t.d->dirList_MouseUp();
    QCOMPARE(t.dir()->pfad(), t.w + "/unter");
    QCOMPARE(t.fil()->pfad(), t.w + "/unter");
    QCOMPARE(t.c<QLabel>("lblDir")->text(), t.w + "/unter");
    // A folder name is shown as it is, never read as markup.
    QCOMPARE(t.c<QLabel>("lblDir")->textFormat(), Qt::PlainText);
    // Counts only "tief". The list also holds the folders above, from the root down, and they are
    // not included.
    QCOMPARE(t.dir()->anzahlUnterordner(), 1);
    // Losing the focus moves only the folder list.
    t.dir()->setCurrentItem(t.dir()->findItems(" tief", Qt::MatchEndsWith).front());
    t.d->dirList_LostFocus();
    QCOMPARE(t.dir()->pfad(), t.w + "/unter/tief");
    QCOMPARE(t.fil()->pfad(), t.w + "/unter");
    // Enter moves both.
    t.dir()->setCurrentRow(0);
    QTest::keyClick(t.dir(), Qt::Key_Return);
    QCOMPARE(t.fil()->pfad(), QString("/"));
}

void FrmDateiTest::groesse() {
    Dialog t;
    t.d->show();
    t.d->resize(t.d->width(), 100);
    QCOMPARE(t.d->height(), t.d->minimumHeight());
    const int breite = t.d->width();
    t.d->resize(breite + 200, t.d->minimumHeight() + 60);
    QCOMPARE(t.d->width(), breite);
    const int h = PixelInTwips(t.d->height()) + 465;
    QCOMPARE(t.c("filList")->height(), Twips(h - 2370));
    QCOMPARE(t.c("fraDateimuster")->y(), Twips(h - 1170));
    // The folder list gives one row to "Versteckte Ordner zeigen" below it.
    QCOMPARE(t.c("dirList")->height(), Twips(h - 2040 - 270));
    QCOMPARE(t.c("chkVersteckt")->geometry().bottom() + 1,
             t.c("dirList")->geometry().bottom() + 1 + Twips(270));
    QCOMPARE(t.c("lstFoundFiles")->height(), Twips(h - 2115));
    QCOMPARE(t.c("fraSuchmuster")->y(), Twips(h - 1620));
    QCOMPARE(t.c("picButtons")->height(), t.d->height());
}

void FrmDateiTest::hilfetexte() {
    Dialog t;
    // Pairs of object name and help text. The number after "cmdDatei_" and "cmdOrdner_" is the
    // index that their click handlers take. The two blanks in front belong to the text and are
    // compared as well.
    const char* namen[][2] = {
        {"chkBackUp", "  Speichern mit Back Up (sichert vor dem Speichern)"},
        {"lblBackUp", "  Speichern mit Back Up (sichert vor dem Speichern)"},
        {"cmdLaden", "  Datei laden ..."},
        {"cmdSpeichern", "  Datei speichern ..."},
        {"fraButtons", "  Laden ... / Speichern ..."},
        {"cmdDatei_0", "  Dateioperation  -->  Datei (Auswertung, etc.) kopieren"},
        {"cmdDatei_1", "  Dateioperation  -->  Datei (Auswertung, etc.) löschen"},
        {"cmdDatei_2", "  Dateioperation  -->  Datei (Auswertung, etc.) suchen"},
        {"cmdDatei_3", "  Dateioperation  -->  Datei (Auswertung, etc.) mit Notepad editieren"},
        {"fraDatei", "  Dateioperationen"},
        {"cmdOrdner_0", "  Neuen Ordner (Verzeichnis) anlegen"},
        {"cmdOrdner_1", "  Ordner (Verzeichnis) löschen"},
        {"fraOrdner", "  Ordneraktionen"},
        {"cmdAbbrechen", "  Dateiauswahlbox ausblenden"},
        {"cmdHilfe", "  Hilfe zur Dateiauswahlbox aufrufen"},
        {"cmdSuche", "  Datei (Auswertung etc.) suchen"},
        {"cmdAbbruch", "  Suche nach verlorenen Dateien abbrechen"},
    };
    for (const auto& n : namen) {
        const QByteArray name = n[0];
        // The texts contain umlauts in UTF-8, so they are decoded explicitly before the
        // comparison.
        QCOMPARE(HilfeVon(t.c(name.constData())), QString::fromUtf8(n[1]));
    }
    QCOMPARE(t.c<QGroupBox>("fraGefunden")->title(), QString("gefundene Dateien :  "));
}

QTEST_MAIN(FrmDateiTest)
#include "frmDatei_test.moc"

// What the leader does in a file dialog, and what the open and save commands
// then read or write: one table of cases, through the program's own dialog
// and through the system's (Qt's widget dialog here), on a real folder.
#include "model/jahresrechnung.h"
#include "persistence/spieldatei.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/files/ordnerlisten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// The folder: games that name themselves in their first group's name, a
// picture, a subfolder and a hidden folder.
const char* const Spiele[] = {"abend1.GVN", "abend2.GVN", "spiele/abend3.GVN",
                              ".versteckt/alt.GVN"};

// Built anew for each row, so no case sees another's files or settings. The order of the members
// counts: they are initialised from top to bottom, and b is given app, which must exist by then
// and is destroyed after b.
struct Umgebung {
    TestAnwendung app;
    QTemporaryDir tmp, konfiguration;
    QString w;
    Dateibefehle b{app};

    Umgebung() {
        // The temporary path may lead through a link. The cases compare paths as plain text with
        // u.w in front, so w has to be the resolved form.
        w = QDir(tmp.path()).canonicalPath();
        // "~" is this run's folder; Qt's dialog keeps its own settings elsewhere.
        qputenv("HOME", QFile::encodeName(w));
        qputenv("USERPROFILE", QFile::encodeName(QDir::toNativeSeparators(w))); // Windows' home
        // This folder lies outside w on purpose: inhalt() lists what is below w, and a settings
        // file written there would look like a file the command had left behind.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfiguration.path()));
        // Both folders come before the loop, as two of the names in Spiele lie in them.
        QDir(w).mkpath("spiele");
        QDir(w).mkpath(".versteckt");
        // Group 1 is named after the file's path below w. Once "spiele/abend3.GVN" is loaded,
        // Gruppenname(1) must read "spiele/abend3.GVN", which tells faelle() exactly which file
        // was read.
        for (const char* name : Spiele) {
            Spiel s = NeuesStandardspiel();
            s.Gruppenname(1) = name;
            AllesBerechnen(s);
            SpielDateiSchreiben(s, (w + "/" + name).toStdString());
        }
        // The one file here that does not end in .GVN, so its presence in a list shows whether the
        // type filter is in force.
        Schreiben(w + "/bild.png", "\x89PNG");
        b.Klangdatei.clear();
        b.Startordner = w;
    }
    // Every file below the folder with its bytes.
    QMap<QString, QByteArray> inhalt() const {
        // A map sorts by its keys, so two snapshots compare equal whatever order the iterator
        // delivers the files in. QDir::Hidden is needed to get into ".versteckt" too. The keys
        // have the form of Fall::ergebnis, such as "spiele/neu.GVN".
        QMap<QString, QByteArray> m;
        QDirIterator it(w, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            m[QDir(w).relativeFilePath(p)] = Lesen(p);
        }
        return m;
    }
};

QLineEdit* Feld(frmDatei& d) {
    return d.findChild<QLineEdit*>("txtDateiname");
}
Dateiliste* Liste(frmDatei& d) {
    return d.findChild<Dateiliste*>("filList");
}
Ordnerliste* Ordner(frmDatei& d) {
    return d.findChild<Ordnerliste*>("dirList");
}
// Typing replaces the proposal the dialog selected.
void Tippen(frmDatei& d, const QString& text) {
    // The keys go in at the cursor and replace only what is selected. A case that types twice thus
    // also checks that the dialog made the field ready again: after "spiele" and Enter, the next
    // name must not turn into "spieleabend3.GVN".
    QTest::keyClicks(Feld(d), text);
}
// The key goes straight to w, so the caller decides whether the name field, the file list or the
// folder list handles it.
void Enter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
}
QStringList Dateien(frmDatei& d) {
    QStringList l;
    for (int i = 0; i < Liste(d)->count(); ++i)
        l << Liste(d)->item(i)->text();
    return l;
}
// Compares the end of the entry because the folder list sets blanks in front of the names. Gives
// null when nothing fits, which a case may expect, as for a hidden folder that is not listed.
QListWidgetItem* Eintrag(QListWidget* l, const QString& text) {
    const auto t = l->findItems(text, Qt::MatchEndsWith);
    return t.isEmpty() ? nullptr : t.front();
}
// A QVERIFY that fails here leaves just this helper; the row is marked as failed, but the calling
// step runs on.
void Doppelklick(QListWidget* l, const QString& text) {
    QListWidgetItem* i = Eintrag(l, text);
    QVERIFY(i);
    // visualItemRect counts in the viewport's coordinates, so the mouse events must go to the
    // viewport and not to the list itself.
    const QPoint p = l->visualItemRect(i).center();
    // Qt's item views report a double click only on the entry that was pressed before, so a plain
    // click goes first.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
}

// Works with Qt's widget dialog, whose name field has the object name "fileNameEdit"; a native
// dialog has no such child.
void SystemName(QFileDialog& d, const QString& text) {
    d.findChild<QLineEdit*>("fileNameEdit")->setText(text);
    // QFileDialog::accept is protected, QDialog's is public. The call is virtual, so the file
    // dialog's version still runs: with a folder's name it moves there and stays open, with a
    // file's name it finishes.
    static_cast<QDialog&>(d).accept(); // its own accept, as the button gives
}

// One row of the table, filled in the order of its members; trailing ones may be left out.
// speichern picks SpeichernUnter() over DateiOeffnen().
struct Fall {
    const char* name;
    bool speichern;
    // The file read or written, below the folder; empty: none.
    QString ergebnis;
    std::function<void(frmDatei&, Umgebung&)> eigen;
    // Left out, it is an empty function, and faelle_data() then makes no row for the system's
    // dialog.
    std::function<void(QFileDialog&, Umgebung&)> system = {};
    QList<Antwort> antworten = {}; // the boxes after the dialog
    // Stands for the setting expected after the command. For the system's dialog it is also set
    // beforehand, as no check box is clicked there.
    bool versteckte = false;       // "Versteckte Ordner zeigen" is on (kept as a setting)
    // The system's dialog hands back any name: the command refuses a
    // pattern with the file-error dialog, answered so.
    QList<Antwort> systemAntworten = {};
};

// Built at the first call and kept, so the row numbers from faelle_data() still fit when faelle()
// looks them up.
const std::vector<Fall>& Faelle() {
    static const std::vector<Fall> f = {
        // Opening.
        {"open_typed_name", false, "abend1.GVN",
         [](frmDatei& d, Umgebung&) {
             QVERIFY(Feld(d)->hasSelectedText());
             QCOMPARE(Feld(d)->selectedText(), QString("*.*"));
             Tippen(d, "abend1.GVN");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "abend1.GVN"); }},
        {"open_typed_folder", false, "spiele/abend3.GVN",
         [](frmDatei& d, Umgebung& u) {
             Tippen(d, "spiele");
             Enter(Feld(d));
             QVERIFY(d.isVisible());
             // The name of a folder is no choice: the dialog stays open and its list moves there,
             // so the next name counts from "spiele".
             QCOMPARE(Liste(d)->pfad(), u.w + "/spiele");
             Tippen(d, "abend3.GVN");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung& u) {
             SystemName(d, "spiele");
             QVERIFY(d.isVisible());
             QCOMPARE(d.directory().absolutePath(), u.w + "/spiele");
             SystemName(d, "abend3.GVN");
         }},
        {"open_typed_home", false, "spiele/abend3.GVN",
         [](frmDatei& d, Umgebung&) {
             Tippen(d, "~/spiele/abend3.GVN");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "~/spiele/abend3.GVN"); }},
        // A click on one entry, then the arrow key to the next: what is seen chosen.
        {"open_arrow_key", false, "abend2.GVN",
         [](frmDatei& d, Umgebung&) {
             QCOMPARE(Dateien(d), (QStringList{"abend1.GVN", "abend2.GVN"}));
             // Down must start from row 0 to reach "abend2.GVN" in row 1, so the click has to
             // leave its row as the current one.
             d.filList_Click(0);
             QTest::keyClick(Liste(d), Qt::Key_Down);
             QCOMPARE(Feld(d)->text(), QString("abend2.GVN"));
             Enter(Liste(d));
         }},
        {"open_double_click", false, "abend2.GVN",
         [](frmDatei& d, Umgebung&) { Doppelklick(Liste(d), "abend2.GVN"); }},
        {"open_enter_on_proposal", false, "", [](frmDatei& d, Umgebung&) { Enter(Feld(d)); }},
        {"open_pattern_all", false, "",
         [](frmDatei& d, Umgebung&) {
             Tippen(d, "*.*");
             Enter(Feld(d));
             QVERIFY(d.isVisible());
             // A typed pattern overrides the type filter, so the picture appears. Files in
             // subfolders are not part of the list.
             QCOMPARE(Dateien(d), (QStringList{"abend1.GVN", "abend2.GVN", "bild.png"}));
             QTest::keyClick(&d, Qt::Key_Escape);
         }},
        {"open_pattern_question_mark", false, "",
         [](frmDatei& d, Umgebung&) {
             Tippen(d, "?");
             Enter(Feld(d));
             QVERIFY(d.isVisible());
             // "?" stands for exactly one character and no file here has so short a name: the list
             // is empty, and the dialog still stays open.
             QVERIFY(Dateien(d).isEmpty());
             QTest::keyClick(&d, Qt::Key_Escape);
         }},
        {"open_hidden_folder_not_listed", false, "",
         [](frmDatei& d, Umgebung&) {
             QVERIFY(!Eintrag(Ordner(d), ".versteckt"));
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         [](QFileDialog& d, Umgebung&) {
             QVERIFY(!(d.filter() & QDir::Hidden));
             QTest::keyClick(&d, Qt::Key_Escape);
         }},
        {"open_hidden_folder_listed",
         false,
         ".versteckt/alt.GVN",
         [](frmDatei& d, Umgebung&) {
             d.findChild<QCheckBox*>("chkVersteckt")->click();
             QListWidgetItem* v = Eintrag(Ordner(d), ".versteckt");
             QVERIFY(v);
             // This only highlights the folder; the Enter that follows moves the lists into it.
             Ordner(d)->setCurrentItem(v);
             Enter(Ordner(d));
             Doppelklick(Liste(d), "alt.GVN");
         },
         [](QFileDialog& d, Umgebung&) {
             QVERIFY(d.filter() & QDir::Hidden);
             SystemName(d, ".versteckt/alt.GVN");
         },
         {},
         true},
        {"open_filter_off", false, "",
         [](frmDatei& d, Umgebung&) {
             QVERIFY(!Dateien(d).contains("bild.png"));
             auto* typ = d.findChild<QComboBox*>("cmbAppend");
             const int alle = typ->findText("Alle Dateien (*.*)");
             QVERIFY(alle >= 0);
             // Calls the handler directly with the index. findText gives -1 for a missing text,
             // hence the check before.
             d.cmbAppend_Click(alle);
             QVERIFY(Dateien(d).contains("bild.png"));
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         [](QFileDialog& d, Umgebung&) {
             QCOMPARE(d.selectedNameFilter(), QString("Gavrin (*.GVN)"));
             QVERIFY(d.nameFilters().contains("Alle Dateien (*)"));
             QTest::keyClick(&d, Qt::Key_Escape);
         }},
        {"open_escape", false, "",
         [](frmDatei& d, Umgebung&) { QTest::keyClick(&d, Qt::Key_Escape); },
         [](QFileDialog& d, Umgebung&) { QTest::keyClick(&d, Qt::Key_Escape); }},

        // Saving a game that never had a file.
        {"save_typed_name", true, "neu.GVN",
         [](frmDatei& d, Umgebung&) {
             QCOMPARE(Feld(d)->selectedText(), QString("*.*"));
             Tippen(d, "neu");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "neu"); }},
        {"save_typed_folder", true, "spiele/neu.GVN",
         [](frmDatei& d, Umgebung&) {
             Tippen(d, "spiele");
             Enter(Feld(d));
             QVERIFY(d.isVisible());
             Tippen(d, "neu");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung&) {
             SystemName(d, "spiele");
             SystemName(d, "neu");
         }},
        {"save_typed_home", true, "spiele/neu.GVN",
         [](frmDatei& d, Umgebung&) {
             Tippen(d, "~/spiele");
             Enter(Feld(d));
             Tippen(d, "neu");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "~/spiele/neu"); }},
        // The proposal "*.*" is no name: refused, never the game's name.
        {"save_proposal_pattern",
         true,
         "",
         [](frmDatei& d, Umgebung& u) {
             Enter(Feld(d));
             QVERIFY(d.isVisible());
             QCOMPARE(u.app.skript.nachrichten.back().text,
                      QString("Dieser Dateiname\r\nist nicht zulässig !"));
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "*.*"); },
         {},
         false,
         {Antwort::Abbrechen}},
        {"save_pattern_question_mark",
         true,
         "",
         [](frmDatei& d, Umgebung&) {
             Tippen(d, "abend?.GVN");
             Enter(Feld(d));
             QVERIFY(d.isVisible());
             // "?" takes the place of one character, so "abend1.GVN" and "abend2.GVN" both fit.
             // While saving, too, a pattern narrows the list instead of naming a file.
             QCOMPARE(Dateien(d), (QStringList{"abend1.GVN", "abend2.GVN"}));
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "abend?"); },
         {},
         false,
         {Antwort::Abbrechen}},
        // Over a game that is there: "Nein" writes nothing.
        {"save_arrow_key_existing_no",
         true,
         "",
         [](frmDatei& d, Umgebung&) {
             // Whichever entry the key lands on, the file exists, so the question about
             // overwriting must come.
             Liste(d)->setFocus();
             QTest::keyClick(Liste(d), Qt::Key_Down);
             Enter(Liste(d));
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "abend1.GVN"); },
         {Antwort::Nein}},
        {"save_double_click_existing_yes",
         true,
         "abend2.GVN",
         [](frmDatei& d, Umgebung&) { Doppelklick(Liste(d), "abend2.GVN"); },
         [](QFileDialog& d, Umgebung&) { SystemName(d, "abend2"); },
         {Antwort::Ja}},
        {"save_hidden_folder",
         true,
         ".versteckt/neu.GVN",
         [](frmDatei& d, Umgebung&) {
             d.findChild<QCheckBox*>("chkVersteckt")->click();
             Ordner(d)->setCurrentItem(Eintrag(Ordner(d), ".versteckt"));
             Enter(Ordner(d));
             Tippen(d, "neu");
             Enter(Feld(d));
         },
         [](QFileDialog& d, Umgebung&) { SystemName(d, ".versteckt/neu"); },
         {},
         true},
        {"save_escape", true, "",
         [](frmDatei& d, Umgebung&) { QTest::keyClick(Feld(d), Qt::Key_Escape); },
         [](QFileDialog& d, Umgebung&) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    return f;
}

} // namespace

class DateiwahlTest : public QObject {
    Q_OBJECT
  private slots:
    void faelle_data();
    void faelle();
};

// Hands on the index instead of the case itself, as a column's type must be known to Qt's
// meta-type system. "open_typed_name" gives two rows with nr 0, one for each dialog;
// "open_arrow_key" gives one.
void DateiwahlTest::faelle_data() {
    QTest::addColumn<int>("nr");
    QTest::addColumn<bool>("system");
    for (std::size_t i = 0; i < Faelle().size(); ++i) {
        QTest::newRow(Faelle()[i].name) << int(i) << false;
        // The joined name may be a temporary, since newRow keeps its own copy.
        if (Faelle()[i].system)
            QTest::newRow((std::string(Faelle()[i].name) + "_system").c_str()) << int(i) << true;
    }
}

void DateiwahlTest::faelle() {
    QFETCH(int, nr);
    QFETCH(bool, system);
    const Fall& f = Faelle()[static_cast<std::size_t>(nr)];
#ifdef Q_OS_WIN
    // "~" names the home folder where it is the system's way of naming it.
    if (QByteArray(f.name).contains("_home")) QSKIP("\"~\" is no home folder on Windows");
#endif
    Umgebung u;
    u.b.setSystemdialog(system);
    // The program's own dialog has the check box clicked in the case.
    u.b.setVersteckteOrdner(system && f.versteckte);
    for (Antwort a : f.antworten)
        u.app.skript.antworten.push_back(a);
    if (system)
        for (Antwort a : f.systemAntworten)
            u.app.skript.antworten.push_back(a);
    // The case's step at the first showing; a showing after it is cancelled.
    int gezeigt = 0;
    u.app.skript.jederDialog = [&](QDialog& d) {
        if (gezeigt++ > 0) return;
        if (system)
            Dialogschritt<QFileDialog>([&](QFileDialog& q) { f.system(q, u); })(d);
        else
            Dialogschritt<frmDatei>([&](frmDatei& q) { f.eigen(q, u); })(d);
    };
    const QMap<QString, QByteArray> vorher = u.inhalt();
    const Spiel spielVorher = u.app.spiel();
    if (f.speichern) {
        // Set to 1 first, so that the 0 checked after a save shows that saving cleared it.
        u.app.programmwerte.Geaendert = 1;
        u.b.SpeichernUnter();
    } else {
        u.b.DateiOeffnen();
    }
    // Not exactly one, because the dialog may be shown again after a refusal. Zero would mean that
    // the step never ran, and cases that expect no file would pass without testing anything.
    QVERIFY(gezeigt >= 1);
    QCOMPARE(u.b.versteckteOrdner(), f.versteckte);
    // An answer left over means that a box the case counts on did not appear.
    QVERIFY2(u.app.skript.antworten.empty(), "every question expected was asked");
    const std::string datei =
        f.ergebnis.isEmpty() ? std::string() : (u.w + "/" + f.ergebnis).toStdString();
    QCOMPARE(QString::fromStdString(u.app.programmwerte.Dateiname), QString::fromStdString(datei));
    QMap<QString, QByteArray> nachher = u.inhalt();
    if (f.speichern && !f.ergebnis.isEmpty()) {
        QVERIFY(nachher.value(f.ergebnis).startsWith("Gavrin\r\n"));
        // For a new file the old value is empty; for "abend2.GVN" it is the bytes from the set-up,
        // so equal bytes would mean that nothing was overwritten.
        QVERIFY(nachher.value(f.ergebnis) != vorher.value(f.ergebnis));
        QCOMPARE(u.app.programmwerte.Geaendert, 0);
        // The saved file is taken out of both snapshots and the rest must match to the byte. This
        // also catches a stray second file. For a new name, removing it from the old snapshot does
        // nothing.
        nachher.remove(f.ergebnis);
        QMap<QString, QByteArray> rest = vorher;
        rest.remove(f.ergebnis);
        QCOMPARE(nachher, rest);
    } else {
        // Nothing declined is ever written.
        QCOMPARE(nachher, vorher);
    }
    // Opening either brings in the game named after its file or, when cancelled, leaves the game
    // in memory as it was.
    if (!f.speichern && !f.ergebnis.isEmpty())
        QCOMPARE(QString::fromStdString(u.app.spiel().Gruppenname(1)), f.ergebnis);
    else if (!f.speichern)
        QVERIFY(u.app.spiel() == spielVorher);
}

// Creates the QApplication the dialogs need and runs faelle() once for each row. The .moc file is
// included because the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(DateiwahlTest)
#include "dateiwahl_test.moc"

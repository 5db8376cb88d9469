// The game-file commands through the file dialog, scripted, on real
// temporary folders: open, save, save-as, the recent list, backups and failures.
#include "model/jahresrechnung.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/files/ordnerlisten.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <deque>
#include <functional>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

// What the user does in the file dialog, one entry per showing.
using Schritt = std::function<void(frmDatei&)>;

// One test's whole world: application, temporary folder, commands and scripted dialog steps. Each
// test builds its own, so no game, recent list or answer carries over to the next. The dialog
// handler holds a pointer to this object, which therefore has to stay where it was built.
struct Befehle {
    TestAnwendung app;
    QTemporaryDir tmp;
    // Symbolic links are resolved once here, because the tests compare whole path strings with
    // what the commands store.
    QString w;
    // Declared after app on purpose: members are initialised in order of declaration, and this one
    // takes app by reference.
    Dateibefehle b{app};
    std::deque<Schritt> schritte;
    // Counts showings of the dialog. Tests read it to prove that a command went past the dialog or
    // came back to it.
    int gezeigt = 0;

    Befehle() {
        w = QDir(tmp.path()).canonicalPath();
        b.Klangdatei = "klang.wav";
        // Runs at each showing of the file dialog and takes one step from the front of the queue,
        // so the steps are queued in the order in which the dialogs will appear.
        app.skript.jederDialog = Dialogschritt<frmDatei>([this](frmDatei& d) {
            ++gezeigt;
            // A failed QVERIFY or QFAIL would only return from this lambda and leave the dialog
            // with nobody to act on it. qFatal ends the run instead.
            if (schritte.empty()) qFatal("the dialog was shown once more than the test expected");
            // The step leaves the queue before it runs, so a further showing during the step would
            // get the next entry and not the same one again.
            auto s = std::move(schritte.front());
            schritte.pop_front();
            s(d);
        });
    }
    Programmwerte& werte() { return app.programmwerte; }
    Spiel& spiel() { return app.spielstand; }
    // Gives the std::string form in which Dateiname and Dateiliste hold paths. The name may
    // contain a folder, as in "fehlt/x.GVN".
    std::string pfad(const QString& name) { return (w + "/" + name).toStdString(); }

    // The dialog steps a user takes.
    Schritt laden(const QString& name) {
        // The name is captured by value, because the step runs later, when the dialog is shown,
        // and the caller's string may be gone by then.
        return [this, name](frmDatei& d) {
            d.OrdnerZeigen(QFileInfo(w + "/" + name).absolutePath());
            auto* fil = d.findChild<Dateiliste*>("filList");
            // The entry must equal the whole file name; a name that merely contains it does not
            // count.
            const auto t = fil->findItems(QFileInfo(name).fileName(), Qt::MatchExactly);
            // Guards front() below, which is undefined on an empty list. On failure it leaves only
            // this step; the test function itself goes on.
            QVERIFY(!t.isEmpty());
            d.filList_Click(fil->row(t.front()));
            d.cmdLaden_Click();
        };
    }
    Schritt speichern(const QString& name, const QString& ordner = {}) {
        // An empty folder argument stands for the test's temporary folder.
        return [this, name, ordner](frmDatei& d) {
            d.OrdnerZeigen(ordner.isEmpty() ? w : ordner);
            d.findChild<QLineEdit*>("txtDateiname")->setText(name);
            d.cmdSpeichern_Click();
        };
    }
    static Schritt abbrechen() {
        return [](frmDatei& d) { d.cmdAbbrechen_Click(); };
    }

    // The step has to be queued first: the command shows the dialog and sees it through within the
    // call, so results can be checked as soon as this returns.
    void speichereUnter(const QString& name) {
        schritte.push_back(speichern(name));
        b.SpeichernUnter();
    }
    // With Geaendert at 1 the open command asks about saving before it shows the dialog. A caller
    // therefore clears the flag or scripts an answer.
    void oeffne(const QString& name) {
        schritte.push_back(laden(name));
        b.DateiOeffnen();
    }
};

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which QtTest then runs
// once per row. There is no init or cleanup slot, since each test sets up its own Befehle.
class DateibefehleTest : public QObject {
    Q_OBJECT
  private slots:
    void speichernUnter_endung_data();
    void speichernUnter_endung();
    void speichernUnter_abbrechen();
    void speichernUnter_ueberschreiben();
    void sicherungskopie();
    void speichern_fehlerBehaeltGeaendert();
    void speichern_unzulaessigerName();
    void dateifehler_data();
    void dateifehler();
    void speicherfehler_data();
    void speicherfehler();
    void oeffnen_rundreise();
    void oeffnen_abbrechen();
    void oeffnen_vonDerBefehlszeile();
    void oeffnen_vonDerBefehlszeileOhneUtf8();
    void oeffnen_keinSpiel();
    void oeffnen_abgeschnitten();
    void oeffnen_unvollstaendig();
    void oeffnen_fehlendeDatei();
    void dateiliste();
    void aenderungenSichern();
    void beenden();
    void export_schlaegtSpielnamenVor_data();
    void export_schlaegtSpielnamenVor();
};

// The extension counts as present in upper, lower or mixed case, and the typed letters are kept.
// Another extension is not replaced but extended: "spiel.txt" becomes "spiel.txt.GVN", not
// "spiel.GVN".
void DateibefehleTest::speichernUnter_endung_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("datei");
    QTest::newRow("without_extension") << "spiel"
                                       << "spiel.GVN";
    QTest::newRow("small_letters_kept") << "spiel.gvn"
                                        << "spiel.gvn";
    QTest::newRow("mixed_case_kept") << "Spiel.GvN"
                                     << "Spiel.GvN";
    QTest::newRow("other_extension_gets_gvn") << "spiel.txt"
                                              << "spiel.txt.GVN";
}

void DateibefehleTest::speichernUnter_endung() {
    QFETCH(QString, eingabe);
    QFETCH(QString, datei);
    Befehle t;
    t.werte().Geaendert = 1;
    t.speichereUnter(eingabe);
    QCOMPARE(t.werte().Dateiname, t.pfad(datei));
    // The first line and the line ends are part of the format: oeffnen_keinSpiel shows a file
    // refused for a small "g" in this word.
    QVERIFY(Lesen(t.w + "/" + datei).startsWith("Gavrin\r\n[VOREINSTELLUNGEN]\r\n"));
    QCOMPARE(t.app.meldungen.back().text, "Datei gespeichert unter " + datei);
    QCOMPARE(t.app.meldungen.back().zahl, 998);
    QCOMPARE(t.app.meldungen.back().knopf, QString("Schön"));
    QCOMPARE(t.werte().Geaendert, 0);
    // Comparing the whole list proves that the sound was played exactly once.
    QCOMPARE(t.app.skript.klaenge, QStringList{"klang.wav"});
    QCOMPARE(t.b.dialog().windowTitle(), QString("Speichern unter ..."));
}

void DateibefehleTest::speichernUnter_abbrechen() {
    Befehle t;
    t.werte().Geaendert = 1;
    // A name is set beforehand so that its loss would show: a cancelled save-as must leave the
    // name, the changed flag and the folder as they were.
    t.werte().Dateiname = t.pfad("bisher.GVN");
    t.schritte.push_back(Befehle::abbrechen());
    t.b.SpeichernUnter();
    QCOMPARE(t.werte().Dateiname, t.pfad("bisher.GVN"));
    QVERIFY(t.app.meldungen.isEmpty());
    QCOMPARE(t.werte().Geaendert, 1);
    QVERIFY(QDir(t.w).isEmpty());
    // The next save-as works as usual.
    t.speichereUnter("danach");
    QVERIFY(QFile::exists(t.w + "/danach.GVN"));
    // An empty name is not saved either: told, nothing written.
    t.speichereUnter("");
    // The wording differs from the message after a refused overwrite ("Speichern unter...
    // abgebrochen"), so the two ways out can be told apart.
    QCOMPARE(t.app.meldungen.back().text, QString("Speichern unter abgebrochen"));
    QCOMPARE(t.app.meldungen.back().zahl, 234);
}

void DateibefehleTest::speichernUnter_ueberschreiben() {
    Befehle t;
    Schreiben(t.w + "/alt.GVN", "alter Inhalt");
    t.werte().Geaendert = 1;
    // Answers the overwrite question, which comes up while the dialog step is still pressing the
    // save button.
    t.app.skript.antworten = {Antwort::Nein};
    t.speichereUnter("alt");
    // A reference into the message list, used only until the second save below adds another
    // message.
    const auto& frage = t.app.skript.nachrichten.back();
    QCOMPARE(frage.titel, QString("Speichern unter ..."));
    QCOMPARE(frage.text,
             "Die Auswertung\r\n" + t.w +
                 "/alt.GVN\r\nist bereits vorhanden !\r\n\n\rSoll ich diese Datei überschreiben ?");
    QCOMPARE(frage.knoepfe, Knoepfe::JaNein);
    QCOMPARE(frage.symbol, Symbol::Stop);
    QCOMPARE(frage.vorauswahl, Vorauswahl::Zweiter); // Enter never overwrites
    QCOMPARE(Lesen(t.w + "/alt.GVN"), QByteArray("alter Inhalt"));
    QCOMPARE(t.app.meldungen.back().text, QString("Speichern unter... abgebrochen"));
    QCOMPARE(t.app.meldungen.back().knopf, QString("Wird später erledigt"));
    QCOMPARE(t.werte().Geaendert, 1);

    // The first answer is used up, so the second round gets its own. The same typed name now
    // replaces the file and clears the changed flag.
    t.app.skript.antworten = {Antwort::Ja};
    t.speichereUnter("alt");
    QVERIFY(Lesen(t.w + "/alt.GVN").startsWith("Gavrin"));
    QCOMPARE(t.werte().Geaendert, 0);
}

void DateibefehleTest::sicherungskopie() {
    Befehle t;
    t.werte().SicherungAn = 1;
    // A new file: no backup possible, saved all the same.
    t.speichereUnter("spiel");
    // The whole list is compared, which also fixes the order: the backup is tried before the game
    // is written, and its failure does not stop the save.
    QCOMPARE(Meldungstexte(t.app.meldungen),
             (QStringList{"Ich konnte kein BackUp anlegen von : " + t.w + "/spiel.GVN",
                          "Datei gespeichert unter spiel.GVN"}));
    // The exact bytes of the first save, to be found again in the backup after the second one.
    const QByteArray erster = Lesen(t.w + "/spiel.GVN");

    // Saving again keeps the old content under .BAK.
    t.spiel().Gruppenname(1) = "Neue Gruppe";
    t.app.meldungen.clear();
    // Needs no dialog step, because the save-as above has set Dateiname. If the dialog came up all
    // the same, the empty queue would end the run.
    t.b.DateiSpeichern();
    QCOMPARE(Lesen(t.w + "/spiel.BAK"), erster);
    QCOMPARE(t.app.meldungen.front().text, QString("BackUp angelegt : spiel.BAK"));
    QCOMPARE(t.app.meldungen.front().knopf, QString("Na denn ..."));
    QVERIFY(Lesen(t.w + "/spiel.GVN").contains("Neue Gruppe"));

    // Off: no copy, no message about one.
    QFile::remove(t.w + "/spiel.BAK");
    t.werte().SicherungAn = 0;
    t.app.meldungen.clear();
    t.b.DateiSpeichern();
    // The earlier copy was deleted just before, so a file found here could only come from this
    // save.
    QVERIFY(!QFile::exists(t.w + "/spiel.BAK"));
    QCOMPARE(Meldungstexte(t.app.meldungen), QStringList{"Datei gespeichert unter spiel.GVN"});
}

void DateibefehleTest::speichern_fehlerBehaeltGeaendert() {
    Befehle t;
    t.werte().Geaendert = 1;
    // The folder the dialog shows goes before the save.
    QVERIFY(QDir(t.w).mkdir("fehlt"));
    // The folder must exist when the dialog shows it and be gone when the save button is pressed.
    // That way the write fails and not the choice of folder. Capturing t by reference is fine, as
    // the step runs before this function ends.
    t.schritte.push_back([&t](frmDatei& d) {
        d.OrdnerZeigen(t.w + "/fehlt");
        QVERIFY(QDir(t.w).rmdir("fehlt"));
        d.findChild<QLineEdit*>("txtDateiname")->setText("spiel");
        d.cmdSpeichern_Click();
    });
    t.b.SpeichernUnter();
    auto& n = t.app.skript.nachrichten;
    QCOMPARE(n.back().titel, QString("***  Dateifehler  ***"));
    QCOMPARE(n.back().text, QString("Diesen Pfad kenne ich nicht !"));
    QCOMPARE(n.back().symbol, Symbol::Ausrufezeichen);
    QCOMPARE(t.werte().Geaendert, 1);
    // The messages are joined into one text, so a report of success is found wherever it stands in
    // the list.
    QVERIFY(!Meldungstexte(t.app.meldungen).join("").contains("gespeichert unter"));

    // The same through the save command, which reuses the name.
    n.clear();
    t.b.DateiSpeichern();
    // One box and no more: the command reports the failure once and does not try again by itself.
    // The changed flag stays at 1, so the user is still asked before the game is lost.
    QCOMPARE(n.size(), 1);
    QCOMPARE(n.back().titel, QString("***  Dateifehler  ***"));
    QCOMPARE(t.werte().Geaendert, 1);
    // A null pointer means that the wait cursor, if one was set, was taken back on the failing
    // road too.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void DateibefehleTest::speichern_unzulaessigerName() {
    Befehle t;
    t.werte().Geaendert = 1;
    // The same text stands in the name field when an export starts without a game file (row
    // "no_file" below). It must be refused as a name, with nothing written.
    t.speichereUnter("*.*");
    QCOMPARE(t.app.skript.nachrichten.back().text,
             QString("Dieser Dateiname\r\nist nicht zulässig !"));
    QCOMPARE(t.werte().Geaendert, 1);
    QVERIFY(QDir(t.w).isEmpty());
}

// The expected result is 0 when the user chooses to retry and 2 when the box is left with Cancel
// or OK. It is 3 for a code the function has no text for; there -1 in the button column means that
// no box may appear.
void DateibefehleTest::dateifehler_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("antwortKnopf");
    QTest::addColumn<int>("knoepfe");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("text");
    const int retry = static_cast<int>(Antwort::Wiederholen),
              cancel = static_cast<int>(Antwort::Abbrechen), ok = static_cast<int>(Antwort::OK);
    const int wa = static_cast<int>(Knoepfe::WiederholenAbbrechen),
              nurOk = static_cast<int>(Knoepfe::OK);
    QTest::newRow("68_retry") << 68 << retry << wa << 0
                              << "Dieses Gerät scheint nicht verfügbar zu sein !";
    QTest::newRow("68_cancel") << 68 << cancel << wa << 2
                               << "Dieses Gerät scheint nicht verfügbar zu sein !";
    QTest::newRow("71_ok") << 71 << ok << nurOk << 2 << "Der Datenträger ist nicht bereit !";
    QTest::newRow("61_ok") << 61 << ok << nurOk << 2 << "Diskette oder\r\nFestplatte voll !";
    QTest::newRow("53_unknown") << 53 << ok << -1 << 3 << "";
}

void DateibefehleTest::dateifehler() {
    QFETCH(int, code);
    QFETCH(int, antwortKnopf);
    QFETCH(int, knoepfe);
    QFETCH(int, ergebnis);
    QFETCH(QString, text);
    Befehle t;
    // For code 53 this answer stays unused, since no box asks for it.
    t.app.skript.antworten = {static_cast<Antwort>(antwortKnopf)};
    QCOMPARE(t.b.Dateifehler(code), ergebnis);
    auto& n = t.app.skript.nachrichten;
    // With an unknown code the function stays silent and leaves the report to its caller, so there
    // is no box to look at.
    if (knoepfe < 0) {
        QVERIFY(n.isEmpty());
        return;
    }
    QCOMPARE(n.size(), 1);
    QCOMPARE(n[0].text, text);
    QCOMPARE(static_cast<int>(n[0].knoepfe), knoepfe);
    QCOMPARE(n[0].titel, QString("***  Dateifehler  ***"));
    QCOMPARE(n[0].symbol, Symbol::Ausrufezeichen);
}

// Every failed save is said, also with a code the file-error dialog does not
// know (an export into a write-protected folder, over a protected file).
void DateibefehleTest::speicherfehler_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("text");
    QTest::newRow("70_write_protected_folder")
        << 70 << 3
        << "Die Datei konnte nicht gespeichert werden !\r\nDer Ordner ist "
           "schreibgeschützt.\r\n(Fehler Nummer 70)";
    QTest::newRow("75_protected_file")
        << 75 << 3 << "Die Datei konnte nicht gespeichert werden !\r\n(Fehler Nummer 75)";
    QTest::newRow("61_from_the_table") << 61 << 2 << "Diskette oder\r\nFestplatte voll !";
}

void DateibefehleTest::speicherfehler() {
    QFETCH(int, code);
    QFETCH(int, antwort);
    QFETCH(QString, text);
    Befehle t;
    t.app.skript.antworten = {Antwort::OK};
    // A result of 3 is what Dateifehler gives for a code without a text of its own. Here such a
    // code still produces a general box with the number, while 61 keeps its own text and the
    // result 2.
    QCOMPARE(t.b.SpeicherfehlerMelden(code), antwort);
    auto& n = t.app.skript.nachrichten;
    QCOMPARE(n.size(), 1);
    QCOMPARE(n[0].text, text);
    QCOMPARE(n[0].titel, QString("***  Dateifehler  ***"));
    QCOMPARE(n[0].symbol, Symbol::Ausrufezeichen);
}

void DateibefehleTest::oeffnen_rundreise() {
    Befehle t;
    // A reference to the application's game, not a copy: after the file is opened, s shows the
    // loaded values.
    Spiel& s = t.spiel();
    s.Gruppenname(2) = "Schwertbrüder";
    s.Erwerb(1, 2, 1) = 3;
    // Worked out before the copy is taken, so that the copy also holds the derived values,
    // Vermoegen and Kosten, that are compared after loading.
    AllesBerechnen(s);
    const Spiel gespeichert = s;
    t.speichereUnter("runde");

    // Another game in between, then the file again.
    s = NeuesStandardspiel();
    AllesBerechnen(s);
    // Otherwise the open command would first ask about saving and find no scripted answer.
    t.werte().Geaendert = 0;
    t.app.meldungen.clear();
    t.app.fortschritt.clear();
    t.oeffne("runde.GVN");
    QCOMPARE(t.werte().Dateiname, t.pfad("runde.GVN"));
    QCOMPARE(QString::fromStdString(s.Gruppenname(2)), QString("Schwertbrüder"));
    QCOMPARE(s.Erwerb(1, 2, 1), int16_t(3));
    QCOMPARE(s.Vermoegen(1, s.AnzJahre + 1), gespeichert.Vermoegen(1, s.AnzJahre + 1));
    QCOMPARE(s.Kosten(1, 2, 1), gespeichert.Kosten(1, 2, 1));
    QCOMPARE(t.werte().Geaendert, 0);
    QCOMPARE(t.werte().Dateiliste[0], t.pfad("runde.GVN"));
    QCOMPARE(t.app.spielplanAnzeigen, 1);
    QVERIFY(t.app.meldungGeschlossen >= 1);
    QCOMPARE(t.app.fortschritt.front(), QString("Start:Ich lade ..."));
    QVERIFY(t.app.meldungen.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(t.b.dialog().windowTitle(), QString("Öffnen"));
}

void DateibefehleTest::oeffnen_vonDerBefehlszeile() {
    Befehle t;
    Spiel& s = t.spiel();
    s.Erwerb(2, 3, 4) = 2;
    AllesBerechnen(s);
    t.speichereUnter("start");
    s = NeuesStandardspiel();
    AllesBerechnen(s);
    t.werte().Geaendert = 0;

    // A relative name counts from the current folder, without the dialog.
    const QString alterOrdner = QDir::currentPath();
    // The current folder belongs to the whole process. It is put back right after the call and
    // before the checks, since a failing check returns at once and would leave later tests in a
    // deleted folder.
    QDir::setCurrent(t.w);
    t.b.DateiOeffnenMit("start.GVN");
    QDir::setCurrent(alterOrdner);
    QCOMPARE(t.gezeigt, 1); // only the save-as before
    QCOMPARE(t.werte().Dateiname, t.pfad("start.GVN"));
    QCOMPARE(t.werte().Dateiliste[0], t.pfad("start.GVN"));
    QCOMPARE(s.Erwerb(2, 3, 4), int16_t(2));
    QCOMPARE(t.werte().Geaendert, 0);
}

// A double click in a file manager hands over the name's bytes; a name in
// Latin-1 is no UTF-8 and must reach the file as it is.
void DateibefehleTest::oeffnen_vonDerBefehlszeileOhneUtf8() {
#ifdef Q_OS_WIN
    QSKIP("Windows hands a program its arguments as UTF-16: no name of other bytes");
#endif
    Befehle t;
    Spiel& s = t.spiel();
    s.Erwerb(1, 2, 3) = 4;
    AllesBerechnen(s);
    t.speichereUnter("start");
    // Neither byte is valid UTF-8 here: E4 would need continuation bytes but a space follows, and
    // FC does not occur in UTF-8 at all. Each escape ends where it should, because a space and "h"
    // are not hex digits.
    const std::string name = "Spiel\xE4 M\xFChle.GVN";
    // Renamed through the C library with plain bytes, as a detour through QString would not keep
    // them.
    QCOMPARE(::rename(t.pfad("start.GVN").c_str(), (t.w.toStdString() + "/" + name).c_str()), 0);
    s = NeuesStandardspiel();
    AllesBerechnen(s);
    t.werte().Geaendert = 0;

    const QString alterOrdner = QDir::currentPath();
    const int vorher = static_cast<int>(t.app.skript.nachrichten.size());
    QDir::setCurrent(t.w);
    t.b.AufrufdateiOeffnen(name);
    QDir::setCurrent(alterOrdner);
    // A Qt folder walk cannot name the file to remove it.
    ::remove((t.w.toStdString() + "/" + name).c_str());
    // A new box means that opening failed. Its text becomes the failure message, which says more
    // than the comparisons below would.
    if (t.app.skript.nachrichten.size() != vorher)
        QFAIL(qPrintable(t.app.skript.nachrichten.last().text));
    QCOMPARE(t.werte().Dateiname, t.w.toStdString() + "/" + name);
    QCOMPARE(s.Erwerb(1, 2, 3), int16_t(4));
    QCOMPARE(t.werte().Geaendert, 0);
}

void DateibefehleTest::oeffnen_abbrechen() {
    Befehle t;
    t.werte().Dateiname = t.pfad("bisher.GVN");
    t.schritte.push_back(Befehle::abbrechen());
    t.b.DateiOeffnen();
    // The game keeps its file: the next save goes where the last one did.
    QCOMPARE(t.werte().Dateiname, t.pfad("bisher.GVN"));
    // Exactly one message: cancelling is mentioned once and not treated as an error.
    QCOMPARE(t.app.meldungen.size(), 1);
    QCOMPARE(t.app.meldungen[0].text, QString("Keine Datei ausgewählt !"));
    QCOMPARE(t.app.meldungen[0].zahl, 4);
    QCOMPARE(t.app.meldungen[0].knopf, QString("Nicht doch"));
    QCOMPARE(t.app.spielplanAnzeigen, 0);
}

void DateibefehleTest::oeffnen_keinSpiel() {
    Befehle t;
    // Only the first letter differs from a real game file, which proves that the check of the
    // first line is case-sensitive.
    Schreiben(t.w + "/notiz.GVN", "gavrin\r\n[VOREINSTELLUNGEN]\r\n");
    const Spiel vorher = t.spiel();
    t.werte().Dateiname = t.pfad("bisher.GVN");
    t.oeffne("notiz.GVN");
    // A later save must not go over the file that is no game.
    QCOMPARE(t.werte().Dateiname, t.pfad("bisher.GVN"));
    QCOMPARE(t.app.meldungen.back().text, QString("Keine VARLO-Auswertung !"));
    QCOMPARE(t.app.meldungen.back().zahl, 3);
    QCOMPARE(t.app.meldungen.back().knopf, QString("Grrr"));
    // The progress display has to be closed on a refusal too, or it would stay open.
    QCOMPARE(t.app.fortschritt.back(), QString("Ende"));
    QVERIFY(t.werte().Dateiliste[0].empty());
    QCOMPARE(t.app.spielplanAnzeigen, 0);
    QVERIFY(t.spiel() == vorher);
}

void DateibefehleTest::oeffnen_abgeschnitten() {
    Befehle t;
    t.spiel().Gruppenname(1) = "Erste";
    t.speichereUnter("ganz");
    QByteArray inhalt = Lesen(t.w + "/ganz.GVN");
    // Cuts 200 bytes after the start of this heading, so the sections before it are complete and
    // this one breaks off early.
    const auto schnitt = inhalt.indexOf("[BESITZTABELLE]") + 200;
    Schreiben(t.w + "/halb.GVN", inhalt.left(schnitt));
    // Makes the loaded name visible later. Writing straight into the game leaves Geaendert at 0
    // after the save, so opening asks nothing.
    t.spiel().Gruppenname(1) = "Andere";
    t.app.skript.nachrichten.clear();
    t.app.meldungen.clear();
    t.oeffne("halb.GVN");
    QCOMPARE(t.app.skript.nachrichten.front().text, QString("Fehler Nummer 62 occurred at line 0"));
    QVERIFY(Meldungstexte(t.app.meldungen).contains("Dateilänge nicht korrekt oder so !"));
    // What came before the cut is loaded, and the file enters the list.
    QCOMPARE(QString::fromStdString(t.spiel().Gruppenname(1)), QString("Erste"));
    QCOMPARE(t.werte().Dateiliste[0], t.pfad("halb.GVN"));
    QCOMPARE(t.app.spielplanAnzeigen, 1);
}

// Read to its end but lacking a section: opened, and the leader told which.
void DateibefehleTest::oeffnen_unvollstaendig() {
    Befehle t;
    t.speichereUnter("ganz");
    const QByteArray inhalt = Lesen(t.w + "/ganz.GVN");
    const auto a = inhalt.indexOf("[ERWERBTABELLE]"), e = inhalt.indexOf("[BESITZTABELLE]");
    // Joins the text before the first heading to the text from the second one on. The message list
    // below names only one missing section, so nothing else was cut out.
    Schreiben(t.w + "/ohne.GVN", inhalt.left(a) + inhalt.mid(e));
    t.app.skript.nachrichten.clear();
    t.app.meldungen.clear();
    t.oeffne("ohne.GVN");
    QVERIFY(t.app.skript.nachrichten.isEmpty());
    QCOMPARE(Meldungstexte(t.app.meldungen),
             QStringList{"Abschnitt [ERWERBTABELLE] fehlt – die Datei ist unvollständig"});
    QCOMPARE(t.werte().Dateiliste[0], t.pfad("ohne.GVN"));
}

void DateibefehleTest::oeffnen_fehlendeDatei() {
    Befehle t;
    t.speichereUnter("weg");
    t.speichereUnter("da");
    // The recent entry points to a file that is gone: told, and the open command
    // starts again from the dialog.
    QFile::remove(t.w + "/weg.GVN");
    // Put into the list by hand, so that entry 0 surely names the deleted file.
    t.werte().Dateiliste[0] = t.pfad("weg.GVN");
    t.app.skript.nachrichten.clear();
    t.schritte.push_back(t.laden("da.GVN"));
    t.b.ZuletztGeoeffnet(0);
    // Two showings for the save-as calls and one for the dialog that follows the failed entry.
    QCOMPARE(t.gezeigt, 3);
    QVERIFY(t.app.skript.nachrichten.size() >= 2);
    // Box 0 is the one with the error number; the explanation for the user comes second.
    QCOMPARE(t.app.skript.nachrichten[1].text, QString("Mit dem Dateinamen stimmt etwas nicht !"));
    QCOMPARE(t.app.skript.nachrichten[1].symbol, Symbol::Frage);
    QCOMPARE(t.app.skript.nachrichten[1].titel, QString("Fehler beim Laden !"));
    QCOMPARE(t.werte().Dateiname, t.pfad("da.GVN"));
}

void DateibefehleTest::dateiliste() {
    Befehle t;
    for (const char* n : {"f1", "f2", "f3", "f4", "f5"})
        t.speichereUnter(n);
    for (const char* n : {"f1", "f2", "f3", "f4", "f5"})
        t.oeffne(QString(n) + ".GVN");
    // Newest first and four places: after opening f1 to f5 in turn, f1 has dropped out and f2
    // stands last.
    const std::string erwartet[] = {t.pfad("f5.GVN"), t.pfad("f4.GVN"), t.pfad("f3.GVN"),
                                    t.pfad("f2.GVN")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(t.werte().Dateiliste[i], erwartet[i]);
    // Noted now to show further down that opening a file already listed does not refresh the menu.
    const int menue = t.app.menueAktualisiert;

    // Opening a file already in the list, at any place: a message, the order stays.
    for (const char* n : {"f5", "f2"}) {
        t.app.meldungen.clear();
        t.oeffne(QString(n) + ".GVN");
        QCOMPARE(t.app.meldungen.back().text, QString("Eintrag in Dateiliste vorhanden !"));
        QCOMPARE(t.app.meldungen.back().bild, 1);
        QCOMPARE(t.app.meldungen.back().knopf, QString("Ja denn !"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(t.werte().Dateiliste[i], erwartet[i]);
    }
    QCOMPARE(t.app.menueAktualisiert, menue);

    // A recent entry opens without the dialog.
    const int gezeigt = t.gezeigt;
    // Changed so that a reload can be seen: the file was saved with the standard name, which must
    // be back afterwards.
    t.spiel().Gruppenname(1) = "anders";
    // The index counts from 0, so 3 is the last place, which holds f2.
    t.b.ZuletztGeoeffnet(3);
    QCOMPARE(t.gezeigt, gezeigt);
    QCOMPARE(t.werte().Dateiname, t.pfad("f2.GVN"));
    QCOMPARE(t.spiel().Gruppenname(1), NeuesStandardspiel().Gruppenname(1));
}

void DateibefehleTest::aenderungenSichern() {
    Befehle t;
    auto& p = t.app.skript;
    t.werte().Geaendert = 1;
    // Cancel: the open command ends before its dialog.
    p.antworten = {Antwort::Abbrechen};
    t.b.DateiOeffnen();
    // No step is queued either, so a dialog shown in spite of Cancel would end the run at once.
    QCOMPARE(t.gezeigt, 0);
    QCOMPARE(p.nachrichten.back().titel, QString("Auswertung speichern !"));
    QCOMPARE(p.nachrichten.back().text,
             QString("Soll die aktuelle Auswertung\r\ngespeichert werden ?"));
    QCOMPARE(p.nachrichten.back().knoepfe, Knoepfe::JaNeinAbbrechen);
    QCOMPARE(p.nachrichten.back().symbol, Symbol::Stop);

    // No: a message, then the dialog.
    p.antworten = {Antwort::Nein};
    t.schritte.push_back(Befehle::abbrechen());
    t.b.DateiOeffnen();
    // The list was not cleared, so finding this message in front also proves that the Cancel
    // before it left none.
    QCOMPARE(t.app.meldungen.front().text, QString("Datei wird nicht gespeichert !"));
    QCOMPARE(t.app.meldungen.front().knopf, QString("Das will ich auch meinen"));
    QCOMPARE(t.gezeigt, 1);

    // Yes: saved first (save-as, as there is no name yet), then the open dialog.
    p.antworten = {Antwort::Ja};
    // Two steps in the order of the dialogs: the save-as that Yes leads to, then the open dialog.
    // The question comes again because No left Geaendert at 1.
    t.schritte.push_back(t.speichern("vorher"));
    t.schritte.push_back(Befehle::abbrechen());
    t.b.DateiOeffnen();
    QVERIFY(QFile::exists(t.w + "/vorher.GVN"));
    QCOMPARE(t.werte().Geaendert, 0);
    // One showing from the round answered No, plus the two of this round.
    QCOMPARE(t.gezeigt, 3);
}

// The entry number selects the kind of export and with it the extension. Only .GVN is stripped, in
// either case, before the new one is added: "abend1.gvn" gives "abend1.csv", but "spiel.alt" gives
// "spiel.alt.csv". Without a game file the field holds "*.*".
void DateibefehleTest::export_schlaegtSpielnamenVor_data() {
    QTest::addColumn<int>("eintrag");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<QString>("vorschlag");
    QTest::newRow("workbook") << 6 << "abend1.GVN"
                              << "abend1.xlsx";
    QTest::newRow("csv") << 3 << "abend1.gvn"
                         << "abend1.csv";
    QTest::newRow("names") << 1 << "Turnier.GVN"
                           << "Turnier.TXT";
    QTest::newRow("other_extension_kept") << 4 << "spiel.alt"
                                          << "spiel.alt.csv";
    QTest::newRow("no_file") << 5 << ""
                             << "*.*";
}

// An export proposes the game's name with its own extension, selected, and
// saves under it as proposed.
void DateibefehleTest::export_schlaegtSpielnamenVor() {
    QFETCH(int, eintrag);
    QFETCH(QString, datei);
    QFETCH(QString, vorschlag);
    Befehle t;
    if (!datei.isEmpty()) t.werte().Dateiname = t.pfad(datei);
    t.schritte.push_back([&](frmDatei& d) {
        auto* feld = d.findChild<QLineEdit*>("txtDateiname");
        // Checked before the step does anything, because the proposal must already be there when
        // the dialog appears. It is selected in full, so typing replaces it.
        QCOMPARE(feld->text(), vorschlag);
        QCOMPARE(feld->selectedText(), vorschlag);
        d.OrdnerZeigen(t.w);
        QTest::keyClick(feld, Qt::Key_Return);
    });
    t.b.SpezialSpeichern(eintrag);
    // The checks on the proposal sit inside the step. An empty queue proves that the dialog
    // appeared and the step was started.
    QVERIFY(t.schritte.empty());
    if (!datei.isEmpty()) QVERIFY(QFile::exists(t.w + "/" + vorschlag));
    // An export must not take over the game's file name, or the next ordinary save would go into
    // the exported file.
    QCOMPARE(t.werte().Dateiname, datei.isEmpty() ? std::string() : t.pfad(datei));
}

void DateibefehleTest::beenden() {
    Befehle t;
    auto& p = t.app.skript;
    QVERIFY(t.b.BeendenErlaubt());
    QVERIFY(p.nachrichten.isEmpty());

    t.werte().Geaendert = 1;
    p.antworten = {Antwort::Abbrechen};
    QVERIFY(!t.b.BeendenErlaubt());
    p.antworten = {Antwort::Nein};
    QVERIFY(t.b.BeendenErlaubt());
    // Leaving with No neither saves nor pretends to: the flag stays set.
    QCOMPARE(t.werte().Geaendert, 1);

    // Yes, but the save fails: asked again, and Cancel keeps the program open.
    t.werte().Dateiname = t.pfad("fehlt/x.GVN");
    p.nachrichten.clear();
    // In order: Yes to saving, OK to the box about the missing folder, Cancel when the question
    // returns. The three boxes counted below are exactly these.
    p.antworten = {Antwort::Ja, Antwort::OK, Antwort::Abbrechen};
    QVERIFY(!t.b.BeendenErlaubt());
    QCOMPARE(t.werte().Geaendert, 1);
    QCOMPARE(p.nachrichten.size(), 3);
    QCOMPARE(p.nachrichten[1].titel, QString("***  Dateifehler  ***"));
    QCOMPARE(p.nachrichten[2].titel, QString("Auswertung speichern !"));
    // Yes and a save-as dialog left with cancel: asked again too.
    t.werte().Dateiname.clear();
    // With no name set, Yes leads to the save-as dialog. That is cancelled, the question returns,
    // and No then lets the program end.
    p.antworten = {Antwort::Ja, Antwort::Nein};
    t.schritte.push_back(Befehle::abbrechen());
    QVERIFY(t.b.BeendenErlaubt());
    QCOMPARE(t.gezeigt, 1);
}

// Creates the application object that the dialogs need before the slots run. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DateibefehleTest)
#include "dateibefehle_test.moc"

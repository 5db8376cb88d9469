// The game-file commands when the file system fails them: a full or read-only
// disk, missing folders, folders where a file belongs, files that vanish.
#include "model/jahresrechnung.h"
#include "persistence/dateisystem.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/files/ordnerlisten.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <deque>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

bool Ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A 64 KiB tmpfs on a folder of the test's own, unmounted on every road out.
class Einhaengung {
  public:
    explicit Einhaengung(const QString& ordner) : ordner_(ordner) {
        eingehaengt_ =
            Ausfuehren("mount", {"-t", "tmpfs", "-o", "size=64k,mode=0755", "tmpfs", ordner_});
    }
    ~Einhaengung() {
        if (eingehaengt_ && !Ausfuehren("umount", {ordner_})) Ausfuehren("umount", {"-l", ordner_});
    }
    Einhaengung(const Einhaengung&) = delete;
    Einhaengung& operator=(const Einhaengung&) = delete;
    bool ok() const { return eingehaengt_; }
    bool NurLesen() { return Ausfuehren("mount", {"-o", "remount,ro", ordner_}); }

  private:
    QString ordner_;
    bool eingehaengt_ = false;
};

// Without a mount: files may grow to a few KiB only, so a save fails as on a
// full disk (EFBIG instead of ENOSPC). Lifted again on every road out.
class Groessengrenze {
  public:
    Groessengrenze() {
        // The signal of the limit is the program's own business: it is set
        // at the start of each program, as here.
        DateigrenzeAlsFehler();
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Groessengrenze() { ::setrlimit(RLIMIT_FSIZE, &alt_); }
    Groessengrenze(const Groessengrenze&) = delete;
    Groessengrenze& operator=(const Groessengrenze&) = delete;

  private:
    rlimit alt_{};
};

// Without a mount: a folder (or file) without write permission, and root made
// to obey the permission bits by leaving CAP_DAC_OVERRIDE out of its effective
// set.
class Schreibschutz {
  public:
    explicit Schreibschutz(const QString& ordner, mode_t geschuetzt = 0555, mode_t frei = 0755)
        : ordner_(ordner.toStdString()), frei_(frei) {
        ::chmod(ordner_.c_str(), geschuetzt);
        if (::syscall(SYS_capget, &kopf_, alt_) == 0 &&
            (alt_[0].effective & (1u << CAP_DAC_OVERRIDE))) {
            __user_cap_data_struct neu[2] = {alt_[0], alt_[1]};
            neu[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            gesenkt_ = ::syscall(SYS_capset, &kopf_, neu) == 0;
        }
    }
    ~Schreibschutz() {
        if (gesenkt_) ::syscall(SYS_capset, &kopf_, alt_);
        ::chmod(ordner_.c_str(), frei_);
    }
    Schreibschutz(const Schreibschutz&) = delete;
    Schreibschutz& operator=(const Schreibschutz&) = delete;
    // Whether a file really cannot be created in the folder now.
    bool wirkt() const {
        const std::string probe = ordner_ + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

  private:
    std::string ordner_;
    mode_t frei_;
    __user_cap_header_struct kopf_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct alt_[2]{};
    bool gesenkt_ = false;
};

QByteArray Spieldatei(const Spiel& s) {
    const std::string t = SpielDateiText(s);
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}

// Fills the file system of `ordner` to the last byte.
void Auffuellen(const QString& ordner) {
    const std::string pfad = (ordner + "/fueller").toStdString();
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray block(4096, 'x');
    qint64 geschrieben = 0;
    for (qsizetype n = block.size(); n > 0 && geschrieben < (1 << 20);) {
        const ssize_t r = ::write(fd, block.constData(), static_cast<std::size_t>(n));
        if (r < 0)
            n /= 2;
        else
            geschrieben += r;
    }
    ::close(fd);
    QVERIFY2(geschrieben < (1 << 20), "the small file system took more than it holds");
}

// Every file and folder below `wurzel` with its bytes; hidden ones too, so a
// temporary file left behind shows.
QMap<QString, QByteArray> Inhalt(const QString& wurzel) {
    QMap<QString, QByteArray> m;
    QDirIterator it(wurzel, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f = it.nextFileInfo();
        QByteArray bytes = f.isDir() ? "<Ordner>" : "<weder Datei noch Ordner>";
        if (f.isFile()) {
            QFile d(f.filePath());
            bytes = d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray("<unlesbar>");
        }
        m.insert(QDir(wurzel).relativeFilePath(f.filePath()), bytes);
    }
    return m;
}

QList<int> A(std::initializer_list<Antwort> a) {
    QList<int> l;
    for (Antwort x : a)
        l << static_cast<int>(x);
    return l;
}

const QString Frage =
    "Auswertung speichern !: Soll die aktuelle Auswertung\r\ngespeichert werden ?";
const QString NichtGespeichert = "Datei wird nicht gespeichert !";
const QString Dateifehler = "***  Dateifehler  ***: ";
const QString Nicht75 =
    Dateifehler + "Die Datei konnte nicht gespeichert werden !\r\n(Fehler Nummer 75)";
const QString Unzulaessig = Dateifehler + "Dieser Dateiname\r\nist nicht zulässig !";
const QString Gespeichert = "Datei gespeichert unter spiel.GVN";

} // namespace

class FehlerTest : public QObject {
    Q_OBJECT
  private slots:
    void dateibefehle_data();
    void dateibefehle();
};

// Columns: where the files lie ("voll", "nurLesen", "ordner"); the command
// ("speichern:<file in Z>", "unter:<typed name>", "spezial:<typed name>" for the end
// results as CSV, "oeffnen:weg" / "oeffnen:ordner"
// for what happens to anders.GVN once chosen, "mit:<file in Z>"); the backup
// option; the scripted answers; the boxes and messages expected (%Z the folder).
// The file dialog's save button first shows the typed name in a plain box.
void FehlerTest::dateibefehle_data() {
    QTest::addColumn<QString>("ort");
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<int>("sicherung");
    QTest::addColumn<QList<int>>("antworten");
    QTest::addColumn<QStringList>("boxen");
    QTest::addColumn<QStringList>("meldungen");

    const QString voll = Dateifehler + "Diskette oder\r\nFestplatte voll !";
    QTest::newRow("full_save") << "voll"
                               << "speichern:spiel.GVN" << 0 << QList<int>{} << QStringList{voll}
                               << QStringList{};
    QTest::newRow("full_save_backup")
        << "voll"
        << "speichern:spiel.GVN" << 1 << QList<int>{} << QStringList{voll} << QStringList{};
    QTest::newRow("full_save_as") << "voll"
                                  << "unter:neu" << 0 << QList<int>{} << QStringList{voll}
                                  << QStringList{};
    QTest::newRow("missing_folder")
        << "ordner"
        << "untergeht:spiel" << 1 << QList<int>{}
        << QStringList{Dateifehler + "Diesen Pfad kenne ich nicht !"}
        << QStringList{"Ich konnte kein BackUp anlegen von : %Z/fehlt/spiel.GVN"};
    // Typed names stay in the shown folder and out of hiding: asked again,
    // and the user gives up.
    for (const char* name : {"../entkommen", "/entkommen", ".versteckt", "fehlt/spiel"})
        QTest::newRow(qPrintable(QString("typed_") + name))
            << "ordner" << QString("unter:") + name << 0 << QList<int>{} << QStringList{Unzulaessig}
            << QStringList{};
    QTest::newRow("write_protected_file")
        << "dateischutz"
        << "speichern:spiel.GVN" << 0 << QList<int>{} << QStringList{Nicht75} << QStringList{};
    QTest::newRow("write_protected_file_backup")
        << "dateischutz"
        << "speichern:spiel.GVN" << 1 << QList<int>{} << QStringList{Nicht75} << QStringList{};
    QTest::newRow("write_protected_file_save_as")
        << "dateischutz"
        << "unter:spiel" << 0 << A({Antwort::Ja})
        << QStringList{"Speichern unter ...: Die Auswertung\r\n%Z/spiel.GVN\r\nist bereits "
                       "vorhanden !\r\n\n\rSoll ich diese Datei überschreiben ?",
                       Nicht75}
        << QStringList{};
    QTest::newRow("pipe_save_as")
        << "ordner"
        << "unter:rohr" << 0 << A({Antwort::Ja})
        << QStringList{"Speichern unter ...: Die Auswertung\r\n%Z/rohr.GVN\r\nist bereits "
                       "vorhanden !\r\n\n\rSoll ich diese Datei überschreiben ?",
                       Nicht75}
        << QStringList{};
    QTest::newRow("pipe_open") << "ordner"
                               << "mit:rohr.GVN" << 0 << A({Antwort::Nein, Antwort::OK})
                               << QStringList{Frage, "VARLO: Fehler Nummer 75 occurred at line 0",
                                              "Fehler beim Laden !: rohr.GVN ist keine "
                                              "gewöhnliche Datei !"}
                               << QStringList{NichtGespeichert};
    QTest::newRow("file_size_limit")
        << "grenze"
        << "speichern:spiel.GVN" << 0 << QList<int>{}
        << QStringList{Dateifehler + "Diskette oder\r\nFestplatte voll !"} << QStringList{};
    // A folder that takes no new files: the file is written in place.
    QTest::newRow("protected_folder_save")
        << "schutzordner"
        << "speichern:spiel.GVN" << 0 << QList<int>{} << QStringList{} << QStringList{Gespeichert};
    QTest::newRow("protected_folder_save_backup")
        << "schutzordner"
        << "speichern:spiel.GVN" << 1 << QList<int>{} << QStringList{}
        << QStringList{"BackUp angelegt : spiel.BAK", Gespeichert};
    QTest::newRow("protected_folder_new_file")
        << "schutzordner"
        << "unter:neu" << 0 << QList<int>{}
        << QStringList{Dateifehler + "Die Datei konnte nicht gespeichert werden !\r\nDer "
                                     "Ordner ist schreibgeschützt.\r\n(Fehler Nummer 70)"}
        << QStringList{};
    QTest::newRow("protected_folder_special_save")
        << "schutzordner"
        << "spezial:neu" << 0 << QList<int>{}
        << QStringList{Dateifehler + "Die Datei konnte nicht gespeichert werden !\r\nDer "
                                     "Ordner ist schreibgeschützt.\r\n(Fehler Nummer 70)"}
        << QStringList{};
    QTest::newRow("read_only_save")
        << "nurLesen"
        << "speichern:spiel.GVN" << 0 << QList<int>{} << QStringList{Nicht75} << QStringList{};
    QTest::newRow("read_only_save_backup")
        << "nurLesen"
        << "speichern:spiel.GVN" << 1 << QList<int>{} << QStringList{Nicht75} << QStringList{};
    QTest::newRow("read_only_save_as")
        << "nurLesen"
        << "unter:neu" << 0 << QList<int>{} << QStringList{Nicht75} << QStringList{};
    QTest::newRow("name_is_folder_save_as")
        << "ordner"
        << "unter:ordner" << 0 << A({Antwort::Ja})
        << QStringList{"Speichern unter ...: Die Auswertung\r\n%Z/ordner.GVN\r\nist bereits "
                       "vorhanden !\r\n\n\rSoll ich diese Datei überschreiben ?",
                       Nicht75}
        << QStringList{};
    QTest::newRow("name_is_folder_save")
        << "ordner"
        << "speichern:ordner.GVN" << 0 << QList<int>{} << QStringList{Nicht75} << QStringList{};

    // Opening, with unsaved changes: the question is answered No each time.
    QTest::newRow("open_vanished")
        << "ordner"
        << "oeffnen:weg" << 0 << A({Antwort::Nein, Antwort::OK, Antwort::OK, Antwort::Nein})
        << QStringList{Frage, "VARLO: Fehler Nummer 53 occurred at line 0",
                       "Fehler beim Laden !: Mit dem Dateinamen stimmt etwas nicht !", Frage}
        << QStringList{NichtGespeichert, NichtGespeichert, "Keine Datei ausgewählt !"};
    QTest::newRow("open_folder_in_dialog")
        << "ordner"
        << "oeffnen:ordner" << 0 << A({Antwort::Nein, Antwort::OK})
        << QStringList{Frage, "VARLO: Fehler Nummer 75 occurred at line 0",
                       "Fehler beim Laden !: anders.GVN ist ein Ordner !"}
        << QStringList{NichtGespeichert};
    QTest::newRow("open_folder_named")
        << "ordner"
        << "mit:ordner.GVN" << 0 << A({Antwort::Nein, Antwort::OK})
        << QStringList{Frage, "VARLO: Fehler Nummer 75 occurred at line 0",
                       "Fehler beim Laden !: ordner.GVN ist ein Ordner !"}
        << QStringList{NichtGespeichert};
}

void FehlerTest::dateibefehle() {
    QFETCH(QString, ort);
    QFETCH(QString, befehl);
    QFETCH(int, sicherung);
    QFETCH(QList<int>, antworten);
    QFETCH(QStringList, boxen);
    QFETCH(QStringList, meldungen);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString w = QDir(tmp.path()).canonicalPath();
    const QString z = w + "/platte";
    QVERIFY(QDir().mkdir(z));
    std::optional<Einhaengung> platte;
    if (ort != "ordner") {
        platte.emplace(z);
        if (!platte->ok()) {
            qInfo("no tmpfs can be mounted here; the failure is made without one");
            platte.reset();
        }
    }

    // The files that lie there before: the game's own file and its backup,
    // another game, a folder with a game file's name.
    Spiel alt = Programmstartspiel();
    alt.Gruppenname(1) = "Alte Gruppe";
    Schreiben(z + "/spiel.GVN", Spieldatei(alt));
    Schreiben(z + "/spiel.BAK", "alte Sicherung\r\n");
    alt.Gruppenname(1) = "Andere Gruppe";
    Schreiben(z + "/anders.GVN", Spieldatei(alt));
    QVERIFY(QDir().mkdir(z + "/ordner.GVN"));
    Schreiben(z + "/ordner.GVN/innen.txt", "innen\r\n");
    QVERIFY(::mkfifo((z + "/rohr.GVN").toLocal8Bit().constData(), 0666) == 0);

    std::optional<Groessengrenze> grenze;
    std::optional<Schreibschutz> schutz;
    if (ort == "voll") {
        if (platte) Auffuellen(z);
    } else if (ort == "nurLesen" && platte && !platte->NurLesen()) {
        platte.reset();
    }

    TestAnwendung app;
    Dateibefehle b{app};
    b.Klangdatei = "klang.wav";
    Programmwerte& werte = app.programmwerte;
    Spiel& s = app.spielstand;
    s = Programmstartspiel();
    s.Gruppenname(2) = "Schwertbrüder im Spiel";
    s.Erwerb(1, 2, 1) = 3;
    s.Erwerb(3, 5, 2) = 1;
    QVERIFY(AllesBerechnen(s).ok);
    const QString art = befehl.section(':', 0, 0), name = befehl.section(':', 1);
    werte.Dateiliste[0] = (z + "/spiel.GVN").toStdString();
    werte.Dateiname = art == "speichern" ? (z + "/" + name).toStdString() : werte.Dateiliste[0];
    werte.Dateiliste[1] = (z + "/frueher.GVN").toStdString();
    werte.Geaendert = 1;
    werte.SicherungAn = static_cast<int16_t>(sicherung);
    for (int a : antworten)
        app.skript.antworten.push_back(static_cast<Antwort>(a));

    const Spiel spielVorher = s;
    const Programmwerte werteVorher = werte;
    QMap<QString, QByteArray> platteVorher = Inhalt(w);

    std::deque<std::function<void(frmDatei&)>> schritte;
    app.skript.jederDialog = Dialogschritt<frmDatei>([&](frmDatei& d) {
        if (schritte.empty()) qFatal("the dialog was shown once more than the test expected");
        auto schritt = std::move(schritte.front());
        schritte.pop_front();
        schritt(d);
    });

    // The failures that need no mount, set up only now: they hold for the
    // command alone.
    if ((ort == "voll" && !platte) || ort == "grenze") grenze.emplace();
    if ((ort == "nurLesen" && !platte) || ort == "schutzordner") {
        schutz.emplace(z);
        if (!schutz->wirkt())
            QSKIP("neither a read-only mount nor a write-protected folder is possible here");
    }
    if (ort == "dateischutz") schutz.emplace(z + "/spiel.GVN", 0444, 0644);

    if (art == "speichern") {
        b.DateiSpeichern();
    } else if (art == "spezial") {
        // The end results as CSV, under the name typed.
        schritte.push_back([&](frmDatei& d) {
            d.OrdnerZeigen(z);
            d.findChild<QLineEdit*>("txtDateiname")->setText(name);
            d.cmdSpeichern_Click();
        });
        b.SpezialSpeichern(3);
    } else if (art == "unter" || art == "untergeht") {
        schritte.push_back([&](frmDatei& d) {
            // "untergeht": the folder shown goes before the save.
            const QString ordner = art == "unter" ? z : z + "/fehlt";
            if (art == "untergeht") QVERIFY(QDir().mkdir(ordner));
            d.OrdnerZeigen(ordner);
            if (art == "untergeht") QVERIFY(QDir().rmdir(ordner));
            d.findChild<QLineEdit*>("txtDateiname")->setText(name);
            d.cmdSpeichern_Click();
            // A name asked for again: the user gives up.
            if (d.isVisible()) d.cmdAbbrechen_Click();
        });
        b.SpeichernUnter();
    } else if (art == "oeffnen") {
        // The file is chosen, then it goes (or a folder takes its place)
        // before the command reads it.
        schritte.push_back([&](frmDatei& d) {
            d.OrdnerZeigen(z);
            auto* fil = d.findChild<Dateiliste*>("filList");
            const auto t = fil->findItems("anders.GVN", Qt::MatchExactly);
            QVERIFY(!t.isEmpty());
            d.filList_Click(fil->row(t.front()));
            QVERIFY(QFile::remove(z + "/anders.GVN"));
            if (name == "ordner") QVERIFY(QDir().mkdir(z + "/anders.GVN"));
            platteVorher = Inhalt(w);
            d.cmdLaden_Click();
        });
        if (name == "weg") schritte.push_back([](frmDatei& d) { d.cmdAbbrechen_Click(); });
        b.DateiOeffnen();
    } else {
        b.DateiOeffnenMit(z + "/" + name);
    }
    grenze.reset();
    schutz.reset();

    QVERIFY(schritte.empty());
    QVERIFY(app.skript.antworten.empty());
    boxen.replaceInStrings("%Z", z);
    meldungen.replaceInStrings("%Z", z);
    QCOMPARE(Boxen(app.skript.nachrichten), boxen);
    for (const auto& n : app.skript.nachrichten)
        if (n.titel == "***  Dateifehler  ***") QCOMPARE(n.symbol, Symbol::Ausrufezeichen);
    QCOMPARE(Meldungstexte(app.meldungen), meldungen);
    for (const auto& m : app.meldungen)
        if (m.text == "Ich kriege die Datei nicht auf !") {
            QCOMPARE(m.zahl, 10);
            QCOMPARE(m.knopf, QString("Nochmal !"));
        }

    const bool gespeichert = meldungen.contains(Gespeichert);
    if (gespeichert) {
        // The save went through: the game is in the file, its old content in
        // the backup where one was asked for, and nothing else changed.
        QMap<QString, QByteArray> jetzt = Inhalt(w);
        QCOMPARE(jetzt.take("platte/spiel.GVN"), Spieldatei(s));
        if (sicherung)
            QCOMPARE(jetzt.take("platte/spiel.BAK"), platteVorher.value("platte/spiel.GVN"));
        platteVorher.remove("platte/spiel.GVN");
        if (sicherung) platteVorher.remove("platte/spiel.BAK");
        QCOMPARE(jetzt, platteVorher);
        QCOMPARE(werte.Geaendert, 0);
        return;
    }
    // Nothing lost, nothing half-written, nothing changed in memory.
    QCOMPARE(Inhalt(w), platteVorher);
    QVERIFY(s == spielVorher);
    QCOMPARE(werte.Geaendert, 1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(werte.Dateiliste[i], werteVorher.Dateiliste[i]);
    if (!art.startsWith("unter")) QCOMPARE(werte.Dateiname, werteVorher.Dateiname);
    QCOMPARE(app.spielplanAnzeigen, 0);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(FehlerTest)
#include "fehler_test.moc"

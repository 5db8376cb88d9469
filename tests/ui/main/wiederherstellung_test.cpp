// Autosave and recovery on the real main window, in a temporary folder.
#include "model/jahresrechnung.h"
#include "persistence/dateisystem.h"
#include "persistence/spieldatei.h"
#include "persistence/wiederherstellungsdatei.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/verlauf.h"
#include "ui/main/frmMDI.h"
#include "ui/main/wiederherstellung.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace varlo;
using namespace varlo::ui;

namespace {

void Anlegen(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A running program: the main window with its board, and the autosave.
struct Programm {
    test::SkriptPlattform p;
    frmMDI hf{p};
    Wiederherstellung w;
    explicit Programm(const QString& ordner) : w(hf, hf.befehle(), ordner) {}

    frmSpiel* brett() { return qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel)); }
    void kaufen(int g, int k, int n = 1) {
        brett()->grpGruppe_Click(g);
        for (int i = 0; i < n; ++i)
            brett()->spnKaufen_SpinUp(k);
    }
};

// The game in a recovery file, read into a fresh program-start game.
Spiel Gelesen(const QByteArray& bytes) {
    Spiel s = NeuesStandardspiel();
    SpielDateiLesenText(s, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    AllesBerechnen(s);
    return s;
}

Sitzung SitzungVon(const QByteArray& bytes) {
    return WiederherstellungPruefen(
               std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
        .sitzung;
}

bool Lesbar(const QByteArray& bytes) {
    return WiederherstellungPruefen(
               std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
        .ok;
}

// The recovery file of a played game, as a crashed run leaves it; its game
// file (by default "partie.GVN" beside it, not there) is never saved.
QByteArray Hinterlassen(const QString& datei, int land = 2, std::string spieldatei = {}) {
    Spiel s = NeuesStandardspiel();
    s.Erwerb(3, ArtLand, 1) = static_cast<int16_t>(land);
    AllesBerechnen(s);
    if (spieldatei.empty())
        spieldatei =
            QFile::encodeName(QFileInfo(datei).dir().filePath(QStringLiteral("partie.GVN")))
                .toStdString();
    const std::string t = WiederherstellungText(s, {spieldatei, 100, 0, 1, ""});
    const QByteArray bytes(t.data(), static_cast<qsizetype>(t.size()));
    Anlegen(datei, bytes);
    return bytes;
}

// The message on screen (one it replaced may wait to be deleted).
QString Meldungstext(QWidget& hf) {
    for (const QLabel* l : hf.findChildren<QLabel*>(QStringLiteral("lblMeldung")))
        if (l->window()->isVisible()) return l->text();
    return {};
}

mode_t Rechte(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class WiederherstellungTest : public QObject {
    Q_OBJECT
  private slots:
    void standardordner();
    void alteRmlockWeg();
    void schreibenNachAenderungEntfernenNachSichern();
    void nachAbsturzZurueck_data();
    void nachAbsturzZurueck();
    void neinVerwirft();
    void beschaedigtWirdGemeldet_data();
    void beschaedigtWirdGemeldet();
    void zweitesProgrammHatEigeneDatei();
    void sperreEinesToten();
    void jederVerwaistePlatz();
    void gesichertesOhneFrage();
    void linkAnEigenemPfad();
};

void WiederherstellungTest::standardordner() {
    QTemporaryDir tmp;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", tmp.path().toLocal8Bit());
    const QString ordner = Wiederherstellung::Standardordner();
    qputenv("XDG_DATA_HOME", vorher);
    QCOMPARE(ordner, tmp.filePath(QCoreApplication::applicationName()));
}

void WiederherstellungTest::schreibenNachAenderungEntfernenNachSichern() {
    QTemporaryDir tmp;
    Programm a(tmp.path());
    QCOMPARE(a.w.datei(), tmp.filePath("wiederherstellung.GVN"));
    QVERIFY(QFile::exists(tmp.filePath("wiederherstellung.GVN.lock")));
    QVERIFY(!QFile::exists(a.w.datei())); // nothing changed yet

    // A purchase is on disk soon after, without anyone waiting for it.
    a.kaufen(2, ArtLand);
    QTRY_VERIFY_WITH_TIMEOUT(Lesbar(test::Lesen(a.w.datei())), 5000);
    QCOMPARE(Gelesen(test::Lesen(a.w.datei())).Erwerb(2, ArtLand, 1), 1);
    // The next change follows; the file always holds the newest game.
    a.kaufen(2, ArtLand);
    a.w.Abwarten();
    QCOMPARE(Gelesen(test::Lesen(a.w.datei())).Erwerb(2, ArtLand, 1), 2);
    QCOMPARE(SitzungVon(test::Lesen(a.w.datei())).Dateiname, std::string());

    // Saved: the game equals its file, nothing is left to recover.
    const QString partie = tmp.filePath("partie.GVN");
    a.hf.sitzung().setDateiname(partie.toStdString());
    a.hf.DateiSpeichern();
    QCOMPARE(a.hf.werte().Geaendert, 0);
    a.w.Abwarten();
    QVERIFY(!QFile::exists(a.w.datei()));
    QVERIFY(QFile::exists(partie));

    a.kaufen(1, ArtLand);
    a.w.Abwarten();
    QCOMPARE(SitzungVon(test::Lesen(a.w.datei())).Dateiname, partie.toStdString());

    // The normal end removes the file and the lock; later changes write nothing.
    a.w.Beenden();
    QVERIFY(!QFile::exists(tmp.filePath("wiederherstellung.GVN")));
    QVERIFY(!QFile::exists(tmp.filePath("wiederherstellung.GVN.lock")));
    a.kaufen(1, ArtLand);
    QTest::qWait(50);
    QVERIFY(!QFile::exists(tmp.filePath("wiederherstellung.GVN")));
}

void WiederherstellungTest::nachAbsturzZurueck_data() {
    QTest::addColumn<bool>("gespeichert"); // the game was saved once before the crash
    QTest::addColumn<QString>("bemerkung");
    QTest::newRow("nie gespeichert") << false << QString();
    QTest::newRow("gespeichert") << true << QString();
    QTest::newRow("gespeichert, mit Bemerkung")
        << true << QStringLiteral("Runde 2, nach der Pause");
}

void WiederherstellungTest::nachAbsturzZurueck() {
    QFETCH(bool, gespeichert);
    QFETCH(QString, bemerkung);
    QTemporaryDir tmp;
    const QString partie = tmp.filePath("partie.GVN");
    Spiel erwartet;
    Spielprotokoll protokoll;
    {
        Programm a(tmp.path());
        a.hf.sitzung().setSpielbeginn(3600.5);
        a.hf.sitzung().Aendern(QStringLiteral("Bemerkung"), [&](Spiel& t) {
            t.Bemerkung = bemerkung.toStdString();
            return true;
        });
        a.kaufen(2, ArtLand);
        if (gespeichert) {
            a.hf.sitzung().setDateiname(partie.toStdString());
            a.hf.DateiSpeichern();
            QCOMPARE(a.hf.werte().Geaendert, 0);
        }
        a.kaufen(3, ArtLand, 3);
        a.brett()->spnJahr_SpinUp();
        a.kaufen(1, ArtLand, 2);
        a.kaufen(1, 5);
        a.w.Abwarten();
        erwartet = a.hf.spiel();
        protokoll = a.hf.sitzung().protokoll();
        // The program object goes without its normal end, as in a crash.
    }
    QVERIFY(QFile::exists(tmp.filePath("wiederherstellung.GVN")));
    // The file holds the game's record too, entry for entry.
    QVERIFY(protokoll.anzahl() >= 5);
    {
        const QByteArray bytes = test::Lesen(tmp.filePath("wiederherstellung.GVN"));
        Spiel s = NeuesStandardspiel();
        Spielprotokoll gelesen;
        QVERIFY(SpielDateiLesenText(
                    s, gelesen,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                    .vollstaendig());
        QVERIFY(gelesen == protokoll);
    }

    Programm b(tmp.path());
    b.p.antworten.push_back(Antwort::Ja);
    QSignalSpy schritte(&b.hf.sitzung(), &Spielsitzung::geaendert);
    QVERIFY(b.w.Anbieten());
    QCOMPARE(b.p.nachrichten.size(), 1);
    const test::Nachrichtaufruf& frage = b.p.nachrichten[0];
    // The question names the game it would bring back.
    const QDateTime zuletzt = QFileInfo(b.w.datei()).lastModified();
    QCOMPARE(frage.text,
             QStringLiteral("VARLO wurde nicht ordnungsgemäß beendet.\r\nSoll ich das "
                            "zuletzt bearbeitete Spiel wiederherstellen ?\r\n\r\nSpiel %1, "
                            "%2 Gruppen, %3 Jahre,\r\nzuletzt geändert am %4 um %5 Uhr")
                 .arg(gespeichert ? QStringLiteral("„partie.GVN“") : QStringLiteral("ohne Namen"))
                 .arg(erwartet.AnzGruppen)
                 .arg(erwartet.AnzJahre)
                 .arg(zuletzt.toString(QStringLiteral("dd.MM.yyyy")),
                      zuletzt.toString(QStringLiteral("HH:mm"))));
    QCOMPARE(frage.titel, QStringLiteral("Wiederherstellung"));
    QVERIFY(frage.symbol == Symbol::Frage);
    QVERIFY(frage.knoepfe == Knoepfe::JaNein);

    // Every figure back, the board on the group and year it showed.
    QVERIFY(b.hf.spiel() == erwartet);
    QCOMPARE(b.hf.werte().Kalenderjahr, 1502);
    QVERIFY(b.brett()->findChild<QAbstractButton*>("grpGruppe_1")->isChecked());
    const std::string name = gespeichert ? partie.toStdString() : std::string();
    QCOMPARE(b.hf.werte().Dateiname, name);
    QCOMPARE(b.hf.werte().Spielbeginn, 3600.5);
    // Newer than its file (if it has one): unsaved.
    QCOMPARE(b.hf.werte().Geaendert, 1);
    QCOMPARE(b.hf.werte().Dateiliste[0], name);
    QVERIFY(!schritte.isEmpty());
    QCOMPARE(schritte.last().at(0).toString(), QStringLiteral("Wiederherstellung"));
    // Still unsaved: the recovery file stays and follows the game.
    b.w.Abwarten();
    QVERIFY(Lesbar(test::Lesen(b.w.datei())));
    QCOMPARE(SitzungVon(test::Lesen(b.w.datei())).Spielbeginn, 3600.5);
    QCOMPARE(SitzungVon(test::Lesen(b.w.datei())).Bemerkung, bemerkung.toStdString());
    // The record goes on from where it was.
    const Spielprotokoll& zurueck = b.hf.sitzung().protokoll();
    QVERIFY(zurueck.anzahl() >= protokoll.anzahl());
    for (std::size_t i = 0; i < protokoll.anzahl(); ++i)
        QVERIFY(zurueck.eintrag(i) == protokoll.eintrag(i));
    // The restored game starts the history: undo keeps it.
    QVERIFY(!b.hf.verlauf().rueckgaengigMoeglich());
    b.hf.verlauf().Rueckgaengig();
    QVERIFY(b.hf.spiel() == erwartet);
}

void WiederherstellungTest::neinVerwirft() {
    QTemporaryDir tmp;
    const QByteArray bytes = Hinterlassen(tmp.filePath("wiederherstellung.GVN"));
    Anlegen(tmp.filePath("verworfen.GVN"), "ein älteres");
    Programm a(tmp.path());
    const Spiel vorher = a.hf.spiel();
    a.p.antworten.push_back(Antwort::Nein);
    QVERIFY(!a.w.Anbieten());
    QCOMPARE(a.p.nachrichten.size(), 1);
    QVERIFY(!QFile::exists(a.w.datei()));
    QCOMPARE(a.w.verworfen(), tmp.filePath("verworfen.GVN"));
    QCOMPARE(test::Lesen(a.w.verworfen()), bytes);
    // Where the game went, and how it comes back.
    QCOMPARE(Meldungstext(a.hf), QStringLiteral("Das Spiel liegt jetzt in\n") + a.w.verworfen() +
                                     QStringLiteral("\n„Öffnen“ liest es wieder ein\n"
                                                    "(„Versteckte Ordner zeigen“)."));
    QVERIFY(a.hf.spiel() == vorher);
    QCOMPARE(a.hf.werte().Geaendert, 0);
    QCOMPARE(a.hf.werte().Dateiname, std::string());
}

void WiederherstellungTest::beschaedigtWirdGemeldet_data() {
    QTest::addColumn<int>("art");
    QTest::newRow("abgeschnitten") << 0;
    QTest::newRow("ohne Schluss") << 1;
    QTest::newRow("keine Spieldatei") << 2;
    QTest::newRow("leer") << 3;
    // A name far beyond the system's path limit names no file: refused at once.
    QTest::newRow("Pfad zu lang") << 4;
    QTest::newRow("Pfad knapp zu lang") << 5;
}

void WiederherstellungTest::beschaedigtWirdGemeldet() {
    QFETCH(int, art);
    QTemporaryDir tmp;
    const QString datei = tmp.filePath("wiederherstellung.GVN");
    const QByteArray ganz = Hinterlassen(datei);
    const QByteArray bytes[] = {ganz.left(ganz.size() * 2 / 3),
                                ganz.left(ganz.indexOf("[WIEDERHERSTELLUNG]")),
                                "Ein Brief\r\nan die Spielleitung\r\n",
                                "",
                                Hinterlassen(datei, 2, "/" + std::string(9 << 20, 'x')),
                                Hinterlassen(datei, 2, "/" + std::string(PATH_MAX, 'x'))};
    Anlegen(datei, bytes[art]);
    Programm a(tmp.path());
    const Spiel vorher = a.hf.spiel();
    QVERIFY(!a.w.Anbieten());
    // Said once, without the question; the start goes on with the usual game.
    QCOMPARE(a.p.nachrichten.size(), 1);
    QVERIFY(a.p.nachrichten[0].symbol == Symbol::Ausrufezeichen);
    QCOMPARE(a.p.nachrichten[0].titel, QStringLiteral("Wiederherstellung"));
    QVERIFY(a.p.nachrichten[0].text.startsWith(
        QStringLiteral("Ich kann das zuletzt bearbeitete Spiel nicht wiederherstellen.")));
    QVERIFY(a.p.nachrichten[0].text.contains(a.w.verworfen()));
    if (art >= 4)
        QVERIFY(a.p.nachrichten[0].text.contains(
            QStringLiteral("Der Dateiname des Spiels ist länger, als das System erlaubt.")));
    QVERIFY(test::Lesen(a.w.verworfen()) == bytes[art]);
    QVERIFY(!QFile::exists(datei));
    QVERIFY(a.hf.spiel() == vorher);
    QCOMPARE(a.hf.werte().Geaendert, 0);
    // The autosave goes on as usual.
    a.kaufen(1, ArtLand);
    a.w.Abwarten();
    QVERIFY(Lesbar(test::Lesen(datei)));
}

void WiederherstellungTest::zweitesProgrammHatEigeneDatei() {
    QTemporaryDir tmp;
    const QByteArray hinterlassen = Hinterlassen(tmp.filePath("wiederherstellung.GVN"));
    Programm erstes(tmp.path());
    Programm zweites(tmp.path());
    QCOMPARE(erstes.w.datei(), tmp.filePath("wiederherstellung.GVN"));
    QCOMPARE(zweites.w.datei(), tmp.filePath("wiederherstellung-2.GVN"));
    // The second neither offers the first one's file nor writes over it.
    QVERIFY(!zweites.w.Anbieten());
    QVERIFY(zweites.p.nachrichten.isEmpty());
    zweites.kaufen(4, ArtLand);
    zweites.w.Abwarten();
    QCOMPARE(test::Lesen(erstes.w.datei()), hinterlassen);
    QCOMPARE(Gelesen(test::Lesen(zweites.w.datei())).Erwerb(4, ArtLand, 1), 1);
    zweites.w.Beenden();
    QCOMPARE(test::Lesen(erstes.w.datei()), hinterlassen);
    QVERIFY(!QFile::exists(tmp.filePath("wiederherstellung-2.GVN")));
    // The first one's own question.
    erstes.p.antworten.push_back(Antwort::Ja);
    QVERIFY(erstes.w.Anbieten());
    QCOMPARE(erstes.hf.spiel().Erwerb(3, ArtLand, 1), 2);
}

// A program killed while it held its recovery file leaves its lock behind;
// the next start takes the file all the same and offers it.
void WiederherstellungTest::sperreEinesToten() {
    QTemporaryDir tmp;
    const QString sperre = tmp.filePath("wiederherstellung.GVN.lock");
    const pid_t kind = ::fork();
    if (kind == 0) {
        QLockFile l(sperre);
        ::_exit(l.tryLock() ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(sperre));
    Hinterlassen(tmp.filePath("wiederherstellung.GVN"));
    Anlegen(tmp.filePath(".wiederherstellung.GVN.a1B2c3"), "halb geschrieben");
    const QString rest =
        tmp.filePath(QString::fromStdString(TempdateiVorsilbe("wiederherstellung.GVN") + "x1Y2z3"));
    Anlegen(rest, "halb geschrieben");

    Programm a(tmp.path());
    QCOMPARE(a.w.datei(), tmp.filePath("wiederherstellung.GVN"));
    QVERIFY(!QFile::exists(tmp.filePath(".wiederherstellung.GVN.a1B2c3")));
    QVERIFY(!QFile::exists(rest));
    a.p.antworten.push_back(Antwort::Ja);
    QVERIFY(a.w.Anbieten());
    QCOMPARE(a.hf.spiel().Erwerb(3, ArtLand, 1), 2);
}

// Two programs on one home, both killed: each game left behind is offered,
// one question each, and a slot a running program holds is not.
void WiederherstellungTest::jederVerwaistePlatz() {
    QTemporaryDir tmp;
    const QByteArray erster = Hinterlassen(tmp.filePath("wiederherstellung.GVN"), 2);
    const QByteArray zweiter = Hinterlassen(tmp.filePath("wiederherstellung-2.GVN"), 5);
    Hinterlassen(tmp.filePath("wiederherstellung-4.GVN"), 7);
    QLockFile lebt(tmp.filePath("wiederherstellung-4.GVN.lock"));
    QVERIFY(lebt.tryLock());

    Programm a(tmp.path());
    QCOMPARE(a.w.datei(), tmp.filePath("wiederherstellung.GVN"));
    a.p.antworten = {Antwort::Nein, Antwort::Ja};
    QVERIFY(a.w.Anbieten());
    QCOMPARE(a.p.nachrichten.size(), 2);
    QCOMPARE(test::Lesen(tmp.filePath("verworfen.GVN")), erster);
    // The second game is in play and goes on in this program's slot.
    QCOMPARE(a.hf.spiel().Erwerb(3, ArtLand, 1), 5);
    QCOMPARE(test::Lesen(a.w.datei()), zweiter);
    QVERIFY(!QFile::exists(tmp.filePath("wiederherstellung-2.GVN")));
    QVERIFY(QFile::exists(tmp.filePath("wiederherstellung-4.GVN")));

    // Both given up: each keeps a file of its own.
    a.w.Beenden();
    lebt.unlock();
    Hinterlassen(tmp.filePath("wiederherstellung-3.GVN"), 3);
    Programm b(tmp.path());
    b.p.antworten = {Antwort::Nein, Antwort::Nein};
    QVERIFY(!b.w.Anbieten());
    QCOMPARE(b.p.nachrichten.size(), 2);
    QCOMPARE(Gelesen(test::Lesen(tmp.filePath("verworfen.GVN"))).Erwerb(3, ArtLand, 1), 3);
    QCOMPARE(Gelesen(test::Lesen(tmp.filePath("verworfen-2.GVN"))).Erwerb(3, ArtLand, 1), 7);
    QCOMPARE(b.w.verworfen(), tmp.filePath("verworfen-2.GVN"));
    QVERIFY(Meldungstext(b.hf).contains(b.w.verworfen()));
}

// Killed after the save but before the recovery file went: the file holds
// the game, so nothing is asked and nothing kept.
void WiederherstellungTest::gesichertesOhneFrage() {
    QTemporaryDir tmp;
    const QString partie = tmp.filePath("partie.GVN");
    const QByteArray bytes =
        Hinterlassen(tmp.filePath("wiederherstellung.GVN"), 2, partie.toStdString());
    Anlegen(partie, bytes.left(bytes.indexOf("[WIEDERHERSTELLUNG]")));
    Hinterlassen(tmp.filePath("wiederherstellung-2.GVN"), 3, partie.toStdString());
    Programm a(tmp.path());
    const Spiel vorher = a.hf.spiel();
    a.p.antworten = {Antwort::Nein};
    QVERIFY(!a.w.Anbieten());
    // Only the game the file does not hold is asked about.
    QCOMPARE(a.p.nachrichten.size(), 1);
    QVERIFY(a.p.nachrichten[0].text.contains(QStringLiteral("„partie.GVN“")));
    QVERIFY(!QFile::exists(tmp.filePath("wiederherstellung.GVN")));
    QCOMPARE(Gelesen(test::Lesen(tmp.filePath("verworfen.GVN"))).Erwerb(3, ArtLand, 1), 3);
    QVERIFY(a.hf.spiel() == vorher);
}

// A link planted at the recovery file's path is not written through, and
// the program's files are the user's alone whatever the creation mask.
void WiederherstellungTest::linkAnEigenemPfad() {
    QTemporaryDir tmp;
    const mode_t maske = ::umask(022);
    const QString brief = tmp.filePath("brief.txt"), datei = tmp.filePath("wiederherstellung.GVN");
    Anlegen(brief, "ein Brief");
    QVERIFY(QFile::link(brief, datei));
    QVERIFY(QFile::link(brief, tmp.filePath("verworfen.GVN")));
    {
        Programm a(tmp.path());
        QVERIFY(!a.w.Anbieten());
        QVERIFY(a.p.nachrichten.isEmpty());
        a.kaufen(1, ArtLand);
        a.w.Abwarten();
        QVERIFY(!QFileInfo(datei).isSymLink());
        QVERIFY(Lesbar(test::Lesen(datei)));
        QCOMPARE(Rechte(datei), mode_t{0600});
        QCOMPARE(Rechte(datei + QStringLiteral(".lock")), mode_t{0600});
    }
    // Given up at the next start, it replaces the link there too.
    Programm b(tmp.path());
    b.p.antworten = {Antwort::Nein};
    QVERIFY(!b.w.Anbieten());
    QVERIFY(!QFileInfo(b.w.verworfen()).isSymLink());
    QCOMPARE(Rechte(b.w.verworfen()), mode_t{0600});
    ::umask(maske);
    QCOMPARE(test::Lesen(brief), QByteArray("ein Brief"));
}

// What a kill left of taking away a dead program's lock goes at the next
// start; one that may be in use just now stays.
void WiederherstellungTest::alteRmlockWeg() {
    QTemporaryDir tmp;
    const QStringList alt = {QStringLiteral("wiederherstellung.GVN.lock.rmlock"),
                             QStringLiteral("wiederherstellung.GVN.lock.rmlock.rmlock.rmlock")};
    const QString frisch = QStringLiteral("wiederherstellung-2.GVN.lock.rmlock");
    for (const QString& n : alt + QStringList{frisch}) {
        QFile f(tmp.filePath(n));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1\n");
        f.flush();
        if (n != frisch)
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
    }
    Programm a(tmp.path());
    for (const QString& n : alt)
        QVERIFY2(!QFile::exists(tmp.filePath(n)), qPrintable(n));
    QVERIFY(QFile::exists(tmp.filePath(frisch)));
}

QTEST_MAIN(WiederherstellungTest)
#include "wiederherstellung_test.moc"

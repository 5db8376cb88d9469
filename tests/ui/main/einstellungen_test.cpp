// The settings file: written at the end and read at the next start, "&Laden"
// and "&Speichern", and files that are damaged or cannot be read. Every file
// lives in a temporary folder; the user's own settings are never touched.
#include "tests/support/niemand.h"
#include "tests/ui/support/fensterhilfen.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/main/einstellungen.h"
#include "ui/main/frmMDI.h"
#include "ui/main/statusleiste.h"
#include "ui/room/gruppenseiten.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace varlo;
using namespace varlo::ui;
using ui::test::Eintrag;
using ui::test::Schreiben;
using varlo::test::AlsNiemand;

namespace {

// The status line of a GET of `pfad` on 127.0.0.1:port; empty when no answer
// came within five seconds.
QByteArray Statuszeile(int port, const QByteArray& pfad) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray antwort;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const QByteArray anfrage = "GET " + pfad + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (::send(fd, anfrage.constData(), static_cast<std::size_t>(anfrage.size()), 0) ==
            anfrage.size()) {
            char puffer[512];
            pollfd p{fd, POLLIN, 0};
            while (!antwort.contains("\r\n") && ::poll(&p, 1, 5000) > 0) {
                const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
                if (n <= 0) break;
                antwort.append(puffer, static_cast<qsizetype>(n));
            }
        }
    }
    ::close(fd);
    return antwort.left(antwort.indexOf("\r\n"));
}

Einstellungen Beispiel(const QString& ordner) {
    Einstellungen e;
    e.Dateiliste = {QStringLiteral("/spiele/Übung, erste.GVN"), QStringLiteral("/a&b/ZWEI.GVN"),
                    QString(), QStringLiteral("/spiele/VIER.GVN")};
    e.optionen = {false, false, true, true, true, {}};
    // The audience window's choice per screen set-up, keys with "x", "+" and ",".
    e.optionen.PublikumVorne = {{QStringLiteral("1920x1080+0+0"), false},
                                {QStringLiteral("1280x720+1920+0,1920x1080+0+0"), true}};
    e.optionen.PublikumKontrast = true;
    e.optionen.RueckblickTakt = 8;
    e.optionen.Systemdateidialog = true;
    e.optionen.VersteckteOrdner = true;
    e.Ordner = ordner;
    e.Geometrie = QByteArray("\x01\x02\x00\xFF=;,\"", 9);
    e.Maximiert = false;
    e.druck.gesetzt = true;
    e.druck.datei = QStringLiteral("/tmp/aus gabe.pdf");
    e.druck.seitengroesse = 5;
    e.druck.ausrichtung = 1;
    e.druck.raender = QMarginsF(10, 12.5, 10, 20);
    e.druck.farbe = false;
    return e;
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nicht lesbar)");
}

} // namespace

class EinstellungenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void schreibenUndLesen();
    void dateiformBleibt();
    void zweiterStart();
    void ladenUndSpeichern();
    void lageBleibt_data();
    void lageBleibt();
    void beschaedigt_data();
    void beschaedigt();
    void unlesbar();
    void gesperrt();
    void rohrStattDatei();
    void zweiProgrammeBehaltenIhreDateien();
    void gehaltenOhneEnde();
    void eigeneDatei();
    void verknuepfungWirdErsetzt();
};

void EinstellungenTest::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("varlo"));
    QVERIFY(Einstellungsdatei().endsWith(QStringLiteral("/varlo/varlo.ini")));
    QVERIFY(!Einstellungsdatei().startsWith(QDir::homePath() + QStringLiteral("/.config/")));
}

void EinstellungenTest::schreibenUndLesen() {
    QTemporaryDir tmp;
    // The folder is made when it is missing.
    const QString pfad = tmp.filePath("neu/varlo.ini");
    const Einstellungen e = Beispiel(tmp.path());
    QString meldung;
    QVERIFY(EinstellungenSchreiben(pfad, e, &meldung));
    QVERIFY(meldung.isEmpty());
    QVERIFY(EinstellungenLesen(pfad, &meldung) == e);
    QVERIFY(meldung.isEmpty());
    // Missing: the start values, without a word.
    QVERIFY(EinstellungenLesen(tmp.filePath("fehlt.ini"), &meldung) == Einstellungen{});
    QVERIFY(meldung.isEmpty());
}

// The file a run writes, to the letter: older and newer runs read it alike.
void EinstellungenTest::dateiformBleibt() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    Einstellungen e = Beispiel(QStringLiteral("/spiele"));
    e.optionen.PublikumVorne = {{QStringLiteral("1920x1080+0+0"), false}};
    e.druck.seitengroesse = 30; // QPageSize::Custom
    e.druck.eigeneGroesse = QSizeF(100.5, 200);
    e.SeitenPort = 8081;
    e.optionen.Brettgroesse = 150;
    QVERIFY(EinstellungenSchreiben(pfad, e));
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray soll = "[Dateidialog]\n"
                            "DesSystems=true\n"
                            "Ordner=/spiele\n"
                            "VersteckteOrdner=true\n"
                            "\n"
                            "[Dateiliste]\n"
                            "Datei1=\"/spiele/Übung, erste.GVN\"\n"
                            "Datei2=/a&b/ZWEI.GVN\n"
                            "Datei3=\n"
                            "Datei4=/spiele/VIER.GVN\n"
                            "\n"
                            "[Drucker]\n"
                            "Ausrichtung=1\n"
                            "Breite=100.5\n"
                            "Datei=/tmp/aus gabe.pdf\n"
                            "Farbe=false\n"
                            "Hoehe=200\n"
                            "Name=\n"
                            "Raender=10, 12.5, 10, 20\n"
                            "Seitengroesse=30\n"
                            "\n"
                            "[Gruppenseiten]\n"
                            "Adresse=0.0.0.0\n"
                            "An=false\n"
                            "Port=8081\n"
                            "\n"
                            "[Hauptfenster]\n"
                            "Geometrie=\"@ByteArray(\\x1\\x2\\0\\xff=;,\\\"\\0)\"\n"
                            "Maximiert=false\n"
                            "\n"
                            "[Optionen]\n"
                            "BackUp=true\n"
                            "Brettgroesse=150\n"
                            "Hilfepaneel=false\n"
                            "Nullwerte=true\n"
                            "PublikumKontrast=true\n"
                            "RueckblickTakt=8\n"
                            "SchmaleSpalten=true\n"
                            "Toolbar=false\n"
                            "\n"
                            "[PublikumImVordergrund]\n"
                            "1920x1080%2B0%2B0=false\n";
    QCOMPARE(f.readAll().replace('\r', ""), soll);
    QVERIFY(EinstellungenLesen(pfad) == e);
    // Without a printer set up nor a size of the audience window's place.
    e.druck = Druckeinstellung();
    e.optionen.PublikumVorne.clear();
    QVERIFY(EinstellungenSchreiben(pfad, e));
    QVERIFY(EinstellungenLesen(pfad) == e);
}

// What the first run left is there at the second start.
void EinstellungenTest::zweiterStart() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    QRect lage;
    {
        ui::test::SkriptPlattform p;
        frmMDI hf(p);
        hf.EinstellungenBenutzen(pfad);
        QVERIFY(hf.startMaximiert());
        for (int i = 0; i < 4; ++i)
            QVERIFY(!Eintrag(hf, QStringLiteral("mDateiGeoeffnet_%1").arg(i))->isVisible());
        hf.setGeometry(40, 50, 900, 640);
        hf.show();
        lage = hf.geometry();
        hf.sitzung().setDateiliste({"/spiele/ERSTES.GVN", "/spiele/R&D.GVN", "", ""});
        Eintrag(hf, "mOpti_0")->trigger();
        Eintrag(hf, "mSchmaleSpalten")->trigger();
        Eintrag(hf, "mNullwert")->trigger();
        Eintrag(hf, "mKontrast")->trigger();
        Eintrag(hf, "mRueckblickTakt_2")->trigger();
        hf.sitzung().setSicherungAn(true);
        hf.befehle().dialog().OrdnerZeigen(tmp.path());
        hf.close();
    }
    QVERIFY(QFileInfo::exists(pfad));
    ui::test::SkriptPlattform p;
    frmMDI hf(p);
    hf.EinstellungenBenutzen(pfad);
    QVERIFY(!hf.startMaximiert());
    hf.show();
    QCOMPARE(hf.geometry().size(), lage.size());
    QCOMPARE(hf.werte().Dateiliste[1], std::string("/spiele/R&D.GVN"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(Eintrag(hf, QStringLiteral("mDateiGeoeffnet_%1").arg(i))->isVisible(), i < 2);
    Optionen o;
    o.Toolbar = false;
    o.SchmaleSpalten = o.Nullwerte = o.BackUp = o.PublikumKontrast = true;
    o.RueckblickTakt = 2;
    QVERIFY(hf.optionenJetzt() == o);
    QVERIFY(Eintrag(hf, "mKontrast")->isChecked());
    QVERIFY(!hf.findChild<QWidget*>("Toolbar")->isVisible());
    QVERIFY(Eintrag(hf, "mBackUp")->isChecked());
    QCOMPARE(hf.werte().Nullwerte, 1);
    QCOMPARE(QDir(hf.befehle().dialog().ordner()), QDir(tmp.path()));
}

void EinstellungenTest::ladenUndSpeichern() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    ui::test::SkriptPlattform p;
    frmMDI hf(p);
    hf.EinstellungenBenutzen(pfad);
    hf.sitzung().setDateiliste({"/spiele/JETZT.GVN", "", "", ""});
    Eintrag(hf, "mIni_1")->trigger();
    QCOMPARE(hf.statusleiste()->caption(), QStringLiteral("  Einstellungen gespeichert"));
    QCOMPARE(EinstellungenLesen(pfad).Dateiliste[0], QStringLiteral("/spiele/JETZT.GVN"));

    Einstellungen e = EinstellungenLesen(pfad);
    e.Dateiliste[2] = QStringLiteral("/spiele/DAZU.GVN");
    e.optionen.Hilfepaneel = false;
    QVERIFY(EinstellungenSchreiben(pfad, e));
    Eintrag(hf, "mIni_0")->trigger();
    QCOMPARE(hf.werte().Dateiliste[2], std::string("/spiele/DAZU.GVN"));
    QVERIFY(Eintrag(hf, "mDateiGeoeffnet_2")->isVisible());
    QVERIFY(!Eintrag(hf, "mOpti_2")->isChecked());
    QVERIFY(!hf.statusleiste()->isVisible());
}

void EinstellungenTest::lageBleibt_data() {
    // The place of the frame and the size inside it, relative to the screen's
    // free area (empty: where the first start put the window, all of it); without a frame the
    // window stands for one on a screen without a window manager.
    QTest::addColumn<QRect>("lage");
    QTest::addColumn<bool>("maximiert");
    QTest::addColumn<bool>("rahmen");
    QTest::newRow("maximiert") << QRect() << true << true;
    QTest::newRow("maximiert, ohne Rahmen") << QRect() << true << false;
    QTest::newRow("ganzer Schirm, ohne Rahmen") << QRect() << false << false;
    QTest::newRow("am oberen Rand") << QRect(30, 0, 600, 400) << false << true;
    QTest::newRow("am oberen Rand, ohne Rahmen") << QRect(30, 0, 600, 400) << false << false;
    QTest::newRow("mitten auf dem Schirm") << QRect(40, 50, 600, 400) << false << true;
}

// Start and end, again and again: the window comes back where it was, and so
// does the place it returns to from maximised. A window at the top of the
// screen must not move down by a title bar at each start.
void EinstellungenTest::lageBleibt() {
    QFETCH(QRect, lage);
    QFETCH(bool, maximiert);
    QFETCH(bool, rahmen);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    QRect fenster, normal;
    for (int lauf = 0; lauf < 3; ++lauf) {
        ui::test::SkriptPlattform p;
        frmMDI hf(p);
        hf.setWindowFlag(Qt::FramelessWindowHint, !rahmen);
        HauptfensterZeigen(hf, pfad);
        QVERIFY(QTest::qWaitForWindowExposed(&hf));
        if (lauf == 0) {
            if (!maximiert) hf.showNormal();
            if (!lage.isEmpty()) {
                hf.move(lage.topLeft() + hf.screen()->availableGeometry().topLeft());
                hf.resize(lage.size());
            }
            QCoreApplication::processEvents();
            fenster = hf.geometry();
            normal = hf.normalGeometry();
        } else {
            QCOMPARE(hf.geometry(), fenster);
            QCOMPARE(hf.normalGeometry(), normal);
        }
        QCOMPARE(hf.isMaximized(), maximiert);
        if (!lage.isEmpty()) QCOMPARE(hf.frameGeometry().topLeft(), lage.topLeft());
        hf.close();
    }
}

void EinstellungenTest::beschaedigt_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("Zeile ohne Wert") << QByteArray("[Optionen]\nToolbar=false\nkaputt\n");
    QTest::newRow("kein Wahrheitswert") << QByteArray("[Optionen]\nToolbar=vielleicht\n");
    QTest::newRow("Takt keine Zahl") << QByteArray("[Optionen]\nRueckblickTakt=schnell\n");
    QTest::newRow("Seitengröße zu groß") << QByteArray("[Drucker]\nName=\nSeitengroesse=99999\n");
    QTest::newRow("Ausrichtung weder hoch noch quer")
        << QByteArray("[Drucker]\nName=\nAusrichtung=2\n");
    QTest::newRow("Ränder unvollständig") << QByteArray("[Drucker]\nName=x\nRaender=1, 2\n");
    QTest::newRow("Geometrie als Text") << QByteArray("[Hauptfenster]\nGeometrie=hallo\n");
    QTest::newRow("Binärmüll") << QByteArray("\xFF\xFE\x00[[[=\x01\n\x80\x81", 12);
}

// A damaged file: the start values and a line in the status bar, never a crash;
// the end of the run writes a whole file again.
void EinstellungenTest::beschaedigt() {
    QFETCH(QByteArray, inhalt);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    Schreiben(pfad, inhalt);
    QString meldung;
    QVERIFY(EinstellungenLesen(pfad, &meldung) == Einstellungen{});
    QVERIFY2(meldung.contains(QStringLiteral("beschädigt")), qPrintable(meldung));

    ui::test::SkriptPlattform p;
    {
        frmMDI hf(p);
        hf.EinstellungenBenutzen(pfad);
        QVERIFY(hf.optionenJetzt() == Optionen{});
        QCOMPARE(hf.statusleiste()->caption(), meldung);
        hf.sitzung().setDateiliste({"/spiele/DANACH.GVN", "", "", ""});
        hf.show();
        // Rewritten whole: the write says its own result, not the read's.
        Eintrag(hf, "mIni_1")->trigger();
        QCOMPARE(hf.statusleiste()->caption(), QStringLiteral("  Einstellungen gespeichert"));
        Schreiben(pfad, inhalt);
        p.nachrichten.clear();
        hf.close();
        QCOMPARE(p.nachrichten.size(), 0); // the end wrote it without a word
    }
    QString danach;
    QCOMPARE(EinstellungenLesen(pfad, &danach).Dateiliste[0], QStringLiteral("/spiele/DANACH.GVN"));
    QVERIFY(danach.isEmpty());
}

void EinstellungenTest::unlesbar() {
    QTemporaryDir tmp;
    // A folder where the file should be can be neither read nor written.
    const QString pfad = tmp.filePath("varlo.ini");
    QVERIFY(QDir().mkpath(pfad));
    QString meldung;
    QVERIFY(EinstellungenLesen(pfad, &meldung) == Einstellungen{});
    QVERIFY(meldung.contains(QStringLiteral("nicht lesbar")));
    ui::test::SkriptPlattform p;
    frmMDI hf(p);
    hf.EinstellungenBenutzen(pfad);
    QCOMPARE(hf.statusleiste()->caption(), meldung);
    Eintrag(hf, "mIni_1")->trigger();
    // The reason first: a narrow status line cuts the path, not the reason.
    QVERIFY(hf.statusleiste()->caption().startsWith(
        QStringLiteral("  Einstellungen nicht gespeichert: keine gewöhnliche Datei")));
    hf.show();
    p.nachrichten.clear();
    hf.close(); // no crash, no question; the failed write is told
    QCOMPARE(p.nachrichten.size(), 1);
    QVERIFY(p.nachrichten[0].text.startsWith(QStringLiteral("Einstellungen nicht gespeichert")));
    QVERIFY(QFileInfo(pfad).isDir());
}

// A file the user may not read and a folder he may not write in: the start
// values, a German line each, nothing else.
void EinstellungenTest::gesperrt() {
    QTemporaryDir tmp;
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    const QString pfad = tmp.filePath("varlo.ini");
    QVERIFY(EinstellungenSchreiben(pfad, Beispiel(tmp.path())));
    QFile::setPermissions(pfad, QFileDevice::WriteOwner);
    const int ergebnis = AlsNiemand([&] {
        QString meldung;
        if (!(EinstellungenLesen(pfad, &meldung) == Einstellungen{})) return 1;
        if (!meldung.contains(QStringLiteral("nicht lesbar"))) return 2;
        if (EinstellungenSchreiben(tmp.filePath("neu.ini"), Einstellungen{}, &meldung)) return 3;
        if (!meldung.contains(QStringLiteral("kein Schreibrecht"))) return 4;
        return 0;
    });
    QCOMPARE(ergebnis, 0);
    QVERIFY(!QFileInfo::exists(tmp.filePath("neu.ini")));
}

// A named pipe where the file should be: reading already refuses it, and
// writing must not open it (that would wait for good), at "&Speichern" and at
// the end alike.
void EinstellungenTest::rohrStattDatei() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    QCOMPARE(mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    QString meldung;
    QVERIFY(!EinstellungenSchreiben(pfad, Einstellungen{}, &meldung));
    QVERIFY(meldung.contains(QStringLiteral("keine gewöhnliche Datei")));
    ui::test::SkriptPlattform p;
    {
        frmMDI hf(p);
        hf.EinstellungenBenutzen(pfad);
        Eintrag(hf, "mIni_1")->trigger();
        QVERIFY(hf.statusleiste()->caption().contains(QStringLiteral("nicht gespeichert")));
        hf.show();
        p.nachrichten.clear();
        hf.close();
    }
    QCOMPARE(p.nachrichten.size(), 1);
    QVERIFY(QFileInfo(pfad).exists() && !QFileInfo(pfad).isFile());
}

// Two programs on one settings file, ending one after the other: the recent
// files of both stay, the last one's first.
void EinstellungenTest::zweiProgrammeBehaltenIhreDateien() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    ui::test::SkriptPlattform p;
    auto hf1 = std::make_unique<frmMDI>(p);
    auto hf2 = std::make_unique<frmMDI>(p);
    hf1->EinstellungenBenutzen(pfad);
    hf2->EinstellungenBenutzen(pfad);
    hf1->sitzung().setDateiliste({"/spiele/ERSTES.GVN", "", "", ""});
    hf2->sitzung().setDateiliste({"/spiele/ZWEITES.GVN", "/spiele/ERSTES.GVN", "", ""});
    hf1->show();
    hf1->close();
    hf2->show();
    hf2->close();
    const Einstellungen e = EinstellungenLesen(pfad);
    QCOMPARE(e.Dateiliste[0], QStringLiteral("/spiele/ZWEITES.GVN"));
    QCOMPARE(e.Dateiliste[1], QStringLiteral("/spiele/ERSTES.GVN"));
    QVERIFY(e.Dateiliste[2].isEmpty());
    hf1->show();
    hf1->sitzung().setDateiliste({"/spiele/DRITTES.GVN", "", "", ""});
    hf1->close();
    const Einstellungen danach = EinstellungenLesen(pfad);
    QCOMPARE(danach.Dateiliste[0], QStringLiteral("/spiele/DRITTES.GVN"));
    QCOMPARE(danach.Dateiliste[1], QStringLiteral("/spiele/ZWEITES.GVN"));
    QCOMPARE(danach.Dateiliste[2], QStringLiteral("/spiele/ERSTES.GVN"));
}

// Every kept setting goes to the file as it changes: a program that never
// ends normally (destroyed without closing, as a crash leaves it) loses none,
// and the group pages come back where they listened, with the same codes.
void EinstellungenTest::gehaltenOhneEnde() {
    QTemporaryDir tmp;
    const QByteArray heim = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(tmp.path()));
    const QString pfad = tmp.filePath("varlo.ini");
    QString adresse;
    int port = 0;
    {
        ui::test::SkriptPlattform p;
        frmMDI hf(p);
        hf.EinstellungenBenutzen(pfad);
        hf.show();
        auto liste = hf.werte().Dateiliste;
        liste[0] = "/spiele/ERSTES.GVN";
        hf.sitzung().setDateiliste(liste);
        QTRY_COMPARE(EinstellungenLesen(pfad).Dateiliste[0], QStringLiteral("/spiele/ERSTES.GVN"));
        Eintrag(hf, "mOpti_0")->trigger();
        QTRY_VERIFY(!EinstellungenLesen(pfad).optionen.Toolbar);
        Eintrag(hf, "mKontrast")->trigger();
        QTRY_VERIFY(EinstellungenLesen(pfad).optionen.PublikumKontrast);
        Eintrag(hf, "mRueckblickTakt_2")->trigger();
        QTRY_COMPARE(EinstellungenLesen(pfad).optionen.RueckblickTakt, 5);
        Eintrag(hf, "mPublikumVorne")->trigger();
        QTRY_COMPARE(EinstellungenLesen(pfad).optionen.PublikumVorne.size(), std::size_t{1});
        QString fehler;
        QVERIFY2(hf.gruppenseiten().Starten(QStringLiteral("127.0.0.1"), 0, fehler),
                 qPrintable(fehler));
        port = hf.gruppenseiten().port();
        adresse = hf.gruppenseiten().seitenadresse(1);
        QTRY_VERIFY(EinstellungenLesen(pfad).SeitenAn);
        const Einstellungen e = EinstellungenLesen(pfad);
        QCOMPARE(e.SeitenAdresse, QStringLiteral("127.0.0.1"));
        QCOMPARE(e.SeitenPort, port);
    }
    ui::test::SkriptPlattform p;
    frmMDI hf(p);
    hf.EinstellungenBenutzen(pfad);
    QCOMPARE(hf.werte().Dateiliste[0], std::string("/spiele/ERSTES.GVN"));
    QVERIFY(hf.optionenJetzt().PublikumKontrast);
    QVERIFY(!hf.optionenJetzt().Toolbar);
    // After the recovery of the game: the pages on again, the same cards valid.
    hf.SeitenWiederEinschalten();
    QVERIFY(hf.gruppenseiten().an());
    QCOMPARE(hf.gruppenseiten().port(), port);
    QCOMPARE(hf.gruppenseiten().seitenadresse(1), adresse);
    // The first group's card answers.
    const QByteArray weg = adresse.mid(adresse.indexOf(QLatin1Char('/'), 7)).toLatin1();
    QCOMPARE(Statuszeile(port, weg), QByteArray("HTTP/1.1 200 OK"));
    hf.gruppenseiten().Beenden();
    qputenv("HOME", heim);
}

// The settings are a file of the program's own: the user's alone (0600),
// replaced whole (nothing of the old one or of a write under way is left in
// its folder).
void EinstellungenTest::eigeneDatei() {
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath("varlo.ini");
    const mode_t maske = ::umask(022);
    QString meldung;
    const bool geschrieben = EinstellungenSchreiben(pfad, Beispiel(tmp.path()), &meldung);
    ::umask(maske);
    QVERIFY2(geschrieben, qPrintable(meldung));
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(pfad).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, 0600u);
    ::chmod(QFile::encodeName(pfad).constData(), 0644);
    QVERIFY(EinstellungenSchreiben(pfad, Einstellungen{}));
    QCOMPARE(::lstat(QFile::encodeName(pfad).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, 0600u);
    QVERIFY(EinstellungenLesen(pfad) == Einstellungen{});
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("varlo.ini")});
}

// A link planted where the settings belong is replaced by the file; the file
// it pointed to stays as it was, whoever owns it. Run as a normal user, for
// whom a followed link would be the only way to the other file.
void EinstellungenTest::verknuepfungWirdErsetzt() {
    QTemporaryDir tmp;
    const QString ordner = tmp.filePath("einstellungen");
    QVERIFY(QDir().mkpath(ordner));
    const QByteArray o = QFile::encodeName(ordner);
    QCOMPARE(::chown(o.constData(), varlo::test::Niemand, varlo::test::Niemand), 0);
    QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    const QString pfad = ordner + QStringLiteral("/varlo.ini");
    // One target the user may write (his own other file), one he may not.
    const QString eigenes = ordner + QStringLiteral("/notizen.txt"),
                  fremdes = tmp.filePath(QStringLiteral("fremd.txt"));
    Schreiben(eigenes, "meine Notizen\n");
    QCOMPARE(
        ::chown(QFile::encodeName(eigenes).constData(), varlo::test::Niemand, varlo::test::Niemand),
        0);
    Schreiben(fremdes, "nicht deins\n");
    for (const QString& ziel : {eigenes, fremdes}) {
        QFile::remove(pfad);
        QVERIFY(QFile::link(ziel, pfad));
        const Einstellungen e = Beispiel(tmp.path());
        const int ergebnis = AlsNiemand([&] {
            QString meldung;
            // Read: not followed either; the start values and a word why.
            if (!(EinstellungenLesen(pfad, &meldung) == Einstellungen{})) return 1;
            if (!meldung.contains(QStringLiteral("Verknüpfung"))) return 2;
            if (!EinstellungenSchreiben(pfad, e, &meldung)) return 3;
            if (QFileInfo(pfad).isSymLink() || !QFileInfo(pfad).isFile()) return 4;
            if (!(EinstellungenLesen(pfad) == e)) return 5;
            return 0;
        });
        QCOMPARE(ergebnis, 0);
        QCOMPARE(Inhalt(eigenes), QByteArray("meine Notizen\n"));
        QCOMPARE(Inhalt(fremdes), QByteArray("nicht deins\n"));
        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(pfad).constData(), &st), 0);
        QCOMPARE(st.st_uid, varlo::test::Niemand);
        QCOMPARE(st.st_mode & 07777, 0600u);
    }
}

QTEST_MAIN(EinstellungenTest)
#include "einstellungen_test.moc"

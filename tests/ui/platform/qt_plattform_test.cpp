// The Qt platform: boxes driven by a timer, tool programs, free memory.
#include "ui/platform/qt_plattform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace varlo;
using namespace varlo::ui;

namespace {
// Runs `aktion` on the modal box once it is up.
template <class Box, class F> void Sobald(F aktion) {
    // The call that opens a box blocks until it closes, so this timer has to be queued first; it
    // fires inside the box's own event loop. `aktion` is copied into the lambda, but what it
    // captures by reference must outlive that blocking call.
    QTimer::singleShot(0, [aktion] {
        // Waits until a modal window of exactly the wanted kind is up; on a timeout the macro
        // leaves the lambda, so `aktion` is never handed a null pointer.
        QTRY_VERIFY(qobject_cast<Box*>(QApplication::activeModalWidget()));
        aktion(qobject_cast<Box*>(QApplication::activeModalWidget()));
    });
}

// Sets an environment variable for one scope and puts the old state back at its end, so that no
// test leaks into the next.
struct Umgebung {
    QByteArray name, alt;
    // Keeps "unset" apart from "set but empty", for which `qgetenv` gives the same empty array.
    bool war;
    Umgebung(const char* n, const QByteArray& wert)
        : name(n), alt(qgetenv(n)), war(qEnvironmentVariableIsSet(n)) {
        // The old value is already saved by the initialisers above; the new one may only be
        // written now.
        qputenv(n, wert);
    }
    ~Umgebung() {
        if (war)
            qputenv(name.constData(), alt);
        else
            qunsetenv(name.constData());
    }
};
} // namespace

class PlattformTest : public QObject {
    Q_OBJECT
  private slots:
    void nachricht_data();
    void nachricht();
    void zeilenumbrueche();
    void eingabe();
    void reinerText();
    void memAvailable_data();
    void memAvailable();
    void freierSpeicher();
    void programmOhneShell();
    void programmFehlt();
    void uhrUndDatum();
    void klangOhneDatei();
};

void PlattformTest::nachricht_data() {
    QTest::addColumn<int>("knoepfe");
    // Escape can be 0 because that is `QMessageBox::NoButton`, which no real button has.
    QTest::addColumn<int>("knopf"); // QMessageBox::StandardButton to press, 0: Escape
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QString>("beschriftungen"); // German captions of all buttons
    QTest::newRow("Ja") << int(Knoepfe::JaNein) << int(QMessageBox::Yes) << int(Antwort::Ja)
                        << QStringLiteral("&Ja|&Nein");
    QTest::newRow("Nein") << int(Knoepfe::JaNeinAbbrechen) << int(QMessageBox::No)
                          << int(Antwort::Nein) << QStringLiteral("&Ja|&Nein|Abbrechen");
    // With both Nein and Abbrechen on offer, Escape has to mean Abbrechen.
    QTest::newRow("Abbrechen per Escape")
        << int(Knoepfe::JaNeinAbbrechen) << 0 << int(Antwort::Abbrechen)
        << QStringLiteral("&Ja|&Nein|Abbrechen");
    QTest::newRow("Wiederholen") << int(Knoepfe::WiederholenAbbrechen) << int(QMessageBox::Retry)
                                 << int(Antwort::Wiederholen)
                                 << QStringLiteral("&Wiederholen|Abbrechen");
    QTest::newRow("Ignorieren") << int(Knoepfe::AbbrechenWiederholenIgnorieren)
                                << int(QMessageBox::Ignore) << int(Antwort::Ignorieren)
                                << QStringLiteral("Ab&bruch|&Wiederholen|&Ignorieren");
    // A box with a single button has no cancel, so Escape must still come back as its OK.
    QTest::newRow("OK per Escape")
        << int(Knoepfe::OK) << 0 << int(Antwort::OK) << QStringLiteral("OK");
}

void PlattformTest::nachricht() {
    QFETCH(int, knoepfe);
    QFETCH(int, knopf);
    QFETCH(int, antwort);
    QFETCH(QString, beschriftungen);
    QtPlattform p;
    QString titel, text;
    QStringList texte;
    // The texts are read before the click, while the box still exists, and checked only after
    // `Nachricht` has returned.
    Sobald<QMessageBox>([&, knopf](QMessageBox* box) {
        titel = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            texte.append(b->text());
        // `button()` gives null for a button the box lacks, so each row may only name one from its
        // own `knoepfe`.
        if (knopf)
            box->button(QMessageBox::StandardButton(knopf))->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    const Antwort a = p.Nachricht(QStringLiteral("Frage ?"), Symbol::Frage, Knoepfe(knoepfe),
                                  QStringLiteral("Titel"));
    QCOMPARE(int(a), antwort);
    QCOMPARE(titel, QStringLiteral("Titel"));
    QCOMPARE(text, QStringLiteral("Frage ?"));
    // The button order depends on the platform's style, so both lists are sorted and only the set
    // of captions counts.
    texte.sort();
    QStringList erwartet = beschriftungen.split(QLatin1Char('|'));
    erwartet.sort();
    QCOMPARE(texte, erwartet);
}

void PlattformTest::zeilenumbrueche() {
    QtPlattform p;
    QString text;
    Sobald<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // A lone \r and a pair \r\n each become one \n: the two pairs before "Ende" give two line
    // ends, hence one blank line, where replacing character by character would give four.
    p.Nachricht(QStringLiteral("Laufwerk nicht bereit.\rVersuche es noch einmal !\r\n\r\nEnde"),
                Symbol::Ausrufezeichen, Knoepfe::OK, QStringLiteral("T"));
    QCOMPARE(text, QStringLiteral("Laufwerk nicht bereit.\nVersuche es noch einmal !\n\nEnde"));
}

void PlattformTest::eingabe() {
    QtPlattform p;
    Sobald<QInputDialog>([](QInputDialog* d) {
        QCOMPARE(d->textValue(), QStringLiteral("alt"));
        d->setTextValue(QStringLiteral("NEU.GVN"));
        d->accept();
    });
    QCOMPARE(p.Eingabe(QStringLiteral("T"), QStringLiteral("Name ?"), QStringLiteral("alt")),
             std::optional<QString>(QStringLiteral("NEU.GVN")));
    // A cancelled input is `nullopt`, distinct from an empty text that was accepted.
    Sobald<QInputDialog>([](QInputDialog* d) { d->reject(); });
    QCOMPARE(p.Eingabe(QStringLiteral("T"), QStringLiteral("Name ?"), {}), std::nullopt);
}

// Names and paths in a box are shown as they are, never read as markup.
void PlattformTest::reinerText() {
    // The tags would make a label left at Qt's automatic format treat the text as rich text.
    const QString name = QStringLiteral("<h1>GROSS.GVN und RUNDE<b>ZWEI.GVN");
    QtPlattform p;
    QStringList formate;
    auto pruefen = [&](QWidget* box) {
        // Only labels carrying the name count; a box may have others, such as one for its icon.
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text().contains(QLatin1String("GROSS")))
                formate << (l->textFormat() == Qt::PlainText ? QStringLiteral("rein")
                                                             : QStringLiteral("markup"));
    };
    Sobald<QMessageBox>([&](QMessageBox* box) {
        pruefen(box);
        box->button(QMessageBox::Ok)->click();
    });
    p.Nachricht(QStringLiteral("Datei gespeichert unter ") + name, Symbol::Keins, Knoepfe::OK,
                QStringLiteral("T"));
    Sobald<QInputDialog>([&](QInputDialog* d) {
        pruefen(d);
        d->reject();
    });
    p.Eingabe(QStringLiteral("T"), name, {});
    // One entry from each box, so a box that shows the name in no label fails as well.
    QCOMPARE(formate, QStringList({QStringLiteral("rein"), QStringLiteral("rein")}));
}

void PlattformTest::memAvailable_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("bytes");
    // MemFree stands first and must not be taken instead; 14648 kB are 14648 * 1024 = 14999552
    // bytes.
    QTest::newRow("üblich") << QByteArray(
                                   "MemTotal:  100 kB\nMemFree: 5 kB\nMemAvailable:   14648 kB\n")
                            << qint64(14648) * 1024;
    // A missing line and an unreadable number both give -1, which no real amount can be.
    QTest::newRow("fehlt") << QByteArray("MemTotal: 100 kB\n") << qint64(-1);
    QTest::newRow("kaputt") << QByteArray("MemAvailable: viel kB\n") << qint64(-1);
}

void PlattformTest::memAvailable() {
    QFETCH(QByteArray, text);
    QFETCH(qint64, bytes);
    QCOMPARE(MemAvailableAus(text), bytes);
}

void PlattformTest::freierSpeicher() {
    QtPlattform p;
    // The amount differs by machine and moment, so only its sign can be checked; the -1 for
    // "unknown" would fail.
    QVERIFY(p.FreierSpeicher() > 0);
}

void PlattformTest::programmOhneShell() {
    // Shell characters in an argument reach the program unchanged.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("a b;$(echo x)"));
    // Set before the platform object is made, so it holds whether the variable is read on
    // construction or at the start.
    Umgebung u("VARLO_EDITOR", "touch");
    QtPlattform p;
    QVERIFY(p.ProgrammStarten(Werkzeug::Editor, {datei}));
    // The program runs in a process of its own, so its file may appear only after the call has
    // returned.
    QTRY_VERIFY(QFileInfo::exists(datei));
    // Exactly one file with the full name: an argument split at the space or the semicolon would
    // leave others or none.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(datei).fileName()});
}

void PlattformTest::programmFehlt() {
    Umgebung u("VARLO_UHR", "varlo-gibt-es-nicht");
    QtPlattform p;
    QVERIFY(!p.ProgrammStarten(Werkzeug::Uhr));
    QVERIFY(p.startFehler().contains(QStringLiteral("varlo-gibt-es-nicht")));
    // With a PATH that leads nowhere no default program is found either, and the error then names
    // the variable the user can set. `leer` goes before `u`, each restoring its own variable.
    Umgebung leer("PATH", "/nirgends");
    QtPlattform q;
    QVERIFY(!q.ProgrammStarten(Werkzeug::Rechner));
    QVERIFY(q.startFehler().contains(QStringLiteral("VARLO_RECHNER")));
}

void PlattformTest::uhrUndDatum() {
    QtPlattform p;
    const double t = p.tageszeit();
    // Seconds since midnight, 24 * 3600 = 86400 itself excluded.
    QVERIFY(t >= 0 && t < 86400);
    QVERIFY(p.datum().isValid());
}

// Nothing is compared: the test passes when a missing file and an empty path both come back
// without a crash.
void PlattformTest::klangOhneDatei() {
    QtPlattform p;
    p.KlangSpielen(QStringLiteral("/nirgends/freiz_2.wav"));
    p.KlangSpielen({});
}

// Creates the QApplication the boxes need and runs the private slots, each with the rows of its
// `_data` slot if it has one.
QTEST_MAIN(PlattformTest)
#include "qt_plattform_test.moc"

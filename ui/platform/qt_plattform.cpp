/*
 * Puts message and input boxes over eltern_, starts detached tool and sound programs, and reads
 * the clock, the date and the free memory. Switch tables translate the core's enums into Qt's
 * buttons, captions, icons and tool candidates; Nachricht joins the box tables, and
 * ProgrammStarten works from the tool table. Both kinds of box hold a Fokuswaechter while they
 * run, so the focus returns when they close. ProgrammStarten is the one method that leaves state
 * behind: its outcome stays in startfehler_ for startFehler().
 */
#include "qt_plattform.h"

#include "os/system.h"

#include "ui/platform/fokus.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTime>

namespace varlo::ui {

namespace {

// Ties a Qt button to the core's answer, so that one list serves both to build a box and to
// translate the click back.
struct Knopfsatz {
    QMessageBox::StandardButton knopf;
    Antwort antwort;
};

// Qt's own button captions are English unless a translation is installed;
// the program speaks German whatever the system's language.
QString Knopftext(Antwort a) {
    switch (a) {
    case Antwort::OK:
        return QStringLiteral("OK");
    case Antwort::Abbrechen:
        return QStringLiteral("Abbrechen");
    case Antwort::Ja:
        return QStringLiteral("&Ja");
    case Antwort::Nein:
        return QStringLiteral("&Nein");
    case Antwort::Wiederholen:
        return QStringLiteral("&Wiederholen");
    case Antwort::Ignorieren:
        return QStringLiteral("&Ignorieren");
    case Antwort::Abbruch:
        return QStringLiteral("Ab&bruch");
    }
    return {};
}

// The order in the lists is the order Vorauswahl counts in: for JaNeinAbbrechen, Dritter is index
// 2 and so Abbrechen. The result has at least one entry, even for a value outside the cases;
// Nachricht relies on that when it indexes the list.
QList<Knopfsatz> KnoepfeVon(Knoepfe k) {
    using B = QMessageBox;
    switch (k) {
    case Knoepfe::OK:
        return {{B::Ok, Antwort::OK}};
    case Knoepfe::OKAbbrechen:
        return {{B::Ok, Antwort::OK}, {B::Cancel, Antwort::Abbrechen}};
    case Knoepfe::JaNein:
        return {{B::Yes, Antwort::Ja}, {B::No, Antwort::Nein}};
    case Knoepfe::JaNeinAbbrechen:
        return {{B::Yes, Antwort::Ja}, {B::No, Antwort::Nein}, {B::Cancel, Antwort::Abbrechen}};
    case Knoepfe::WiederholenAbbrechen:
        return {{B::Retry, Antwort::Wiederholen}, {B::Cancel, Antwort::Abbrechen}};
    case Knoepfe::AbbrechenWiederholenIgnorieren:
        return {{B::Abort, Antwort::Abbruch},
                {B::Retry, Antwort::Wiederholen},
                {B::Ignore, Antwort::Ignorieren}};
    }
    return {{B::Ok, Antwort::OK}};
}

QMessageBox::Icon IconVon(Symbol s) {
    switch (s) {
    case Symbol::Keins:
        return QMessageBox::NoIcon;
    case Symbol::Frage:
        return QMessageBox::Question;
    case Symbol::Ausrufezeichen:
        return QMessageBox::Warning;
    case Symbol::Stop:
        return QMessageBox::Critical;
    case Symbol::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Closing a box with Escape or its title bar answers with its cancelling button.
Antwort Schliessantwort(Knoepfe k) {
    // A box with a single OK button has no cancelling answer, so closing it counts as OK.
    switch (k) {
    case Knoepfe::OK:
        return Antwort::OK;
    case Knoepfe::JaNein:
        return Antwort::Nein;
    case Knoepfe::AbbrechenWiederholenIgnorieren:
        return Antwort::Abbruch;
    default:
        return Antwort::Abbrechen;
    }
}

} // namespace

// The order of the programs is their priority: ProgrammStarten takes the first one it finds
// installed.
Werkzeugwahl WerkzeugwahlVon(Werkzeug w) {
    switch (w) {
    case Werkzeug::Rechner:
        return {"VARLO_RECHNER",
                {"galculator", "gnome-calculator", "kcalc", "qalculate-gtk", "mate-calc", "xcalc"}};
    case Werkzeug::Uhr:
        return {"VARLO_UHR", {"gnome-clocks", "xclock"}};
    case Werkzeug::Editor:
        return {"VARLO_EDITOR",
                {"mousepad", "gedit", "gnome-text-editor", "kate", "kwrite", "pluma", "xed",
                 "featherpad", "leafpad", "xedit"}};
    }
    return {"", {}};
}

// Works on the text alone, so it can be tried without a real /proc. For "MemAvailable:   2048 kB"
// the 13 characters of the label are cut off, simplified() leaves "2048 kB", and the result is
// 2048 * 1024 = 2097152. The first matching line decides; a number that cannot be read or is
// negative gives -1 as well.
qint64 MemAvailableAus(const QByteArray& meminfo) {
    for (const QByteArray& zeile : meminfo.split('\n')) {
        if (!zeile.startsWith("MemAvailable:")) continue;
        const QList<QByteArray> teile = zeile.mid(13).simplified().split(' ');
        bool ok = false;
        const qint64 kb = teile.value(0).toLongLong(&ok);
        if (!ok || kb < 0) return -1;
        // The comparison and the size test belong together before the question mark: "kB" in
        // either case, or no unit at all, means 1024; another unit leaves the number as it is.
        const qint64 faktor = teile.value(1).toLower() == "kb" || teile.size() < 2 ? 1024 : 1;
        return kb * faktor;
    }
    return -1;
}

// The program's texts break lines with CR LF, and some with a lone CR; Qt
// breaks plain text at LF only.
static QString Zeilenumbrueche(QString text) {
    // CR LF has to go first. Replacing lone CRs before it would turn one "\r\n" into two line
    // feeds and show an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Antwort QtPlattform::Nachricht(const QString& text, Symbol symbol, Knoepfe knoepfe,
                               const QString& titel, Vorauswahl vorauswahl) {
    QMessageBox box(IconVon(symbol), titel, Zeilenumbrueche(text), QMessageBox::NoButton, eltern_);
    // Texts carry file names and paths: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // The list is kept for the whole call: it adds the buttons, picks the default one and later
    // finds the answer to the clicked button.
    const QList<Knopfsatz> knoepfe_ = KnoepfeVon(knoepfe);
    for (const Knopfsatz& k : knoepfe_)
        box.addButton(k.knopf)->setText(Knopftext(k.antwort));
    // A preselection beyond the last button falls on the last one: Dritter (2) with JaNein gives
    // min(2, 1) = 1, which is Nein.
    const int vor = std::min(static_cast<int>(vorauswahl), static_cast<int>(knoepfe_.size()) - 1);
    box.setDefaultButton(knoepfe_[vor].knopf);
    // Must be created before exec(), while the old control still has the focus; its destructor
    // gives the focus back on each way out of the method.
    const Fokuswaechter fokus;
    box.exec();
    // May be null when the box was closed without a button. Null matches no entry of the list, so
    // the loop falls through to Schliessantwort.
    QAbstractButton* gedrueckt = box.clickedButton();
    for (const Knopfsatz& k : knoepfe_)
        if (box.button(k.knopf) == gedrueckt) return k.antwort;
    return Schliessantwort(knoepfe);
}

std::optional<QString> QtPlattform::Eingabe(const QString& titel, const QString& aufforderung,
                                            const QString& vorgabe) {
    QInputDialog dialog(eltern_);
    dialog.setWindowTitle(titel);
    dialog.setLabelText(aufforderung);
    // The labels are looked up after setLabelText, when the prompt's label exists; setting them to
    // plain text shows a "<" in the prompt as it is.
    for (QLabel* l : dialog.findChildren<QLabel*>())
        l->setTextFormat(Qt::PlainText);
    dialog.setTextValue(vorgabe);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    const Fokuswaechter fokus;
    // Cancelling gives no value, while OK on an empty line gives an empty string; callers can tell
    // the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

// Finds the command, checks that its program exists and starts it. Each failing step puts its own
// German reason into startfehler_ before returning false, and a success clears it, so
// startFehler() speaks of the last call.
bool QtPlattform::ProgrammStarten(Werkzeug werkzeug, const QStringList& argumente) {
    const Werkzeugwahl wahl = WerkzeugwahlVon(werkzeug);
    // The variable may name a program with fixed arguments ("xterm -e vi"); it
    // is split like a command line but never handed to a shell.
    const QString eigenes = qEnvironmentVariable(wahl.umgebung).trimmed();
    // First the program, then its fixed arguments. A variable that is set replaces the candidate
    // list altogether: when its program is missing, the call fails and the list is not tried. A
    // variable holding only blanks counts as not set.
    QStringList befehl;
    if (!eigenes.isEmpty()) {
        befehl = QProcess::splitCommand(eigenes);
    } else {
        for (const QString& p : wahl.programme) {
            if (!QStandardPaths::findExecutable(p).isEmpty()) {
                befehl = {p};
                break;
            }
        }
    }
    if (befehl.isEmpty()) {
        startfehler_ =
            QStringLiteral("Keines der Programme %1 ist installiert. Ein anderes "
                           "Programm lässt sich mit der Umgebungsvariablen %2 wählen.")
                .arg(wahl.programme.join(QStringLiteral(", ")), QString::fromLatin1(wahl.umgebung));
        return false;
    }
    // What remains in befehl are the fixed arguments; the caller's are appended to them below.
    // "xterm -e vi" with the argument a.txt runs xterm with -e, vi, a.txt.
    const QString programm = befehl.takeFirst();
    // findExecutable covers names on the search path, the second test a path relative to the
    // working directory.
    if (QStandardPaths::findExecutable(programm).isEmpty() && !QFileInfo(programm).isExecutable()) {
        startfehler_ = QStringLiteral("Das Programm „%1“ wurde nicht gefunden.").arg(programm);
        return false;
    }
    // True means that the process was launched; how it ends later is not seen here.
    if (!QProcess::startDetached(programm, befehl + argumente)) {
        startfehler_ = QStringLiteral("Das Programm „%1“ ließ sich nicht starten.").arg(programm);
        return false;
    }
    startfehler_.clear();
    return true;
}

void QtPlattform::KlangSpielen(const QString& datei) {
    // A player program plays the file on its own; the program never waits for it.
    if (datei.isEmpty() || !QFileInfo(datei).isFile()) return;
    // The first player that is installed gets the file. Whether it can play it is not checked, and
    // the next one is not tried after it.
    for (const char* spieler : {"paplay", "pw-play", "aplay"}) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(spieler));
        if (pfad.isEmpty()) continue;
        QStringList args;
        // Keeps aplay from printing its messages on the terminal.
        if (QLatin1String(spieler) == QLatin1String("aplay")) args << QStringLiteral("-q");
        QProcess::startDetached(pfad, args << datei);
        return;
    }
}

double QtPlattform::tageszeit() {
    // The divisor is a double to keep the fraction: 90250 ms give 90.25 s. The value starts again
    // at 0 at midnight, so a difference taken across midnight is negative.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QDate QtPlattform::datum() {
    return QDate::currentDate();
}

qint64 QtPlattform::FreierSpeicher() {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (f.open(QIODevice::ReadOnly)) {
        const qint64 frei = MemAvailableAus(f.readAll());
        // A negative value means the line was missing or unreadable; then, as when the file cannot
        // be opened, the figure comes from the os layer below.
        if (frei >= 0) return frei;
    }
    return static_cast<qint64>(os::FreierSpeicher());
}

int QtPlattform::DialogZeigen(QDialog& dialog) {
    return dialog.exec();
}

} // namespace varlo::ui

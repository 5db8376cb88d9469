#include "wiederherstellung.h"

#include "persistence/dateisystem.h"
#include "persistence/pfad.h"
#include "persistence/wiederherstellungsdatei.h"
#include "ui/common/anwendung.h"
#include "ui/common/spielsitzung.h"
#include "ui/files/dateibefehle.h"
#include "ui/platform/plattform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace varlo::ui {

namespace {

const QString Titel = QStringLiteral("Wiederherstellung");
constexpr int Plaetze = 9; // programs running at the same time, each with its own file

QString Dateiname(int platz) {
    return platz == 1 ? QStringLiteral("wiederherstellung.GVN")
                      : QStringLiteral("wiederherstellung-%1.GVN").arg(platz);
}

QString Verworfenname(int n) {
    return n == 1 ? QStringLiteral("verworfen.GVN") : QStringLiteral("verworfen-%1.GVN").arg(n);
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string Bytes(const QString& pfad) {
    return pfad.toStdString(); // UTF-8, as the core's paths on every system
}

// A link at one of the program's own paths is no file of the program's: it
// goes, and nothing is read or written through it.
bool LinkEntfernt(const QString& pfad) {
    if (!QFileInfo(pfad).isSymLink()) return false;
    QFile::remove(pfad);
    return true;
}

// What the question names: the game's file (or that it has none), its size
// and when it was last changed.
QString Beschreibung(const Wiederherstellbar& w, const QDateTime& geaendert) {
    const QString name = w.sitzung.Dateiname.empty()
                             ? QStringLiteral("ohne Namen")
                             : QStringLiteral("„%1“").arg(Q(Dateititel(w.sitzung.Dateiname)));
    const QString gruppen = w.AnzGruppen == 1 ? QStringLiteral("1 Gruppe")
                                              : QStringLiteral("%1 Gruppen").arg(w.AnzGruppen);
    return QStringLiteral("Spiel %1, %2, %3 Jahre,\r\nzuletzt geändert am %4 um %5 Uhr")
        .arg(name, gruppen, QString::number(w.AnzJahre),
             geaendert.toString(QStringLiteral("dd.MM.yyyy")),
             geaendert.toString(QStringLiteral("HH:mm")));
}

} // namespace

// Writes and removes the recovery file on a thread of its own, one job at a
// time in the order asked; a newer job replaces one not yet begun (the newest
// game wins, and a removal after a write is never overtaken by it).
class Wiederherstellung::Schreiber {
  public:
    explicit Schreiber(std::string pfad) : pfad_(std::move(pfad)) {
        // A system that gives no further thread (a process limit reached):
        // every job is then done at once, on the caller's thread.
        try {
            faden_ = std::thread([this] { Laufen(); });
        } catch (const std::system_error&) {
        }
    }
    ~Schreiber() {
        {
            std::lock_guard sperre(m_);
            ende_ = true;
        }
        bedingung_.notify_all();
        if (faden_.joinable()) faden_.join();
    }

    void Schreiben(std::string bytes) { Auftragen(std::move(bytes)); }
    void Entfernen() { Auftragen(std::nullopt); }

    void Abwarten() {
        std::unique_lock sperre(m_);
        bedingung_.wait(sperre, [this] { return !auftrag_ && !beschaeftigt_; });
    }
    // The file error code of the last write, 0 when it went well.
    int Fehler() {
        std::lock_guard sperre(m_);
        return fehler_;
    }

  private:
    using Auftrag = std::optional<std::string>; // no bytes: remove the file

    void Auftragen(Auftrag a) {
        if (!faden_.joinable()) {
            const int fehler = Ausfuehren(a);
            if (a) fehler_ = fehler;
            return;
        }
        {
            std::lock_guard sperre(m_);
            auftrag_ = std::move(a);
        }
        bedingung_.notify_all();
    }

    void Laufen() {
        std::unique_lock sperre(m_);
        for (;;) {
            bedingung_.wait(sperre, [this] { return auftrag_ || ende_; });
            if (!auftrag_) return; // ended with nothing left to do
            Auftrag a = std::move(*auftrag_);
            auftrag_.reset();
            beschaeftigt_ = true;
            sperre.unlock();
            const int fehler = Ausfuehren(a);
            sperre.lock();
            if (a) fehler_ = fehler;
            beschaeftigt_ = false;
            bedingung_.notify_all();
        }
    }

    // Writes the file, or removes it for a job without bytes; the file error
    // code of a write, 0 when it went well.
    int Ausfuehren(const Auftrag& a) {
        if (a) return EigeneDateiErsetzen(pfad_, *a);
        std::remove(pfad_.c_str());
        return 0;
    }

    const std::string pfad_;
    std::mutex m_;
    std::condition_variable bedingung_;
    std::optional<Auftrag> auftrag_;
    bool beschaeftigt_ = false;
    bool ende_ = false;
    int fehler_ = 0;
    std::thread faden_; // none when the system gave no thread
};

Wiederherstellung::Wiederherstellung(Anwendung& anwendung, Dateibefehle& befehle,
                                     const QString& ordner, QObject* parent)
    : QObject(parent), a_(anwendung), befehle_(befehle), ordner_(ordner) {
    zeitgeber_.setSingleShot(true);
    zeitgeber_.setTimerType(Qt::PreciseTimer); // a coarse timer may be 5 % late
    connect(&zeitgeber_, &QTimer::timeout, this, &Wiederherstellung::Schreiben);
    if (ordner_.isEmpty() || !QDir().mkpath(ordner_)) return;
    const QDir dir(ordner_);
    // A lock taken away from a dead program is renamed to ".rmlock" for an
    // instant; a kill in that instant leaves it (and, next time, a chain of
    // them). One older than a minute belongs to nobody.
    for (const QFileInfo& rest :
         dir.entryInfoList({QStringLiteral("*.lock.rmlock*")}, QDir::Files | QDir::Hidden))
        if (rest.lastModified().secsTo(QDateTime::currentDateTime()) > 60)
            QFile::remove(rest.absoluteFilePath());
    for (int platz = 1; platz <= Plaetze; ++platz) {
        const QString name = Dateiname(platz);
        auto sperre = std::make_unique<QLockFile>(dir.filePath(name + QStringLiteral(".lock")));
        // Only a dead program's lock is free, however old a living one's is.
        sperre->setStaleLockTime(0);
        if (!sperre->tryLock()) continue;
        PrivatMachen(Bytes(sperre->fileName()));
        sperre_ = std::move(sperre);
        datei_ = dir.filePath(name);
        LinkEntfernt(datei_);
        // A write cut off by a crash leaves its temporary file behind (named
        // by the file layer; older programs named it ".<name>.xxxxxx").
        TempdateienEntfernen(Bytes(datei_));
        for (const QString& rest : dir.entryList({QLatin1Char('.') + name + QStringLiteral(".*")},
                                                 QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(rest));
        break;
    }
    if (!aktiv()) return;
    schreiber_ = std::make_unique<Schreiber>(Bytes(datei_));
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &Wiederherstellung::Geaendert);
    connect(&a_.sitzung(), &Spielsitzung::gesichert, this, &Wiederherstellung::Gesichert);
}

Wiederherstellung::~Wiederherstellung() = default;

QString Wiederherstellung::Standardordner() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Wiederherstellung::verworfen() const {
    return QDir(ordner_).filePath(Verworfenname(std::max(verworfen_, 1)));
}

void Wiederherstellung::Geaendert() {
    if (zeitgeber_.isActive()) return; // the write to come takes this change along
    qint64 warten = 0;
    if (seitLetztem_.isValid())
        warten = std::clamp<qint64>(Abstand - seitLetztem_.elapsed(), 0, Abstand);
    zeitgeber_.start(static_cast<int>(warten));
}

void Wiederherstellung::Gesichert() {
    zeitgeber_.stop();
    schreiber_->Entfernen();
}

void Wiederherstellung::Schreiben() {
    seitLetztem_.start();
    const Programmwerte& w = a_.werte();
    const Spiel& s = a_.spiel();
    schreiber_->Schreiben(WiederherstellungText(
        s, Sitzung{w.Dateiname, w.Spielbeginn, s.AktGruppe, s.AktJahr, s.Bemerkung},
        a_.sitzung().protokoll()));
    FehlerMelden();
}

// A recovery file that cannot be written is said once in the help line, not
// at every change; the next write that goes well makes it worth saying again.
void Wiederherstellung::FehlerMelden() {
    const int fehler = schreiber_->Fehler();
    if (fehler != 0 && fehler != gemeldeterFehler_)
        a_.HilfeZeigen(
            QStringLiteral("  Die automatische Sicherung klappt nicht (Fehler Nummer %1)")
                .arg(fehler));
    gemeldeterFehler_ = fehler;
}

void Wiederherstellung::Abwarten() {
    if (!aktiv()) return;
    if (zeitgeber_.isActive()) {
        zeitgeber_.stop();
        Schreiben();
    }
    schreiber_->Abwarten();
    FehlerMelden();
}

void Wiederherstellung::Beenden() {
    if (!aktiv()) return;
    disconnect(&a_.sitzung(), nullptr, this, nullptr);
    zeitgeber_.stop();
    schreiber_->Entfernen();
    schreiber_.reset();
    sperre_.reset();
    datei_.clear();
}

QString Wiederherstellung::Verwerfen(const QString& quelle) {
    // Each game given up in one start keeps a file of its own.
    ++verworfen_;
    const QString ziel = verworfen();
    if (quelle == datei_) schreiber_->Abwarten();
    QFile::remove(ziel);
    if (!QFile::rename(quelle, ziel)) QFile::remove(quelle);
    PrivatMachen(Bytes(ziel));
    return ziel;
}

bool Wiederherstellung::Anbieten() {
    if (!aktiv()) return false;
    // This program's own slot first, then every slot that no running program
    // holds: each game left behind is offered, until one is taken.
    const QDir dir(ordner_);
    for (int platz = 1; platz <= Plaetze; ++platz) {
        const QString datei = dir.filePath(Dateiname(platz));
        if (datei == datei_) {
            if (PlatzAnbieten(datei)) return true;
            continue;
        }
        QLockFile sperre(datei + QStringLiteral(".lock"));
        sperre.setStaleLockTime(0);
        if (!QFileInfo::exists(datei) && !QFileInfo(datei).isSymLink()) continue;
        if (!sperre.tryLock()) continue;
        PrivatMachen(Bytes(sperre.fileName()));
        if (PlatzAnbieten(datei)) return true;
    }
    return false;
}

bool Wiederherstellung::PlatzAnbieten(const QString& quelle) {
    if (LinkEntfernt(quelle) || !QFile::exists(quelle)) return false;
    const QDateTime geaendert = QFileInfo(quelle).lastModified();
    std::string bytes;
    const int code = EigeneDateiLesen(Bytes(quelle), bytes);
    const Wiederherstellbar w =
        code == 0 ? WiederherstellungPruefen(bytes)
                  : Wiederherstellbar{false,
                                      {},
                                      "Die Datei lässt sich nicht lesen (Fehler Nummer " +
                                          std::to_string(code) + ").",
                                      0,
                                      0};
    Plattform& p = a_.plattform();
    if (!w.ok) {
        const QString ziel = Verwerfen(quelle);
        p.Nachricht(
            QStringLiteral("Ich kann das zuletzt bearbeitete Spiel nicht wiederherstellen.\r\n") +
                Q(w.grund) + QStringLiteral("\r\nDie Datei bleibt als\r\n") + ziel +
                QStringLiteral("\r\nerhalten."),
            Symbol::Ausrufezeichen, Knoepfe::OK, Titel);
        return false;
    }
    // A save that ended just before the recovery file went: its file holds
    // the same game, so there is nothing to ask.
    if (!w.sitzung.Dateiname.empty()) {
        std::string datei;
        if (DateiLesen(w.sitzung.Dateiname, datei) == 0 &&
            WiederherstellungGesichert(bytes, datei)) {
            if (quelle == datei_) schreiber_->Abwarten();
            QFile::remove(quelle);
            return false;
        }
    }
    const Antwort antwort =
        p.Nachricht(QStringLiteral("VARLO wurde nicht ordnungsgemäß beendet.\r\n"
                                   "Soll ich das zuletzt bearbeitete Spiel wiederherstellen ?\r\n"
                                   "\r\n") +
                        Beschreibung(w, geaendert),
                    Symbol::Frage, Knoepfe::JaNein, Titel);
    if (antwort != Antwort::Ja) {
        const QString ziel = Verwerfen(quelle);
        a_.MeldungZeigen(0,
                         QStringLiteral("Das Spiel liegt jetzt in\n") + ziel +
                             QStringLiteral("\n„Öffnen“ liest es wieder ein\n"
                                            "(„Versteckte Ordner zeigen“)."),
                         0, QStringLiteral("Gut zu wissen"));
        return false;
    }
    // Another program's game becomes this program's: it moves into this
    // program's slot, which the autosave goes on writing.
    if (quelle != datei_) {
        schreiber_->Abwarten();
        QFile::remove(datei_);
        if (!QFile::rename(quelle, datei_)) return false;
    }
    // Shown before the recompute of the open steps, the year's figures come
    // back as they were (spoilage is taken from the shown year); the clock
    // and the note are no part of the game file.
    Spielsitzung& sitzung = a_.sitzung();
    const double beginn = sitzung.werte().Spielbeginn;
    sitzung.setSpielbeginn(w.sitzung.Spielbeginn);
    // Read as the game of its own file, which is older: unsaved, so the
    // recovery file stays until the game is saved.
    if (!befehle_.SpielUebernehmen(Bytes(datei_), w.sitzung.Dateiname, Titel, [&w](Spiel& s) {
            s.AktGruppe = w.sitzung.AktGruppe;
            s.AktJahr = w.sitzung.AktJahr;
            s.Bemerkung = w.sitzung.Bemerkung;
        })) {
        sitzung.setSpielbeginn(beginn);
        Verwerfen(datei_);
        return false;
    }
    return true;
}

} // namespace varlo::ui

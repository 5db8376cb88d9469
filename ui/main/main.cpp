// The program: the main window is the whole of it.
#include "einstellungen.h"
#include "frmMDI.h"
#include "frmMeldung.h"
#include "persistence/dateisystem.h"
#include "schriftvorlauf.h"
#include "uebersetzung.h"
#include "ui/common/stil.h"
#include "ui/files/dateibefehle.h"
#include "ui/platform/qt_plattform.h"
#include "ui/room/gruppenseiten.h"
#include "wiederherstellung.h"

#include "os/system.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {
// For the start-up measurement: end the program once the main window has been
// painted. It watches the whole application, so that it sees the first paint
// before any of the program's own filters queues the work that follows it.
// When the picture is complete it writes the time (nanoseconds since 1970)
// as "erstes Bild N" on standard output, for the measuring script.
class ErstesBild : public QObject {
  public:
    explicit ErstesBild(QObject* fenster) : fenster_(fenster) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == fenster_ && e->type() == QEvent::Paint && !fertig_) {
            fertig_ = true;
            QTimer::singleShot(0, qApp, [] {
                const auto jetzt = std::chrono::system_clock::now().time_since_epoch();
                std::printf(
                    "erstes Bild %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(jetzt).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    QObject* fenster_;
    bool fertig_ = false;
};

constexpr const char* Hilfetext =
    "Aufruf: varlo [SPIEL.GVN]\n"
    "Spielleitung für ein Wirtschaftsspiel: bis zu vier Spielgruppen erwerben\n"
    "Jahr für Jahr Land, Gebäude und Kornfelder; VARLO prüft jeden Erwerb und\n"
    "rechnet das ganze Spiel durch.\n"
    "\n"
    "  SPIEL.GVN    eine Spieldatei, die nach dem Start geöffnet wird\n"
    "  --gruppenseiten [ADRESSE:]PORT\n"
    "               die Gruppenseiten gleich mit dem Start einschalten; ihre\n"
    "               Adressen stehen danach je eine Zeile auf der Ausgabe\n"
    "  -h, --help   diese Hilfe zeigen\n"
    "  --version    die Version zeigen\n"
    "\n"
    "Dazu kommen die Optionen von Qt, etwa -platform offscreen oder -style fusion.\n"
    "Spieldateien ohne Fenster auswerten und umwandeln: varlo-cli (man varlo-cli).\n";

// --help and --version answer without a display, so they come before Qt starts.
std::optional<int> Auskunft(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == "-h" || a == "--help") {
            std::fputs(Hilfetext, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("VARLO %s\n", VARLO_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

constexpr const char* Seitenoption = "--gruppenseiten";

// What is left once Qt took its own options: at most one game file. Returns
// the German complaint, or nothing when the command line is fine.
std::optional<QString> FalscherAufruf(const QStringList& argumente) {
    int dateien = 0;
    bool nurDateien = false;
    for (qsizetype i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (!nurDateien && a == QLatin1String("--")) {
            nurDateien = true;
        } else if (!nurDateien && a == QLatin1String(Seitenoption)) {
            ++i; // its value, checked when the pages start
        } else if (!nurDateien && a.startsWith(QLatin1Char('-'))) {
            return QStringLiteral("varlo: unbekannte Option „%1“ – „varlo --help“ zeigt, "
                                  "was geht.")
                .arg(a);
        } else if (++dateien > 1) {
            return QStringLiteral("varlo: nur eine Spieldatei lässt sich beim Start öffnen.");
        }
    }
    return std::nullopt;
}
} // namespace

int main(int argc, char* argv[]) {
    varlo::DateigrenzeAlsFehler();
    if (const std::optional<int> ende = Auskunft(argc, argv)) return *ende;
    varlo::ui::Schriftvorlauf schriften;
    QApplication app(argc, argv);
    schriften.AnwendungDa();
    const auto schriftenFertig = qScopeGuard([&schriften] { schriften.Beenden(); });
    const QStringList argumente = QApplication::arguments().mid(1);
    if (const std::optional<QString> fehler = FalscherAufruf(argumente)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(*fehler));
        return 2;
    }
    // The file's name as the system gave it: Qt's arguments are decoded text,
    // which changes a name that is not UTF-8. Qt took its own options out of
    // argv already.
    std::string spieldatei;
    for (int i = 1, nurDateien = 0; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (!nurDateien && a == "--")
            nurDateien = 1;
        else if (!nurDateien && a == Seitenoption)
            ++i;
        else
            spieldatei = varlo::os::ArgumentUtf8(argv[i]);
    }
    varlo::ui::ProgrammBenennen();
    varlo::ui::StilEinrichten();
    varlo::ui::DeutschLaden(app);

    varlo::ui::QtPlattform plattform;
    varlo::ui::frmMDI hauptfenster(plattform);
    plattform.setEltern(&hauptfenster);
    ErstesBild messung(&hauptfenster);
    if (qEnvironmentVariableIsSet("VARLO_NACH_ERSTEM_BILD_ENDEN")) app.installEventFilter(&messung);
    varlo::ui::HauptfensterZeigen(hauptfenster, varlo::ui::Einstellungsdatei());
    // The group pages named on the command line start with the program.
    if (argumente.contains(QLatin1String(Seitenoption)) &&
        !varlo::ui::GruppenseitenAusBefehlszeile(argumente, hauptfenster.gruppenseiten()))
        return 2;
    // Once the start-up is done: the game of a run that did not end normally
    // is offered back; a game file named on the command line (a double click
    // in the file manager) opens through the open command unless it was taken.
    // Without a file this waits until the board is on the screen: the recovery
    // slot's lock file goes to the disk first.
    std::optional<varlo::ui::Wiederherstellung> wiederherstellung;
    const auto starten = [&hauptfenster, &wiederherstellung, spieldatei] {
        wiederherstellung.emplace(hauptfenster, hauptfenster.befehle(),
                                  varlo::ui::Wiederherstellung::Standardordner());
        if (wiederherstellung->Anbieten())
            hauptfenster.SeitenWiederEinschalten();
        else if (!spieldatei.empty())
            hauptfenster.befehle().AufrufdateiOeffnen(spieldatei);
    };
    if (spieldatei.empty())
        hauptfenster.NachErstemBild(starten);
    else
        QTimer::singleShot(0, &hauptfenster, starten);
    const int ende = app.exec();
    // A normal end, the quit question answered: nothing is left to recover.
    if (wiederherstellung) wiederherstellung->Beenden();
    return ende;
}

// Driver of bench/autosave_kill.sh.
//   autosave_driver spielen ORDNER LOG   the main window with its autosave in
//       ORDNER buys and gives back on the board, one step a millisecond, until
//       it is killed; each step's number goes into the game's note and, with
//       the time, into LOG.
//   autosave_driver pruefen ORDNER LOG   checks the recovery file the killed
//       run left: it must read as a complete game, and the next start must
//       offer it back and restore it. Prints "ok <ms lost>", "fehlt" or
//       "kaputt <why>"; the ms lost are from the step in the file to the last
//       step logged before the kill.
#include "model/jahresrechnung.h"
#include "persistence/dateisystem.h"
#include "persistence/wiederherstellungsdatei.h"
#include "tests/ui/support/sitzungszugang.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/main/frmMDI.h"
#include "ui/main/wiederherstellung.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

using namespace varlo;
using namespace varlo::ui;

namespace {

qint64 Jetzt() {
    return QDateTime::currentMSecsSinceEpoch();
}

int Spielen(const QString& ordner, const char* log) {
    std::FILE* aus = std::fopen(log, "w");
    if (!aus) return 2;
    test::SkriptPlattform p;
    frmMDI hf(p);
    hf.show();
    Wiederherstellung w(hf, hf.befehle(), ordner);
    // Purchases that are always possible: debts allowed, no land used, high limits.
    hf.sitzung().Aendern(QStringLiteral("Vorgaben"), [](Spiel& s) {
        s.SchuldenErlaubt = 1;
        for (int k = 1; k <= s.AnzArten; ++k) {
            s.Landverbrauch(k) = 0;
            s.Kauflimit(k) = 30000;
        }
        return true;
    });
    // The set-up is a change too, saved at once: step 0, the game without a
    // number, which a run killed before the next write leaves behind.
    std::fprintf(aus, "0 %lld\n", Jetzt());
    std::fflush(aus);
    // Each tick marks the game with its number, which the next purchase saves.
    Spiel& s = test::SpielZumEinrichten(hf.sitzung());
    auto* brett = qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel));
    std::mt19937 zufall(static_cast<unsigned>(Jetzt()));
    long schritt = 0;
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] {
        ++schritt;
        s.Bemerkung = std::to_string(schritt);
        const int wurf = std::uniform_int_distribution<int>(1, 100)(zufall);
        if (wurf <= 5) {
            brett->grpGruppe_Click(std::uniform_int_distribution<int>(1, 4)(zufall));
        } else if (wurf <= 8) {
            brett->spnJahr_SpinUp();
        } else if (wurf <= 10) {
            brett->spnJahr_SpinDown();
        } else {
            int k = std::uniform_int_distribution<int>(1, 10)(zufall);
            if (k == ArtKornfeld) k = 11;
            if (brett->findChild<QWidget*>(QStringLiteral("spnKaufen_%1").arg(k))->isHidden())
                brett->grpGruppe_Click(1);
            if (wurf <= 60)
                brett->spnKaufen_SpinUp(k);
            else
                brett->spnKaufen_SpinDown(k);
        }
        hf.MeldungSchliessen();
        std::fprintf(aus, "%ld %lld\n", schritt, Jetzt());
        std::fflush(aus);
    });
    takt.start(1);
    return QApplication::exec();
}

int Pruefen(const QString& ordner, const char* log) {
    const QString datei = QDir(ordner).filePath(QStringLiteral("wiederherstellung.GVN"));
    std::string bytes;
    if (!QFile::exists(datei)) {
        std::puts("fehlt");
        return 0;
    }
    if (const int code = DateiLesen(QFile::encodeName(datei).toStdString(), bytes); code != 0) {
        std::printf("kaputt Lesefehler %d\n", code);
        return 0;
    }
    const Wiederherstellbar w = WiederherstellungPruefen(bytes);
    if (!w.ok) {
        std::printf("kaputt %s\n", w.grund.c_str());
        return 0;
    }
    // The step in the file and the last one logged.
    const long imSpiel = w.sitzung.Bemerkung.empty() ? 0 : std::stol(w.sitzung.Bemerkung);
    long schritt = 0, letzter = 0;
    qint64 zeit = 0, zeitImSpiel = -1, zeitLetzter = 0;
    std::ifstream ein(log);
    while (ein >> schritt >> zeit) {
        if (schritt == imSpiel) zeitImSpiel = zeit;
        letzter = schritt;
        zeitLetzter = zeit;
    }
    // The next start takes the dead run's file and restores its game.
    test::SkriptPlattform p;
    p.antworten.push_back(Antwort::Ja);
    frmMDI hf(p);
    Wiederherstellung neu(hf, hf.befehle(), ordner);
    if (neu.datei() != datei || !neu.Anbieten() || hf.spiel().Bemerkung != w.sitzung.Bemerkung) {
        std::puts("kaputt nicht wiederhergestellt");
        return 0;
    }
    neu.Beenden();
    // A step logged after the file's own: the file was written before it.
    if (zeitImSpiel < 0 && imSpiel != letzter + 1) {
        std::printf("kaputt Schritt %ld nicht im Protokoll\n", imSpiel);
        return 0;
    }
    std::printf("ok %lld\n", zeitImSpiel < 0 ? 0 : zeitLetzter - zeitImSpiel);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("Aufruf: autosave_driver spielen|pruefen ORDNER LOG\n", stderr);
        return 2;
    }
    const std::string was = argv[1];
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    if (was == "spielen") return Spielen(ordner, argv[3]);
    if (was == "pruefen") return Pruefen(ordner, argv[3]);
    return 2;
}

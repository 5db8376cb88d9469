// A tournament evening as the host lives it, a bounded run on the loopback
// address: 20 tables (a child process serving each one's game with the
// group pages' server, on 20 ports, one purchase every 250 ms somewhere) and
// the host, whose Turnier window fetches every table every 2 s and shows the
// ranking on its audience window ("Turnierstand"). Phases with and without
// the tournament alternate (the audience window in "Turnierstand" in both);
// in each, the host's board takes a purchase
// click every 100 ms, painted with its windows. Reported: the painted
// purchase in both, the host's CPU per table, and the time from a table's
// change to the host's ranking.
//   turnierabend_bench [SECONDS]
#include "model/jahresrechnung.h"
#include "pages/gruppenserver.h"
#include "pages/turnier.h"
#include "tests/persistence/spiele.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/vorfuehrung.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTurnier.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace varlo;

namespace {

constexpr int Tische = 20;
using Uhr = std::chrono::steady_clock;

// Between the tables' process and the host's.
struct Gemeinsam {
    std::atomic<int> bereit{0}, ende{0};
    int port[Tische] = {};
    char code[Tische][32] = {};
    std::atomic<std::int64_t> geaendert[Tische] = {}; // ns of the last change published
};

std::int64_t Jetzt() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now().time_since_epoch())
        .count();
}

double Quantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

double CpuSekunden() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The tables: each its game of 4 groups and 20 years, offered at its
// tournament address; round robin, one purchase every 250 ms (each table
// every 5 s), until told to end or after `sekunden` + 30 s.
void Tischprozess(Gemeinsam& g, int sekunden) {
    std::vector<Spiel> spiele(Tische, test::Gespielt(4, 20));
    std::vector<std::unique_ptr<seiten::Gruppenserver>> server;
    std::vector<seiten::Zugangscodes> codes;
    std::uint64_t version = 0;
    const auto zeigen = [&](int t) {
        const Spiel& s = spiele[static_cast<std::size_t>(t)];
        server[static_cast<std::size_t>(t)]->Veroeffentlichen(
            seiten::SchnappschussMachen(s, {}, codes[static_cast<std::size_t>(t)], true, ++version,
                                        {}, seiten::Turnierspiel(s, {})));
    };
    for (int t = 0; t < Tische; ++t) {
        server.push_back(std::make_unique<seiten::Gruppenserver>());
        codes.push_back(seiten::NeueZugangscodes());
        std::string fehler;
        if (!server.back()->Starten("127.0.0.1", 0, fehler)) {
            std::fprintf(stderr, "%s\n", fehler.c_str());
            std::_Exit(1);
        }
        g.port[t] = server.back()->port();
        std::snprintf(g.code[t], sizeof g.code[t], "%s", codes.back().turnier.c_str());
        zeigen(t);
    }
    g.bereit = 1;
    const auto schluss = Uhr::now() + std::chrono::seconds(sekunden + 30);
    for (int k = 0; !g.ende && Uhr::now() < schluss; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const int t = k % Tische;
        Spiel& s = spiele[static_cast<std::size_t>(t)];
        s.Erwerb(1, 5, 1) = static_cast<int16_t>((k / Tische + 1) % 3); // houses: 1, 2, 0, ...
        AllesBerechnen(s);
        zeigen(t);
        g.geaendert[t] = Jetzt();
    }
}

} // namespace

int main(int argc, char** argv) {
    const int sekunden = argc > 1 ? std::max(8, std::atoi(argv[1])) : 24;
    auto* g = static_cast<Gemeinsam*>(::mmap(nullptr, sizeof(Gemeinsam), PROT_READ | PROT_WRITE,
                                             MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (g) Gemeinsam;
    const pid_t kind = ::fork();
    if (kind == 0) {
        Tischprozess(*g, sekunden);
        std::_Exit(0);
    }
    for (int i = 0; i < 500 && !g->bereit; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!g->bereit) return std::puts("Tische nicht bereit"), 1;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    ui::test::TestAnwendung app;
    Spiel& s = app.spielstand;
    s.AnzJahre = 20;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    AllesBerechnen(s);
    ui::frmSpiel plan(app);
    ui::frmTabelle tabelle(app);
    ui::Vorfuehrung v(app.sitzung());
    ui::frmPublikum publikum(app, v);
    publikum.resize(1280, 720);
    for (QWidget* w : std::initializer_list<QWidget*>{&plan, &tabelle, &publikum})
        w->show();
    // The audience window shows the tournament's ranking in every phase (the
    // last one kept while the tournament is off): the phases differ only in
    // the fetching and ranking.
    v.TurnierstandZeigen(true);
    plan.grpGruppe_Click(1);
    plan.spnJahr_SpinUp();
    QCoreApplication::processEvents();

    std::vector<double> kaufAn, kaufAus, verzug;
    double cpuAn = 0, cpuAus = 0, zeitAn = 0, zeitAus = 0;
    std::vector<int> gesehen(Tische, -1);
    const int phasen = std::max(2, sekunden / 4);
    for (int phase = 0; phase < phasen; ++phase) {
        const bool an = phase % 2 == 1;
        std::unique_ptr<ui::frmTurnier> turnier;
        if (an) {
            turnier = std::make_unique<ui::frmTurnier>(app);
            ui::frmTurnier* w = turnier.get();
            QObject::connect(w, &ui::frmTurnier::ranglisteGeaendert, &v, [&, w] {
                v.setTurnierstand(w->saalzeilen());
                // A table's change seen: the group 1 of that table has new figures.
                const std::int64_t jetzt = Jetzt();
                for (const Turnierplatz& p : w->rangliste()) {
                    if (p.Gruppe != 1) continue;
                    int& alt = gesehen[p.Tisch];
                    const std::int64_t wann = g->geaendert[p.Tisch];
                    if (alt >= 0 && alt != p.Endvermoegen && wann > 0)
                        verzug.push_back(static_cast<double>(jetzt - wann) / 1e6);
                    alt = p.Endvermoegen;
                }
            });
            std::vector<ui::Turniertisch> tische;
            for (int t = 0; t < Tische; ++t)
                tische.push_back({QStringLiteral("Tisch %1").arg(t + 1),
                                  QStringLiteral("http://127.0.0.1:%1").arg(g->port[t]) +
                                      QString::fromStdString(seiten::TurnierPfad(g->code[t]))});
            std::fill(gesehen.begin(), gesehen.end(), -1);
            w->setTische(tische);
        }
        QElapsedTimer uhr;
        uhr.start();
        const double cpu0 = CpuSekunden();
        while (uhr.elapsed() < 4000) {
            const auto a = Uhr::now();
            plan.spnKaufen_SpinUp(1);
            QCoreApplication::processEvents(); // paints every window
            const double us = std::chrono::duration<double, std::micro>(Uhr::now() - a).count();
            // The first second of a phase settles (the first round of all tables).
            if (uhr.elapsed() > 1000) (an ? kaufAn : kaufAus).push_back(us);
            plan.spnKaufen_SpinDown(1);
            QCoreApplication::processEvents();
            const auto bis = Uhr::now() + std::chrono::milliseconds(100);
            while (Uhr::now() < bis) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(2);
            }
        }
        (an ? cpuAn : cpuAus) += CpuSekunden() - cpu0;
        (an ? zeitAn : zeitAus) += static_cast<double>(uhr.elapsed()) / 1000;
        turnier.reset();
        QCoreApplication::processEvents();
    }
    g->ende = 1;
    ::waitpid(kind, nullptr, 0);

    const double jeTisch =
        zeitAn > 0 && zeitAus > 0 ? (cpuAn / zeitAn - cpuAus / zeitAus) * 100 / Tische : 0;
    std::printf("Turnierabend: %d Tische, je 2 s abgerufen, %d Phasen zu 4 s abwechselnd\n", Tische,
                phasen);
    std::printf("Gemalter Kauf am Spielplan (Median / p95): ohne Turnier %.0f / %.0f us, "
                "mit Turnier %.0f / %.0f us\n",
                Quantil(kaufAus, 0.5), Quantil(kaufAus, 0.95), Quantil(kaufAn, 0.5),
                Quantil(kaufAn, 0.95));
    std::printf("CPU des Gastgebers: %.3f %% eines Kerns je Tisch (mit minus ohne Turnier)\n",
                jeTisch);
    std::printf("Änderung am Tisch bis zur Rangliste: %zu gesehen, p50 %.0f ms, p95 %.0f ms, "
                "max %.0f ms (Ziel p95 <= 3000 ms: %s)\n",
                verzug.size(), Quantil(verzug, 0.5), Quantil(verzug, 0.95), Quantil(verzug, 1.0),
                !verzug.empty() && Quantil(verzug, 0.95) <= 3000 ? "erfüllt" : "verfehlt");
    return 0;
}

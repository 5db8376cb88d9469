// Times the file dialog's search over a folder tree, and how long a click on
// its cancel button takes to stop a running search. Driven by search_bench.sh.
#include "persistence/dateisuche.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/files/frmDatei.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace varlo;
using namespace varlo::ui;
using Uhr = std::chrono::steady_clock;

namespace {

double Ms(Uhr::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <pattern> [repetitions]\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    const QString muster = QString::fromLocal8Bit(argv[2]);
    const int wiederholungen = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

    varlo::ui::test::TestAnwendung anwendung;
    frmDatei d(anwendung);
    d.setArbeitsordner(ordner);
    d.OrdnerZeigen(ordner);
    d.show();
    d.cmdDatei_Click(2);
    d.findChild<QLineEdit*>(QStringLiteral("txtSearchSpec"))->setText(muster);
    auto* liste = d.findChild<QListWidget*>(QStringLiteral("lstFoundFiles"));
    auto* abbruch = d.findChild<QPushButton*>(QStringLiteral("cmdAbbruch"));
    auto* suchen = d.findChild<QPushButton*>(QStringLiteral("cmdSuche"));
    // Back to an empty list in search mode, whatever the last run left.
    auto zuruecksetzen = [&] {
        app.processEvents();
        if (!d.suchmodus()) d.cmdDatei_Click(2);
        if (suchen->text() == QStringLiteral("&Reset")) d.cmdSuche_Click();
    };
    app.processEvents();

    // The plain walk without the dialog, for comparison.
    std::vector<double> walk;
    size_t walkTreffer = 0;
    for (int i = 0; i < wiederholungen; ++i) {
        Suchlauf lauf;
        size_t n = 0;
        lauf.gefunden = [&](std::vector<std::string>& t) { n += t.size(); };
        const auto t0 = Uhr::now();
        OrdnerDurchsuchen(ordner.toStdString(), Dateimuster(muster.toStdString()), lauf);
        walk.push_back(Ms(Uhr::now() - t0));
        walkTreffer = n;
    }

    // The whole search of the dialog: event handling, result list, counter.
    std::vector<double> suche;
    int treffer = 0;
    for (int i = 0; i < wiederholungen; ++i) {
        zuruecksetzen();
        const auto t0 = Uhr::now();
        d.cmdSuche_Click();
        suche.push_back(Ms(Uhr::now() - t0));
        treffer = liste->count();
    }

    // Cancel: a click is posted from another thread at a random moment; the
    // latency runs from the posting to the return of the search.
    std::vector<double> latenz;
    const double dauer = Median(suche);
    for (int i = 0; i < wiederholungen * 4; ++i) {
        zuruecksetzen();
        const double nach = dauer * (0.1 + 0.8 * ((i * 37) % 100) / 100.0);
        Uhr::time_point geklickt;
        std::thread klicker([&] {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(nach));
            geklickt = Uhr::now();
            QMetaObject::invokeMethod(abbruch, &QPushButton::click, Qt::QueuedConnection);
        });
        d.cmdSuche_Click();
        const auto zurueck = Uhr::now();
        klicker.join();
        if (zurueck > geklickt) latenz.push_back(Ms(zurueck - geklickt));
    }

    std::printf("walk_ms %.2f\nwalk_results %zu\nsearch_ms %.2f\nsearch_results %d\n", Median(walk),
                walkTreffer, Median(suche), treffer);
    std::printf("cancel_median_ms %.2f\ncancel_max_ms %.2f\ncancel_samples %zu\n", Median(latenz),
                latenz.empty() ? 0 : *std::max_element(latenz.begin(), latenz.end()),
                latenz.size());
    return 0;
}

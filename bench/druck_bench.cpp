// Printing the board as its picture into a PDF file at the printer's high
// resolution, as "&Drucken" does with the board in front: the time of one
// print and the size of the file (counter "PDF-Bytes").
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/main/drucker.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace varlo;
using namespace varlo::ui;

namespace {

void BM_SpielplanDrucken(benchmark::State& state) {
    test::TestAnwendung app;
    frmSpiel plan(app);
    plan.resize(plan.sizeHint());
    plan.show();
    plan.grpGruppe_Click(2);
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("brett.pdf"));
    for (auto _ : state) {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        drucker.setPageOrientation(QPageLayout::Landscape);
        if (!FensterbildDrucken(drucker, &plan, QStringLiteral("VARLO - Spielplan"))) {
            state.SkipWithError("the board could not be printed");
            return;
        }
    }
    state.counters["PDF-Bytes"] = static_cast<double>(QFileInfo(pdf).size());
    // VARLO_DRUCK_PDF names a file that keeps the last print, to look at.
    if (const QString behalten = qEnvironmentVariable("VARLO_DRUCK_PDF"); !behalten.isEmpty()) {
        QFile::remove(behalten);
        QFile::copy(pdf, behalten);
    }
}
BENCHMARK(BM_SpielplanDrucken)->Unit(benchmark::kMillisecond);

} // namespace

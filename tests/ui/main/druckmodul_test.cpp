// The print module as the program loads it, from its own file: a printer
// that prints a PDF page under the document's name, and the same printer
// settings as the code the tests link.
#include "ui/common/druckdienst.h"
#include "ui/main/einstellungen.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

using namespace varlo::ui;

class DruckmodulTest : public QObject {
    Q_OBJECT
  private slots:
    void ausDerDatei();
};

void DruckmodulTest::ausDerDatei() {
    // RTLD_NOW resolves the module's undefined functions here, so a missing one fails the load and
    // not some later call. The handle stays open because `geladen` and the deleter taken from it
    // point into the module.
    void* modul = ::dlopen(VARLO_TEST_DRUCKMODUL, RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(modul, ::dlerror());
    const auto einstieg = reinterpret_cast<Druckeinstieg>(::dlsym(modul, Druckeinstiegsname));
    QVERIFY(einstieg);
    const Druckmodul* geladen = einstieg();
    // A table of its own shows that the module brought its own code; with the same pointer, both
    // rounds of the loop would test the linked one.
    QVERIFY(geladen && geladen != varlo_druckdienst());

    QTemporaryDir ordner;
    Druckeinstellung d;
    d.gesetzt = true;
    d.datei = ordner.filePath(QStringLiteral("alt.pdf"));
    d.seitengroesse = QPageSize::A5;
    // Differs from the Portrait given to `Neu`, so Landscape read back at the end must come from
    // these settings.
    d.ausrichtung = QPageLayout::Landscape;
    d.raender = QMarginsF(12, 8, 12, 8);
    d.farbe = false;

    const Druckmodul* gelinkt = varlo_druckdienst();
    Druckeinstellung vomModul, vomGelinkten;
    for (const Druckmodul* dienst : {geladen, gelinkt}) {
        // The deleter comes from the same table as `Neu`, so each printer is freed by the code
        // that made it.
        const Druckerbesitz p(
            dienst->Neu(QStringLiteral("VARLO - Siegerliste"), QPageLayout::Portrait),
            dienst->Loeschen);
        dienst->EinstellungAnwenden(d, *p);
        // Comes after the settings, which name alt.pdf: the folder stays and the document's name
        // replaces the file's.
        dienst->PdfNachDokument(*p);
        QVERIFY(dienst->Gueltig(*p));
        QCOMPARE(p->outputFileName(), ordner.filePath(QStringLiteral("VARLO - Siegerliste.pdf")));
        dienst->EinstellungLesen(*p, dienst == geladen ? vomModul : vomGelinkten);
        // Both rounds share one output path; only the loaded module paints, so the PDF checked
        // below is its work.
        if (dienst != geladen) continue;
        QPainter maler;
        QVERIFY(maler.begin(p.get()));
        maler.drawText(QPointF(100, 100), QStringLiteral("Seite"));
        QVERIFY(maler.end());
    }
    QFile pdf(ordner.filePath(QStringLiteral("VARLO - Siegerliste.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QCOMPARE(vomModul, vomGelinkten);
    // Equality alone would also pass if both sides lost the settings in the same way, hence the
    // fixed values.
    QCOMPARE(vomModul.seitengroesse, static_cast<int>(QPageSize::A5));
    QCOMPARE(vomModul.ausrichtung, static_cast<int>(QPageLayout::Landscape));
    QVERIFY(!vomModul.farbe);
}

QTEST_MAIN(DruckmodulTest)
#include "druckmodul_test.moc"

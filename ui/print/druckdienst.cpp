// The print module: the printer, the platform's print, page-setup and
// preview dialogs, and the printer's settings. Loaded at the first print;
// the tests link it.
#include "ui/common/druckdienst.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

namespace varlo::ui {

namespace {

// The caller owns the printer and hands it back through Loeschen, so that new and delete both run
// inside this module.
QPrinter* Neu(const QString& name, QPageLayout::Orientation ausrichtung) {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setDocName(name);
    p->setPageOrientation(ausrichtung);
    return p;
}

void Loeschen(QPrinter* p) {
    delete p;
}

bool Gueltig(const QPrinter& p) {
    return p.isValid();
}

// The dialogs write the user's choices into p itself; the result only says whether the dialog was
// accepted.
bool Dialog(QPrinter& p, QWidget* eltern, Druckdialog art) {
    if (art == Druckdialog::Seite) return QPageSetupDialog(&p, eltern).exec() == QDialog::Accepted;
    QPrintDialog dialog(&p, eltern);
    if (art == Druckdialog::Drucker) {
        // Only chosen and set up here: the button that would print says OK.
        dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
        // Both lookups may find nothing, for instance when the platform's dialog has no such
        // button box; the caption then stays as it is.
        if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

void Vorschau(QPrinter& p, QWidget* eltern, const QString& titel,
              const std::function<void(QPrinter&)>& malen) {
    QPrintPreviewDialog vorschau(&p, eltern);
    vorschau.setWindowTitle(titel);
    // The preview asks for the pages again whenever it needs them, so malen may run several times
    // and must draw the whole document each time. Capturing by reference holds because exec()
    // returns only after the preview is closed, and the connection ends with the dialog.
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* q) { malen(*q); });
    vorschau.exec();
}

// Counterpart of EinstellungLesen; settings never filled leave the printer untouched. The device
// is chosen first and the page afterwards, so that the page values land on the device that will
// use them. A file name wins over a printer name; with neither, the device stays as it was.
void EinstellungAnwenden(const Druckeinstellung& d, QPrinter& p) {
    if (!d.gesetzt) return;
    if (!d.datei.isEmpty()) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(d.datei);
    } else if (!d.drucker.isEmpty()) {
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(d.drucker);
    }
    if (d.seitengroesse == QPageSize::Custom && d.eigeneGroesse.isValid())
        p.setPageSize(QPageSize(d.eigeneGroesse, QPageSize::Millimeter));
    else if (d.seitengroesse >= 0 && d.seitengroesse < QPageSize::LastPageSize)
        p.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(d.seitengroesse)));
    // An orientation other than Landscape counts as Portrait.
    p.setPageOrientation(d.ausrichtung == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    // Comes after size and orientation because Qt checks margins against the page as it is at that
    // moment.
    p.setPageMargins(d.raender, QPageLayout::Millimeter);
    p.setColorMode(d.farbe ? QPrinter::Color : QPrinter::GrayScale);
}

void EinstellungLesen(const QPrinter& p, Druckeinstellung& d) {
    // Clears old values first, so that either datei or drucker is filled and never a leftover of
    // the other; EinstellungAnwenden chooses the device by that.
    d = Druckeinstellung();
    d.gesetzt = true;
    if (p.outputFormat() == QPrinter::PdfFormat)
        d.datei = p.outputFileName();
    else
        d.drucker = p.printerName();
    const QPageLayout seite = p.pageLayout();
    d.seitengroesse = seite.pageSize().id();
    // An own format has no id that would tell its size, so the size is kept too, in the
    // millimetres EinstellungAnwenden expects.
    if (d.seitengroesse == QPageSize::Custom)
        d.eigeneGroesse = seite.pageSize().size(QPageSize::Millimeter);
    d.ausrichtung = seite.orientation();
    d.raender = seite.margins(QPageLayout::Millimeter);
    d.farbe = p.colorMode() == QPrinter::Color;
}

// A document's name as a file name: no folder separators in it.
QString Dateiname(QString name) {
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Keeps the folder of the chosen PDF file and names the file after the document: "/tmp/alt.pdf"
// with the document "Spiel 1/2" becomes "/tmp/Spiel 1-2.pdf". Without the separator's replacement
// the "1/2" would point into a subfolder. Other output formats and unnamed documents are left
// alone.
void PdfNachDokument(QPrinter& p) {
    if (p.outputFormat() != QPrinter::PdfFormat || p.docName().isEmpty()) return;
    const QString ordner = QFileInfo(p.outputFileName()).absolutePath();
    p.setOutputFileName(QDir(ordner).filePath(Dateiname(p.docName()) + QStringLiteral(".pdf")));
}

// Filled by position: the order here must follow the members of Druckmodul. The table lives as
// long as the module is loaded, so a pointer to it stays valid that long.
constexpr Druckmodul Modul{Neu,
                           Loeschen,
                           Gueltig,
                           Dialog,
                           Vorschau,
                           EinstellungAnwenden,
                           EinstellungLesen,
                           PdfNachDokument};

} // namespace

} // namespace varlo::ui

// C linkage keeps the name unmangled, so that the entry can be found in the loaded module by its
// plain name.
extern "C" VARLO_KERNEINSTIEG const varlo::ui::Druckmodul* varlo_druckdienst() {
    return &varlo::ui::Modul;
}

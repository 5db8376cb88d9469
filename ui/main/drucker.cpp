#include "drucker.h"

#include "ui/common/schrift.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace varlo::ui {

void DruckeinstellungAnwenden(const Druckeinstellung& d, QPrinter& p) {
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
    p.setPageOrientation(d.ausrichtung == QPageLayout::Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait);
    p.setPageMargins(d.raender, QPageLayout::Millimeter);
    p.setColorMode(d.farbe ? QPrinter::Color : QPrinter::GrayScale);
}

Druckeinstellung DruckeinstellungVon(const QPrinter& p) {
    Druckeinstellung d;
    d.gesetzt = true;
    if (p.outputFormat() == QPrinter::PdfFormat)
        d.datei = p.outputFileName();
    else
        d.drucker = p.printerName();
    const QPageLayout seite = p.pageLayout();
    d.seitengroesse = seite.pageSize().id();
    if (d.seitengroesse == QPageSize::Custom)
        d.eigeneGroesse = seite.pageSize().size(QPageSize::Millimeter);
    d.ausrichtung = seite.orientation();
    d.raender = seite.margins(QPageLayout::Millimeter);
    d.farbe = p.colorMode() == QPrinter::Color;
    return d;
}

bool FensterbildDrucken(QPrinter& p, QWidget* w, const QString& titel) {
    if (!w) return false;
    QPainter maler;
    if (!maler.begin(&p)) return false;
    const QRectF seite(QPointF(0, 0), p.pageLayout().paintRectPixels(p.resolution()).size());
    maler.setFont(Programmschrift(14, true));
    const QFontMetricsF fm(maler.font(), &p);
    maler.drawText(QRectF(0, 0, seite.width(), fm.height()), Qt::AlignLeft, titel);
    const double oben = fm.height() * 1.5;
    const QSizeF platz(seite.width(), seite.height() - oben);
    const double faktor = std::min(platz.width() / w->width(), platz.height() / w->height());
    maler.translate((seite.width() - w->width() * faktor) / 2, oben);
    maler.scale(faktor, faktor);
    // Painted through the printer's painter, text and lines stay sharp.
    w->render(&maler, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return maler.end();
}

} // namespace varlo::ui

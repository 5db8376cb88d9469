/*
 * Lays a table model out on paper in two passes: it first measures the printed cells to fix column
 * widths, font and row heights, then paints the caption, the header lines and the rows from top to
 * bottom. Separator rows and columns stay out of the lists of printed indices and come back as
 * thick lines. Measuring and drawing both use printer pixels, with lengths converted from
 * millimetres.
 */
#include "drucken.h"

#include "ansicht.h"
#include "raster.h"
#include "ui/common/druckdienst.h"
#include "ui/common/schrift.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

#include <algorithm>
#include <vector>

namespace varlo::ui {

bool RasterDrucken(QPrinter& drucker, const Rastermodell& m, const QString& titel,
                   const QStringList& kopfzeilen, const std::function<QString(int)>& bildVon) {
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const QSizeF seite = drucker.pageLayout().paintRectPixels(drucker.logicalDpiX()).size();
    // An inch has 25.4 mm, so at 600 dpi one millimetre is about 23.6 pixels.
    const double mm = drucker.logicalDpiX() / 25.4;

    std::vector<int> spalten, zeilen;
    for (int c = 0; c < m.columnCount(); ++c)
        if (!m.trennspalte(c)) spalten.push_back(c);
    for (int r = 0; r < m.rowCount(); ++r)
        if (!m.trennzeile(r)) zeilen.push_back(r);
    // Runs parallel to spalten: bilder[i] belongs to model column spalten[i], not to column i. An
    // empty bildVon is allowed and means no pictures.
    std::vector<QString> bilder;
    for (int c : spalten)
        bilder.push_back(bildVon ? bildVon(c) : QString());
    const bool mitBildern =
        std::any_of(bilder.begin(), bilder.end(), [](const QString& b) { return !b.isEmpty(); });

    // Column widths from the widest text at 9 points; a table wider than the
    // page shrinks with its font.
    constexpr double Punkte = 9;
    std::vector<double> breiten;
    {
        const QFontMetricsF fm(Programmschrift(Punkte, false), &drucker);
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            // At least 10 mm, or the widest text plus 3 mm. The cell painter takes 1 mm off each
            // side, which leaves 1 mm spare.
            double b = 10 * mm;
            for (int r : zeilen)
                b = std::max(b, fm.horizontalAdvance(m.text(r, spalten[i]).trimmed()) + 3 * mm);
            breiten.push_back(b);
        }
    }
    double gesamt = 0;
    for (double b : breiten)
        gesamt += b;
    // Shrinks but never enlarges: columns adding up to 240 mm on a 180 mm page give 0.75, and the
    // 9-point font becomes 6.75.
    const double faktor = gesamt > seite.width() ? seite.width() / gesamt : 1.0;
    for (double& b : breiten)
        b *= faktor;
    const QFont schrift = Programmschrift(Punkte * faktor, false);
    const QFontMetricsF fm(schrift, &drucker);
    const double zeilenhoehe = fm.height() * 1.4;
    const double kopfhoehe = mitBildern ? std::max(zeilenhoehe, 8 * mm * faktor) : zeilenhoehe;
    const QPen gitter(QColor(0x80, 0x80, 0x80), 0.15 * mm);
    const QPen trennlinie(Qt::black, 0.5 * mm);

    auto zeile = [&](int r, double y, double h) {
        double x = 0;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            const int c = spalten[i];
            const QRectF zelle(x, y, breiten[i], h);
            const bool fest = r < Rastermodell::FesteZeilen || c < Rastermodell::FesteSpalten;
            p.fillRect(zelle, fest ? QColor(0xE8, 0xE8, 0xE8) : QColor(Qt::white));
            p.setPen(gitter);
            p.drawRect(zelle);
            if (r == 0 && !bilder[i].isEmpty()) {
                const double seitenlaenge = std::min(zelle.width(), zelle.height()) - 1.5 * mm;
                QSvgRenderer(bilder[i]).render(&p, QRectF(zelle.center().x() - seitenlaenge / 2,
                                                          zelle.center().y() - seitenlaenge / 2,
                                                          seitenlaenge, seitenlaenge));
            } else {
                p.setPen(Qt::black);
                const auto ausrichtung = m.rechtsbuendig(c) ? Qt::AlignRight : Qt::AlignLeft;
                p.drawText(zelle.adjusted(1 * mm, 0, -1 * mm, 0), ausrichtung | Qt::AlignVCenter,
                           m.text(r, c).trimmed());
            }
            x += breiten[i];
        }
        // The grid's separator lines: below the fixed row, before a row that
        // follows one, and right of the label column.
        p.setPen(trennlinie);
        // Row 0 has its line at the bottom, other rows at the top, so the line still appears when
        // such a row opens a new page.
        if (r == 0 || (r > 0 && m.trennzeile(r - 1)))
            p.drawLine(QPointF(0, r == 0 ? y + h : y), QPointF(x, r == 0 ? y + h : y));
        // A gap in the model indices, such as 0 followed by 2, shows that a separator column was
        // left out between the first two printed columns.
        if (!spalten.empty() && spalten.size() > 1 && spalten[1] > spalten[0] + 1)
            p.drawLine(QPointF(breiten[0], y), QPointF(breiten[0], y + h));
    };

    double y = 0;
    p.setFont(Programmschrift(14, true));
    const QFontMetricsF fmTitel(p.font(), &drucker);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, y, seite.width(), fmTitel.height()), Qt::AlignLeft, titel);
    y += fmTitel.height() * 1.3;
    p.setFont(Programmschrift(10, false));
    const QFontMetricsF fmKopf(p.font(), &drucker);
    for (const QString& z : kopfzeilen) {
        p.drawText(QRectF(0, y, seite.width(), fmKopf.height()), Qt::AlignLeft, z);
        y += fmKopf.height() * 1.2;
    }
    y += 4 * mm;

    p.setFont(schrift);
    for (int r : zeilen) {
        const double h = r == 0 ? kopfhoehe : zeilenhoehe;
        // Row 0 never causes a break. After one, y restarts at 0 and the repeated row 0 moves the
        // pending row down by kopfhoehe.
        if (r != 0 && y + h > seite.height()) {
            if (!NeueSeite(drucker)) return false;
            y = 0;
            if (!zeilen.empty() && zeilen.front() == 0) {
                zeile(0, y, kopfhoehe);
                y += kopfhoehe;
            }
        }
        zeile(r, y, h);
        y += h;
    }
    return p.end();
}

} // namespace varlo::ui

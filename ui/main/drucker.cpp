/*
 * Prints a caption and below it a widget's picture, which is first rendered into an image and then
 * scaled onto the page.
 */
#include "drucker.h"

#include "ui/common/schrift.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace varlo::ui {

bool FensterbildDrucken(QPrinter& p, QWidget* w, const QString& titel) {
    if (!w) return false;
    QPainter maler;
    if (!maler.begin(&p)) return false;
    const QRectF seite(QPointF(0, 0), p.pageLayout().paintRectPixels(p.logicalDpiX()).size());
    maler.setFont(Programmschrift(14, true));
    const QFontMetricsF fm(maler.font(), &p);
    maler.drawText(QRectF(0, 0, seite.width(), fm.height()), Qt::AlignLeft, titel);
    const double oben = fm.height() * 1.5;
    const QSizeF platz(seite.width(), seite.height() - oben);
    // The smaller ratio keeps the proportions: a 1000 x 700 window in a space of 2000 x 2800 gets
    // min(2, 4) = 2 and prints at 2000 x 1400.
    const double faktor = std::min(platz.width() / w->width(), platz.height() / w->height());
    const QRectF ziel((seite.width() - w->width() * faktor) / 2, oben, w->width() * faktor,
                      w->height() * faktor);
    // The picture is drawn at 300 dpi and laid onto the page: the printer's
    // own resolution (1200 dpi) would paint and compress a picture sixteen
    // times as large for no visible gain.
    const double dpi = std::min<double>(BildAufloesung, p.logicalDpiX());
    // At 1200 dpi a target 9600 wide becomes 9600 * 300 / 1200 = 2400 pixels.
    const QSize pixel = (ziel.size() * dpi / p.logicalDpiX()).toSize();
    QImage bild(pixel, QImage::Format_RGB32);
    // Lets render work in window units and still fill the image: 2400 pixels for a window 800 wide
    // give a ratio of 3.
    bild.setDevicePixelRatio(static_cast<double>(pixel.width()) / w->width());
    bild.fill(Qt::white);
    {
        // The inner scope ends this painter before the image is drawn onto the page.
        QPainter inBild(&bild);
        inBild.setRenderHint(QPainter::SmoothPixmapTransform);
        w->render(&inBild, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(ziel, bild);
    return maler.end();
}

} // namespace varlo::ui

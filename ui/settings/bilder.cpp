/*
 * Draws SVG pictures, either as a widget that fits them to its own size or as an icon in several
 * resolutions. A widget without a usable picture paints its substitute text on grey instead.
 */
#include "bilder.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace varlo::ui {

QString ArtBildPfad(int k) {
    return QStringLiteral(":/board/art_%1.svg").arg(k);
}
QString SchildBildPfad(int g) {
    return QStringLiteral(":/board/schild_%1.svg").arg(g);
}

SvgBild::SvgBild(const QString& pfad, const QString& ersatz, QWidget* parent)
    : QWidget(parent), pfad_(pfad), ersatz_(ersatz), svg_(new QSvgRenderer(this)) {
    // Decided once here; paintEvent merely looks at the result.
    geladen_ = QFile::exists(pfad) && svg_->load(pfad) && svg_->isValid();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SvgBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (geladen_) {
        svg_->render(&p, QRectF(rect()));
        return;
    }
    // One pixel less on the right and below, as drawRect draws its far edges just outside the
    // given size.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawRect(r);
    p.drawText(r, Qt::AlignCenter, ersatz_);
}

QIcon SvgIcon(const QString& pfad) {
    QSvgRenderer svg(pfad);
    if (!svg.isValid()) return {};
    QIcon icon;
    for (int massstab : {1, 2, 3}) {
        QPixmap bild(20 * massstab, 20 * massstab);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        svg.render(&p);
        p.end();
        // Set after painting, so that the picture fills the raw pixels: 40 by 40 at ratio 2 counts
        // as 20 by 20 on the screen.
        bild.setDevicePixelRatio(massstab);
        icon.addPixmap(bild);
    }
    return icon;
}

} // namespace varlo::ui

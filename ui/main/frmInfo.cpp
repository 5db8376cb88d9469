/*
 * Draws a frameless about window of fixed size, centres it whenever it is shown and closes it on a
 * click or Escape. Painting lays a cached scroll picture under the title, subtitle, footer and
 * version, whose places are fractions of the window's size.
 */
#include "frmInfo.h"

#include "frmMeldung.h"
#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"
#include "ui/common/schrift.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace varlo::ui {

namespace {
// At 15 twips to a pixel the design size is 315 by 173, the divisors paintEvent uses; the window
// itself is 4755 / 15 = 317 by 174.
constexpr int DesignBreite = 4725, DesignHoehe = 2595;
constexpr int Breite = 4755, Hoehe = 2610;
} // namespace

frmInfo::frmInfo(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    // Closing destroys the window, so a pointer kept by the opener must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsGroesse(Breite, Hoehe));
}

void frmInfo::showEvent(QShowEvent*) {
    // Centred on the screen from the design size, wherever the main window is.
    const QRect schirm = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    move(schirm.left() + (schirm.width() - Twips(DesignBreite)) / 2,
         schirm.top() + (schirm.height() - Twips(DesignHoehe)) / 2);
}

void frmInfo::mousePressEvent(QMouseEvent*) {
    close();
}

void frmInfo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(e);
}

void frmInfo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Farbe(0x00C0C0C0));
    // Compared in device-independent pixels, since on a scaled screen the pixmap holds more
    // physical pixels than size() tells.
    if (bild_.isNull() || bild_.deviceIndependentSize().toSize() != size())
        bild_ = Pergament(size(), devicePixelRatioF());
    p.drawPixmap(0, 0, bild_);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The writing stays on the open part of the scroll, between its two rolls.
    const int oben = height() * 30 / 173, unten = height() * 144 / 173;
    const int links = width() * 30 / 315, breite = width() * 255 / 315;
    p.setPen(Farbe(0x00000080));
    p.setFont(Frakturschrift(28));
    const int titelhoehe = QFontMetrics(p.font()).height();
    p.drawText(QRect(links, oben, breite, titelhoehe), Qt::AlignCenter, QStringLiteral("VARLO"));
    p.setFont(Frakturschrift(13));
    p.setPen(Qt::black);
    const int zeile = QFontMetrics(p.font()).height();
    p.drawText(QRect(links, oben + titelhoehe, breite, zeile), Qt::AlignCenter,
               QStringLiteral("Das Strategiespiel !"));
    const QString dank = QStringLiteral("Spielleitung für Wirtschaftsspiele · freie Software");
    QFont fuss = font();
    // Tries 7.5 pt down to 5.75 pt in quarter steps and keeps the first size that leaves 8 pixels
    // spare; if none fits, the text is drawn at 5.75 pt.
    for (qreal pt = 7.5; pt > 5.5; pt -= 0.25) {
        fuss.setPointSizeF(pt);
        if (QFontMetrics(fuss).horizontalAdvance(dank) <= breite - 8) break;
    }
    p.setFont(fuss);
    p.setPen(Farbe(0x00000080));
    p.drawText(QRect(links, oben, breite, unten - oben - 2), Qt::AlignHCenter | Qt::AlignBottom,
               dank);
    // The version `varlo --version` prints, one line above.
    const int fusszeile = QFontMetrics(fuss).height();
    p.drawText(QRect(links, oben, breite, unten - oben - 2 - fusszeile),
               Qt::AlignHCenter | Qt::AlignBottom, versionstext());
}

QString frmInfo::versionstext() {
    return QStringLiteral("Version ") + QStringLiteral(VARLO_VERSION);
}

} // namespace varlo::ui

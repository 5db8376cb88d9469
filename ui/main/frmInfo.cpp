#include "frmInfo.h"

#include "frmMeldung.h"
#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScreen>

namespace varlo::ui {

namespace {
constexpr int DesignBreite = 4725, DesignHoehe = 2595;
constexpr int Breite = 4755, Hoehe = 2610;
} // namespace

QFont Frakturschrift(qreal punkte) {
    QFont f;
    for (const QString& familie : QFontDatabase::families()) {
        if (familie.startsWith(QLatin1String("Blankenburg"), Qt::CaseInsensitive)) {
            f.setFamily(familie);
            f.setPointSizeF(punkte);
            return f;
        }
    }
    f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setPointSizeF(punkte * 0.85);
    return f;
}

frmInfo::frmInfo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsGroesse(Breite, Hoehe));
}

void frmInfo::showEvent(QShowEvent*) {
    // Centred on the screen from the design size, wherever the main window is.
    const QRect schirm = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    move(schirm.left() + (schirm.width() - Twips(DesignBreite)) / 2,
         schirm.top() + (schirm.height() - Twips(DesignHoehe)) / 2);
}

void frmInfo::mousePressEvent(QMouseEvent*) { close(); }

void frmInfo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Farbe(0x00C0C0C0));
    if (bild_.isNull() || bild_.deviceIndependentSize().toSize() != size())
        bild_ = Pergament(size(), devicePixelRatioF());
    p.drawPixmap(0, 0, bild_);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect flaeche = rect().adjusted(Twips(600), Twips(330), -Twips(600), -Twips(330));
    p.setPen(Farbe(0x00000080));
    p.setFont(Frakturschrift(30));
    const QFontMetrics titel(p.font());
    QRect oben = flaeche;
    oben.setHeight(titel.height());
    p.drawText(oben, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("VARLO"));
    QFont klein = Frakturschrift(13);
    p.setFont(klein);
    p.setPen(Qt::black);
    QRect mitte = flaeche;
    mitte.setTop(oben.bottom() + 2);
    p.drawText(mitte, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Das Strategiespiel !"));
    QFont fuss = font();
    fuss.setPointSizeF(7);
    p.setFont(fuss);
    p.setPen(Farbe(0x00004080));
    p.drawText(flaeche, Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("Spielleitung für Wirtschaftsspiele · frei und quelloffen"));
}

} // namespace varlo::ui

#include "frmMeldung.h"

#include "ui/common/anwendung.h"
#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"
#include "ui/common/schrift.h"
#include "ui/common/vorgezeichnet.h"
#include "ui/platform/plattform.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace varlo::ui {

namespace {
// Design size; the window itself is set a little larger, as it always was.
constexpr int DesignBreite = 4725, DesignHoehe = 2595;
constexpr int Breite = 4755, Hoehe = 2610;
constexpr int Zweitzeile = 195;
constexpr int HilfeIndex = 1110;
// Font sizes in points: a one-line text shrinks down to the first, two lines
// down to the second.
constexpr qreal EinzeilerSchrift = 7.5, KleinsteSchrift = 6.0;

// The program's own font, as on the board and in the tables.
QFont Schrift(qreal punkte, bool fett = false) {
    return Programmschrift(punkte, fett);
}
} // namespace

QPixmap BildAusSvg(const QString& pfad, const QSize& groesse, qreal dpr) {
    if (QPixmap fertig = VorgezeichnetesBild(pfad, groesse, dpr); !fertig.isNull()) return fertig;
    QPixmap bild(groesse * dpr);
    bild.fill(Qt::transparent);
    QSvgRenderer svg(pfad);
    QPainter p(&bild);
    svg.render(&p);
    p.end();
    bild.setDevicePixelRatio(dpr);
    return bild;
}

QPixmap Pergament(const QSize& groesse, qreal dpr) {
    return BildAusSvg(QStringLiteral(":/main/pergament.svg"), groesse, dpr);
}

frmMeldung::frmMeldung(Plattform& plattform, int bild, const QString& text, int zahl,
                       const QString& knopf, std::function<void(const QString&)> hilfeSuchen,
                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), plattform_(plattform),
      hilfeSuchen_(std::move(hilfeSuchen)) {
    setObjectName(QStringLiteral("frmMeldung"));
    setWindowTitle(QStringLiteral("Depesche"));
    zeilen_ = text.size() < MeldungEinzeilerGrenze ? 1 : 2;

    // The text may name a file or a folder: shown as it is, never as markup.
    lblMeldung_ = new QLabel(this);
    lblMeldung_->setTextFormat(Qt::PlainText);
    lblMeldung_->setText(text);
    lblMeldung_->setObjectName(QStringLiteral("lblMeldung"));
    lblMeldung_->setAlignment(Qt::AlignCenter);
    lblMeldung_->setFont(Schrift(8.5, true));

    cmdKenntnis_ = new QPushButton(knopf, this);
    cmdKenntnis_->setObjectName(QStringLiteral("cmdKenntnis"));
    connect(cmdKenntnis_, &QPushButton::clicked, this, &frmMeldung::cmdKenntnis_Click);

    cmdHilfe_ = new QPushButton(this);
    cmdHilfe_->setObjectName(QStringLiteral("cmdHilfe"));
    cmdHilfe_->setGeometry(TwipsRechteck(2070, 480, 495, 495));
    cmdHilfe_->setIconSize(TwipsGroesse(480, 480) - QSize(4, 4));
    connect(cmdHilfe_, &QPushButton::clicked, this, &frmMeldung::cmdHilfe_Click);

    lblNr_ = new QLabel(this);
    lblNr_->setTextFormat(Qt::PlainText);
    lblNr_->setText(QString::number(zahl));
    lblNr_->setObjectName(QStringLiteral("lblNr"));
    lblNr_->setFont(Schrift(6.75));
    lblNr_->setAlignment(Qt::AlignCenter);
    QPalette gelb = lblNr_->palette();
    gelb.setColor(QPalette::WindowText, Farbe(0x0000FFFF));
    lblNr_->setPalette(gelb);

    // Loading: centred from the design size, then the real size.
    const QRect schirm = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    move(schirm.left() + (schirm.width() - Twips(DesignBreite)) / 2,
         schirm.top() + (schirm.height() - Twips(DesignHoehe)) / 2);
    // A text that does not fit its line at a readable size takes a second
    // line, like a long one; two lines get a smaller font rather than being cut.
    const QFont normal = lblMeldung_->font();
    const int textBreite = Twips(3315) - 2;
    auto passend = [&](int zeilen, qreal kleinste) -> std::optional<QFont> {
        const int flags = Qt::AlignCenter | (zeilen == 2 ? Qt::TextWordWrap : 0);
        const int hoehe = Twips(315 + (zeilen == 2 ? Zweitzeile : 0));
        QFont f = normal;
        for (qreal pt = normal.pointSizeF(); pt >= kleinste; pt -= 0.25) {
            f.setPointSizeF(pt);
            const QRect noetig =
                QFontMetrics(f).boundingRect(QRect(0, 0, textBreite, 10000), flags, text);
            if (noetig.width() <= textBreite && noetig.height() <= hoehe) return f;
        }
        return std::nullopt;
    };
    std::optional<QFont> schrift;
    if (zeilen_ == 1) schrift = passend(1, EinzeilerSchrift);
    if (!schrift) {
        zeilen_ = 2;
        schrift = passend(2, KleinsteSchrift);
    }
    int hoehe = Hoehe, textHoehe = 315;
    if (zeilen_ == 2) {
        hoehe += Zweitzeile;
        textHoehe += Zweitzeile;
    }
    lblMeldung_->setWordWrap(zeilen_ == 2);
    setFixedSize(TwipsGroesse(Breite, hoehe));
    lblMeldung_->setGeometry(TwipsRechteck(660, 1140, 3315, textHoehe));
    if (schrift) {
        lblMeldung_->setFont(*schrift);
    } else {
        QFont f = normal;
        f.setPointSizeF(KleinsteSchrift);
        lblMeldung_->setFont(f);
    }
    cmdKenntnis_->setGeometry(TwipsRechteck(660, 1620, 3315, 375));
    // The number keeps its place in the corner and grows to the right, so
    // that four digits and a minus sign show whole.
    lblNr_->setGeometry(TwipsRechteck(105, 2310, 255, 195));
    const int zahlBreite = lblNr_->fontMetrics().horizontalAdvance(lblNr_->text()) + 2;
    if (zahlBreite > lblNr_->width()) {
        lblNr_->resize(zahlBreite, lblNr_->height());
        // Beyond the scroll's red end the yellow digits need its red behind them.
        lblNr_->setAutoFillBackground(true);
        gelb.setColor(QPalette::Window, QColor(0x80, 0x00, 0x00));
        lblNr_->setPalette(gelb);
    }
    if (zeilen_ == 2) cmdKenntnis_->raise();

    const qreal dpr = devicePixelRatioF();
    const QSize bildgroesse = TwipsGroesse(480, 480);
    for (int i = 0; i < Bilder; ++i) {
        auto* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("picMeldung_%1").arg(i));
        pic->setGeometry(QRect(QPoint(width() + Twips(60), Twips(540)), bildgroesse));
        pic->installEventFilter(this);
        picMeldung_[i] = pic;
    }
    if (bild >= 0 && bild < Bilder) {
        QLabel* pic = picMeldung_[bild];
        pic->setPixmap(
            BildAusSvg(QStringLiteral(":/main/meldung_%1.svg").arg(bild), bildgroesse, dpr));
        pic->move(Twips(2070), pic->y());
        cmdHilfe_->hide();
    } else {
        cmdHilfe_->setIcon(bleibendesIcon(QStringLiteral(":/main/hilfe.svg")));
    }
    hintergrund_ = Pergament(size(), dpr);
    // The scroll's rounded ends are cut out of the window.
    setMask(QBitmap::fromImage(Pergament(size(), 1).toImage().createAlphaMask()));

    // A message ends any busy pointer its caller left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void frmMeldung::cmdKenntnis_Click() {
    close();
}

// The message takes the keys while it is open, so that Enter, Space or
// Escape closes it; then the focus goes back.
void frmMeldung::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    activateWindow();
    cmdKenntnis_->setFocus(Qt::OtherFocusReason);
}

void frmMeldung::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (!e->isAccepted()) return;
    // Without that control (closed or hidden meanwhile) the window the message
    // belonged to has the keyboard again.
    QWidget* vorher = fokus_.vorher();
    if ((!vorher || !vorher->isVisible()) && parentWidget()) {
        QPointer<QWidget> fenster = parentWidget()->window();
        QTimer::singleShot(0, fenster, [fenster] {
            if (fenster->isVisible()) fenster->activateWindow();
        });
    }
    fokus_.ZurueckNachDemSchliessen();
}

void frmMeldung::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void frmMeldung::cmdHilfe_Click() {
    const QString index = QString::number(HilfeIndex);
    plattform_.Hinweis(index, Programmtitel);
    if (hilfeSuchen_) hilfeSuchen_(index);
}

void frmMeldung::picMeldung_Click(int i) {
    if (i != 3) return;
    ++drucke_;
    update();
}

bool frmMeldung::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < Bilder; ++i)
            if (o == picMeldung_[i]) picMeldung_Click(i);
    }
    return QWidget::eventFilter(o, e);
}

void frmMeldung::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, hintergrund_);
    if (drucke_ > 0) {
        p.setPen(Qt::black);
        const QFontMetrics fm(font());
        for (int z = 0; z < drucke_; ++z)
            p.drawText(0, fm.ascent() + z * fm.height(), QStringLiteral("Hallo Index !"));
    }
}

} // namespace varlo::ui

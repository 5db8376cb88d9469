/*
 * Turns mouse presses, held arrows and keys into the up and down signals, and paints the two
 * arrows. Presses, timer repeats and keys all emit through one routine that drops nested steps.
 * The pressed arrow and the last mouse position are shared state: a press sets both, a move
 * updates only the position, and each timeout compares the two before stepping again. Release,
 * hiding, disabling or an open box ends the hold.
 */
#include "spinbutton.h"

#include "ui/common/panel3d.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace varlo::ui {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    wiederholung_.setSingleShot(false);
    connect(&wiederholung_, &QTimer::timeout, this, &SpinButton::Wiederholen);
}

void SpinButton::setWiederholung(int verzoegerung, int intervall) {
    verzoegerung_ = verzoegerung;
    intervall_ = intervall;
}

// With a height of 22, rows 0 to 10 are the up arrow and 11 to 21 the down arrow; an odd height
// gives its extra row to the lower one.
SpinButton::Pfeil SpinButton::PfeilBei(const QPoint& p) const {
    if (!rect().contains(p)) return Pfeil::Keiner;
    return p.y() < height() / 2 ? Pfeil::Oben : Pfeil::Unten;
}

void SpinButton::Ausloesen(Pfeil p) {
    // A handler may open a modal box whose event loop keeps the timer running:
    // never step again from inside the previous step.
    if (imSignal_ || p == Pfeil::Keiner) return;
    imSignal_ = true;
    if (p == Pfeil::Oben)
        emit SpinUp();
    else
        emit SpinDown();
    imSignal_ = false;
}

void SpinButton::Wiederholen() {
    // A box opened by the last step swallows the release of the mouse button.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() || !isEnabled() ||
        !isVisible()) {
        Loslassen();
        return;
    }
    // The first timeout came after the long delay; from here the short interval applies. With the
    // defaults, steps fall at about 0, 400, 480 and 560 ms.
    wiederholung_.setInterval(intervall_);
    // Like a scroll bar: held but moved off the arrow pauses the repeat.
    if (PfeilBei(maus_) == gedrueckt_) Ausloesen(gedrueckt_);
}

void SpinButton::Loslassen() {
    wiederholung_.stop();
    if (gedrueckt_ != Pfeil::Keiner) {
        gedrueckt_ = Pfeil::Keiner;
        update();
    }
}

void SpinButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    maus_ = e->position().toPoint();
    gedrueckt_ = PfeilBei(maus_);
    if (gedrueckt_ == Pfeil::Keiner) return;
    update();
    // Started before the first step, so that a handler which disables or hides the button stops
    // the timer too; started afterwards, it would run on.
    wiederholung_.start(verzoegerung_);
    Ausloesen(gedrueckt_);
}

void SpinButton::mouseMoveEvent(QMouseEvent* e) {
    maus_ = e->position().toPoint();
}

void SpinButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        Loslassen();
    else
        QWidget::mouseReleaseEvent(e);
}

void SpinButton::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
        Ausloesen(Pfeil::Oben);
        break;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        Ausloesen(Pfeil::Unten);
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

void SpinButton::hideEvent(QHideEvent* e) {
    Loslassen();
    QWidget::hideEvent(e);
}

void SpinButton::changeEvent(QEvent* e) {
    // isEnabled() already gives the new state here.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) Loslassen();
    QWidget::changeEvent(e);
}

void SpinButton::PfeilZeichnen(QPainter& p, QRect r, Pfeil pfeil) const {
    const bool unten = gedrueckt_ == pfeil;
    p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
    Rahmenlinie(p, r, !unten);

    // At 24 by 22 each arrow has 22 by 10 pixels: min(5, 7) gives a triangle 5 high and 10 wide.
    const double h = std::max(3, std::min(r.height() * 2 / 3 - 1, r.width() / 3));
    const double s = h;
    QPointF m = QRectF(r).center();
    if (unten) m += QPointF(1, 1);
    QPolygonF dreieck;
    if (pfeil == Pfeil::Oben)
        dreieck << QPointF(m.x() - s, m.y() + h / 2) << QPointF(m.x() + s, m.y() + h / 2)
                << QPointF(m.x(), m.y() - h / 2);
    else
        dreieck << QPointF(m.x() - s, m.y() - h / 2) << QPointF(m.x() + s, m.y() - h / 2)
                << QPointF(m.x(), m.y() + h / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    p.drawPolygon(dreieck);
}

void SpinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect(), Qt::black);
    const QRect innen = rect().adjusted(1, 1, -1, -1);
    const int mitte = height() / 2;
    PfeilZeichnen(p, QRect(innen.left(), innen.top(), innen.width(), mitte - 1), Pfeil::Oben);
    PfeilZeichnen(p, QRect(innen.left(), mitte, innen.width(), innen.bottom() - mitte + 1),
                  Pfeil::Unten);
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

} // namespace varlo::ui

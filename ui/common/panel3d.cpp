#include "panel3d.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace varlo::ui {

namespace {

// What a screen reader reads of a panel: its meaning (the accessible name the
// window gives it) and the figure it shows as its value.
class Panelzugang : public QAccessibleWidget {
  public:
    explicit Panelzugang(Panel3D* p) : QAccessibleWidget(p, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* p = static_cast<const Panel3D*>(widget());
        if (t == QAccessible::Value) return p->caption();
        if (t == QAccessible::Name)
            return p->accessibleName().isEmpty() ? p->caption() : p->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Panelzugaenge(const QString& klasse, QObject* o) {
    // Qt asks with the object's class name and then with those of its base classes, so classes
    // derived from Panel3D match too. Null leaves the object to other factories.
    if (klasse == QLatin1String("varlo::ui::Panel3D") && o && o->isWidgetType())
        return new Panelzugang(static_cast<Panel3D*>(o));
    return nullptr;
}

} // namespace

Panel3D::Panel3D(QWidget* parent, const QString& caption) : QFrame(parent), caption_(caption) {
    // Qt then does not clear the widget before painting, so paintEvent must fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The static initialiser registers the factory once per process, however many panels are made.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Panelzugaenge);
        return true;
    }();
    (void)eingerichtet;
}

void Panel3D::setCaption(const QString& text) {
    if (text == caption_) return;
    caption_ = text;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
}

void Panel3D::setHintergrund(const QColor& c) {
    hintergrund_ = c;
    update();
}

void Panel3D::setTextfarbe(const QColor& c) {
    textfarbe_ = c;
    update();
}

void Panel3D::setAusrichtung(Qt::Alignment a) {
    ausrichtung_ = a;
    update();
}

void Panel3D::setRand(Rand aussen, Rand innen, int breite) {
    aussen_ = aussen;
    innen_ = innen;
    // A negative width becomes 0, which RandZeichnen takes as no bevel.
    randbreite_ = breite < 0 ? 0 : breite;
    update();
}

void Panel3D::setFlut(Flut art) {
    flut_ = art;
    update();
}

void Panel3D::setFlutfarbe(const QColor& c) {
    flutfarbe_ = c;
    update();
}

bool Panel3D::setFlutProzent(int prozent) {
    if (prozent < 0 || prozent > 100) return false;
    prozent_ = prozent;
    update();
    return true;
}

QSize Panel3D::sizeHint() const {
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(caption_) + 8, fm.height() + 6);
}

void Panel3D::RandZeichnen(QPainter& p, QRect& r, Rand art, int breite) const {
    if (art == Rand::Flach || breite <= 0) return;
    // Each line moves r in by one pixel per side, and the caller goes on with what is left. In a
    // wide panel 5 pixels high, a width of 3 gives only two lines: the height goes from 5 to 3 to
    // 1, and the loop stops.
    for (int i = 0; i < breite && r.width() > 2 && r.height() > 2; ++i) {
        Rahmenlinie(p, r, art == Rand::Erhaben);
        r.adjust(1, 1, -1, -1);
    }
}

void Rahmenlinie(QPainter& p, const QRect& r, bool erhaben) {
    const QColor hell = erhaben ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
    const QColor dunkel = erhaben ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    // On whole pixels, without smoothing, each edge is a rectangle one pixel
    // wide: the pixels the line would set, without a line's set-up for each
    // (the board draws hundreds of them). Scaled, as into a printer, it stays
    // a line that the pen draws, and so does an edge of an empty rectangle.
    const QTransform t = p.deviceTransform();
    const bool pixelgenau = r.isValid() && t.type() <= QTransform::TxTranslate &&
                            t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
                            !p.testRenderHint(QPainter::Antialiasing);
    const auto kante = [&p, pixelgenau](QPoint a, QPoint b) {
        if (pixelgenau)
            p.fillRect(QRect(a, b).normalized(), p.pen().color());
        else
            p.drawLine(a, b);
    };
    p.setPen(hell);
    kante(r.topLeft(), r.topRight());
    kante(r.topLeft(), r.bottomLeft());
    // Bottom and right are drawn last, so they own the bottom left and top right corners that both
    // pairs share.
    p.setPen(dunkel);
    kante(r.bottomLeft(), r.bottomRight());
    kante(r.topRight(), r.bottomRight());
}

namespace {
// The relative luminance of a colour (sRGB).
double Leuchtdichte(const QColor& c) {
    const auto kanal = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}
} // namespace

bool WenigKontrast(const QColor& a, const QColor& b) {
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05) < 1.5;
}

void Panel3D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, hintergrund_);
    RandZeichnen(p, r, aussen_, randbreite_);
    if (innen_ != Rand::Flach) {
        r.adjust(1, 1, -1, -1);
        RandZeichnen(p, r, innen_, 1);
    }
    if (flut_ != Flut::Keine && prozent_ > 0) {
        QRect f = r;
        if (flut_ == Flut::VonUnten) {
            const int h = r.height() * prozent_ / 100;
            f.setTop(r.bottom() - h + 1);
        } else {
            f.setWidth(r.width() * prozent_ / 100);
        }
        p.fillRect(f, flutfarbe_);
        // A fill that its ground hides (a black bar on a black ground in high
        // contrast) gets an outline in the colour that stands out from both.
        if (WenigKontrast(flutfarbe_, hintergrund_)) {
            p.setPen(hintergrund_.lightnessF() > 0.5 ? Qt::black : Qt::white);
            p.setBrush(Qt::NoBrush);
            p.drawRect(f.adjusted(0, 0, -1, -1));
        }
    }
    if (!caption_.isEmpty()) {
        p.setPen(textfarbe_);
        p.setFont(font());
        p.drawText(r.adjusted(2, 0, -2, 0), static_cast<int>(ausrichtung_), caption_);
    }
}

} // namespace varlo::ui

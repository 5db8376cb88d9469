// A 3-D panel: caption, bevels, colours, and a flood fill that can serve as a
// bar rising from the bottom (or growing from the left).
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QPainter;

namespace varlo::ui {

// One line of 3-D bevel around r: light at top and left, dark at bottom and
// right when raised, the other way round when sunken.
void Rahmenlinie(QPainter& p, const QRect& r, bool erhaben);

// Whether two colours lie so close in brightness that one hides the other
// (a contrast ratio below 1.5).
bool WenigKontrast(const QColor& a, const QColor& b);

class Panel3D : public QFrame {
    Q_OBJECT
  public:
    enum class Rand { Flach, Erhaben, Vertieft };
    enum class Flut { Keine, VonUnten, VonLinks };

    explicit Panel3D(QWidget* parent = nullptr, const QString& caption = {});

    QString caption() const { return caption_; }
    void setCaption(const QString& text);

    void setHintergrund(const QColor& c);
    void setTextfarbe(const QColor& c);
    QColor hintergrund() const { return hintergrund_; }
    QColor textfarbe() const { return textfarbe_; }

    void setAusrichtung(Qt::Alignment a);
    void setRand(Rand aussen, Rand innen = Rand::Flach, int breite = 1);

    void setFlut(Flut art);
    void setFlutfarbe(const QColor& c);
    QColor flutfarbe() const { return flutfarbe_; }
    // Fill percentage 0 ... 100; anything else is refused (returns false, nothing changes).
    bool setFlutProzent(int prozent);
    int flutProzent() const { return prozent_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void RandZeichnen(QPainter& p, QRect& r, Rand art, int breite) const;

    QString caption_;
    QColor hintergrund_{0xC0, 0xC0, 0xC0};
    QColor textfarbe_{Qt::black};
    QColor flutfarbe_{Qt::blue};
    Qt::Alignment ausrichtung_ = Qt::AlignCenter;
    Rand aussen_ = Rand::Erhaben, innen_ = Rand::Flach;
    int randbreite_ = 1;
    Flut flut_ = Flut::Keine;
    int prozent_ = 0;
};

} // namespace varlo::ui

// A spin button: an up and a down arrow stacked in one small control. Mouse,
// keyboard (Up/Down, +/-) and auto-repeat while an arrow is held.
#pragma once

#include <QTimer>
#include <QWidget>

namespace varlo::ui {

class SpinButton : public QWidget {
    Q_OBJECT
  public:
    enum class Pfeil { Keiner, Oben, Unten };

    explicit SpinButton(QWidget* parent = nullptr);

    // First repeat after this many ms of holding, then one step every intervall ms.
    void setWiederholung(int verzoegerung, int intervall);
    Pfeil gedrueckt() const { return gedrueckt_; }
    // The arrow under a point of the control.
    Pfeil PfeilBei(const QPoint& p) const;

    QSize sizeHint() const override { return {24, 22}; }

  signals:
    void SpinUp();
    void SpinDown();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void Ausloesen(Pfeil p);
    void Wiederholen();
    void Loslassen();
    void PfeilZeichnen(QPainter& p, QRect r, Pfeil pfeil) const;

    Pfeil gedrueckt_ = Pfeil::Keiner;
    QPoint maus_;
    QTimer wiederholung_;
    int verzoegerung_ = 400, intervall_ = 80;
    bool imSignal_ = false;
};

} // namespace varlo::ui

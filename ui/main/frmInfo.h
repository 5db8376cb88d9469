// The about box: the program's title on a parchment scroll; a click closes it.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace varlo::ui {

class frmInfo : public QWidget {
    Q_OBJECT
  public:
    explicit frmInfo(QWidget* parent = nullptr);

    // "Version …" as the program's --version names it; shown on the scroll.
    static QString versionstext();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent*) override;

  private:
    QPixmap bild_;
};

} // namespace varlo::ui

// The program's message dialog: a parchment scroll with a picture, a line or
// two of text, a small number and one button. It informs and never waits.
#pragma once

#include "ui/platform/fokus.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace varlo::ui {

class Plattform;

// The texts of the dialog wrap onto a second line from this length on.
inline constexpr int MeldungEinzeilerGrenze = 46;

class frmMeldung : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Bilder = 10; // pictures 0..9; 10 shows the help button instead

    // `hilfeSuchen` runs the help lookup for the help index it is given.
    frmMeldung(Plattform& plattform, int bild, const QString& text, int zahl, const QString& knopf,
               std::function<void(const QString&)> hilfeSuchen, QWidget* parent = nullptr);

    int zeilen() const { return zeilen_; }
    // The control that gets the focus back when the dialog closes.
    QWidget* fokusVorher() const { return fokus_.vorher(); }
    void setFokusVorher(QWidget* w) { fokus_.setVorher(w); }
    int drucke() const { return drucke_; }

    void cmdKenntnis_Click();
    void cmdHilfe_Click();
    void picMeldung_Click(int i);

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Plattform& plattform_;
    std::function<void(const QString&)> hilfeSuchen_;
    QLabel* lblMeldung_ = nullptr;
    QLabel* lblNr_ = nullptr;
    QPushButton* cmdKenntnis_ = nullptr;
    QPushButton* cmdHilfe_ = nullptr;
    std::array<QLabel*, Bilder> picMeldung_{};
    QPixmap hintergrund_;
    int zeilen_ = 1;
    int drucke_ = 0; // lines printed by clicks on picture 3
    // The control that had the focus before the message; it has it again after.
    Fokuswaechter fokus_;
};

// The parchment scroll behind the message dialog and the about box, at the given size.
QPixmap Pergament(const QSize& groesse, qreal dpr);
// A picture of the program's artwork at a size in pixels, sharp on high-DPI screens.
QPixmap BildAusSvg(const QString& pfad, const QSize& groesse, qreal dpr);

} // namespace varlo::ui

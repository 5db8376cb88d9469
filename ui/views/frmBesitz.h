// The property picture: the holdings of one group in the year shown on the
// board, one line of block characters per kind, one character per unit.
#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QLabel;

namespace varlo::ui {

class Anwendung;

class frmBesitz : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Zeilen = 11;
    // The block glyph of the bars.
    static constexpr char16_t Balkenzeichen = u'\u2588';

    explicit frmBesitz(Anwendung& anwendung, QWidget* parent = nullptr);

    void grpGruppe_Click(int i);
    void cmdAbbrechen_Click();
    // The bars of AktGruppe in AktJahr.
    void Zeichnen();
    // After every change of the game: the bars of the group and year shown,
    // with the current holdings.
    void Nachfuehren();
    int gruppe() const { return gruppe_; }
    int jahr() const { return jahr_; }

    QLabel* balken(int k) const { return balken_[static_cast<std::size_t>(k)]; }

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    Anwendung& a_;
    std::array<QLabel*, Zeilen + 1> balken_{}; // index 0 unused
    QButtonGroup* grpGruppe_ = nullptr;
    void BalkenZeichnen(int g, int y);

    bool geoeffnet_ = false;
    int gruppe_ = 0, jahr_ = 0; // drawn last; 0: not drawn yet
};

} // namespace varlo::ui

// The wealth chart: a line per group of its money year by year with the final
// wealth as the last point, or the yearly tax income; a mark at the board's year.
#pragma once

#include "diagrammflaeche.h"

#include "model/spiel.h"

#include <QWidget>

class QLabel;
class QPrinter;
class QToolButton;

namespace varlo::ui {

class Anwendung;
class Panel3D;

class frmDiagramm : public QWidget {
    Q_OBJECT
  public:
    enum class Art { Vermoegen, Steuer };

    explicit frmDiagramm(Anwendung& anwendung, QWidget* parent = nullptr);

    // What a chart of the game shows: the figures of Vermoegen or of the sum
    // row of Steuer, per group of the game.
    static Diagrammdaten Daten(const Spiel& s, Art art);
    // The figures of a chart in words, for screen readers.
    static QString Beschreibung(const Diagrammdaten& d);

    void Fuellen();
    void ArtWaehlen(Art art);
    Art art() const { return art_; }
    // Null when the chart module could not be loaded; the window then says why.
    Diagrammflaeche* flaeche() const { return flaeche_; }

    void cmdDrucken_Click();
    void cmdKopieren_Click();
    void cmdEnde_Click();
    bool Drucken(QPrinter& drucker);
    QImage Bild(QSize groesse);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    Anwendung& a_;
    Art art_ = Art::Vermoegen;
    Diagrammflaeche* flaeche_ = nullptr;
    QLabel* fehler_ = nullptr;
    QToolButton *cmdVermoegen_ = nullptr, *cmdSteuern_ = nullptr;
    Panel3D* pnlToolbar_ = nullptr;
    bool platziert_ = false;
};

} // namespace varlo::ui

// The settings dialog of a new game: number of groups and game length.
// Confirmed, it re-creates the whole game for these dimensions.
#pragma once

#include "model/spiel.h"

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QPushButton;
class QRadioButton;

namespace varlo::ui {

class Anwendung;
class Panel3D;

// The game a new game replaced, as it was: it comes back when the new game
// is discarded. `gesichert`: it equalled its file `datei`.
struct SpielVorDemNeuen {
    Spiel spiel;
    std::string datei;
    bool gesichert = false;
};

class frmStaerke : public QWidget {
    Q_OBJECT
  public:
    explicit frmStaerke(Anwendung& anwendung, QWidget* parent = nullptr);

    // Handlers, named after control and event.
    void optGruppen_Click(int i);
    void optSpielzeit_Click(int i);
    void cmdStaerke_Click();

    // Asked after the confirmation, before the new game replaces the game in
    // play (the question about unsaved changes); false: the user cancelled.
    // Unset: nothing is asked.
    std::function<bool()> VorDemNeuenSpiel;
    // Told once the new game is in play, with the game it replaced.
    std::function<void(SpielVorDemNeuen)> NeuesSpielBegonnen;

    // The pending choice; 0 while none was made.
    int gewaehlteGruppen() const { return gruppen_; }
    int gewaehlteJahre() const { return jahre_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void PassendeSchrift();

    Anwendung& a_;
    Panel3D* pnlStaerke_ = nullptr;
    std::array<QRadioButton*, 5> optSpielzeit_{}, optGruppen_{}; // index 0 unused
    QPushButton* cmdStaerke_ = nullptr;
    int gruppen_ = 0, jahre_ = 0;
    bool platziert_ = false;
};

} // namespace varlo::ui

// The windows of the program: made here and only here, each at most once. The
// factory is the one place that knows their types; the main window and its
// commands reach a window's own work through it.
#pragma once

#include "ui/common/anwendung.h"
#include "ui/settings/frmStaerke.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QMdiArea;

namespace varlo::ui {

class Auswertung;
class Gruppenseiten;
class Vorfuehrung;
class frmHilfe;
class frmGruppenseiten;
class frmTurnier;

class Fensterfabrik {
  public:
    // Windows are made with `eltern` as parent; a window that is no window of
    // its own (no dialog) goes into a sub-window of `mdi`.
    Fensterfabrik(Anwendung& anwendung, QWidget& eltern, QMdiArea& mdi);
    ~Fensterfabrik();

    // The pop-up of a right click in an evaluation window.
    QPointer<QMenu> Kontextmenue;
    // The question before a new game replaces the game in play (false:
    // cancelled), and a saved game chosen for its parameters.
    std::function<bool()> VorDemNeuenSpiel;
    std::function<std::optional<Spiel>()> SpielWaehlen;
    // A file chosen in the program's file dialog (title, save or load, file
    // type); empty when none was chosen.
    std::function<std::string(const QString&, bool, const QString&)> DateiWaehlen;
    // What the group pages' window gets from the settings when it is made.
    std::function<void(frmGruppenseiten&)> GruppenseitenEinrichten;
    // Gives the tournament window its tables from the settings.
    std::function<void(frmTurnier&)> TurnierEinrichten;

    // Creates a window without showing it; the existing one when it is loaded.
    QWidget* FensterLaden(Fenster f);
    // The window if it is open, else null.
    QWidget* OffenesFenster(Fenster f);
    // The parameters dialog is made at the first ask for it, not before.
    void VorgabenVormerken() { vorgabenAusstehend_ = true; }
    // Closes the loaded windows that are windows of their own; with
    // `nurSichtbare` only those on screen.
    void EigeneFensterSchliessen(bool nurSichtbare);

    // The work of particular windows that commands of the main window start.
    // The parameters dialog, if loaded, turns to a page.
    void VorgabenSeiteZeigen(int seite);
    // The help window and the group pages, made when first asked for (a
    // start without them does not pay for them).
    frmHilfe& hilfe();
    Gruppenseiten& seiten();
    // What the audience window tells (the story, the prize-giving, the look);
    // it lives as long as the factory, the window or not.
    Vorfuehrung& vorfuehrung() { return *vorfuehrung_; }

    // The parameters dialog, loaded, as a new game shows it.
    void VorgabenFuerNeuesSpiel();
    // The audience window above every other or not, when it is open; `an`
    // back for the menu's tick.
    bool PublikumVorne(bool an);
    // A typed run at the board reports its last change only when it ends:
    // ended before a command that must know of every change.
    void TippenBeenden();
    // An evaluation window prints as its own print button does; false for
    // any other window.
    bool EigenerDruck(QWidget* w);

  private:
    // One case per window.
    QWidget* FensterErzeugen(Fenster f);
    QWidget* MitKontextmenue(Auswertung* w);

    Anwendung& anwendung_;
    QWidget& eltern_;
    QMdiArea& mdi_;
    std::map<Fenster, QPointer<QWidget>> fenster_;
    bool vorgabenAusstehend_ = false; // the parameters dialog is still to be made
    // The game the last new game replaced, for its parameters dialog.
    std::optional<SpielVorDemNeuen> spielVorDemNeuen_;
    QPointer<frmHilfe> hilfe_;
    std::unique_ptr<Gruppenseiten> seiten_;
    std::unique_ptr<Vorfuehrung> vorfuehrung_;
};

} // namespace varlo::ui

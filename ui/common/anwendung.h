// What every window of the program reaches of the application: the one game,
// the program's values, the platform, the message dialog, the status bar and
// the other windows. The main window implements it; widget tests use a stand-in.
#pragma once

#include "model/programmwerte.h"
#include "model/spiel.h"

#include <QString>

class QMdiArea;
class QMenu;
class QWidget;

namespace varlo::ui {

class Plattform;
class Spielsignale;

// The program's title, used as the title of plain message boxes.
inline const QString Programmtitel = QStringLiteral("VARLO");

// The windows the main window can show; each exists at most once.
enum class Fenster {
    Spiel,
    Tabelle,
    TabelleV,
    Besitz,
    Vorgaben,
    Staerke,
    Info,
    Siegerliste,
    Diagramm,
    Publikum,
    Namen,
    Bemerkung
};

class Anwendung {
  public:
    virtual ~Anwendung() = default;

    virtual Spiel& spiel() = 0;
    virtual Programmwerte& werte() = 0;
    virtual Plattform& plattform() = 0;

    // The program's message dialog: does not wait; the next message replaces it.
    virtual void MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) = 0;
    // Closes the message dialog if it is open.
    virtual void MeldungSchliessen() = 0;
    // The help window at the entry with this help index (a window's help
    // button or F1); a missing help file or entry is reported as a message.
    virtual void HilfeFensterZeigen(int hilfeindex) = 0;

    // Status bar: help line and progress display.
    virtual void HilfeZeigen(const QString& text) = 0;
    virtual void FortschrittStart(const QString& text) = 0;
    virtual void FortschrittSchritt(int n) = 0;
    virtual void FortschrittEnde() = 0;

    // Child windows live here (null in tests that run a window on its own).
    virtual QMdiArea* mdi() = 0;
    // Shows a window, creating it on first showing; brings it to the front after.
    virtual void FensterZeigen(Fenster f) = 0;
    // The window if it is open, else null.
    virtual QWidget* OffenesFenster(Fenster f) = 0;
    // Redraws the game board when it is open (after parameters or a loaded game).
    virtual void SpielplanAnzeigen() = 0;
    // The main window's "&Datei" menu, for the pop-up of the evaluation windows.
    virtual QMenu* DateiMenue() = 0;
    // Shows the recent files (Dateiliste) and the backup option (SicherungAn)
    // of the program's values in the main window's menu.
    virtual void MenueAktualisieren() = 0;
    // Caption of the main window.
    virtual void TitelSetzen(const QString& titel) = 0;

    // The end of every change of the game data (see spielsignale.h): sets
    // Geaendert := 1 and raises Spielsignale::geaendert(schritt).
    virtual void SpielGeaendert(const QString& schritt) = 0;
    // The game equals its file now (saved or read): Geaendert := 0 and
    // Spielsignale::gesichert().
    virtual void SpielGesichert() = 0;
    virtual Spielsignale& signale() = 0;
};

} // namespace varlo::ui

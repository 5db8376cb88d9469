// What every window of the program reaches of the application.
#pragma once

#include "spielsitzung.h"

#include <QString>

namespace varlo::ui {

class Druckdienst;
class Plattform;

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
    Bemerkung,
    // The parameters dialog after a new game: its first page, with the line
    // that OK starts the game with these values.
    VorgabenNeuesSpiel,
    Gruppenseiten,
    // Several game files ranked together.
    Vergleich,
    Protokoll,
    // The tables of a tournament ranked together.
    Turnier
};

// What a window reaches beyond the session: the platform, the print
// service, the message dialog, help, the status bar and the showing of
// windows. The main window
// implements it; widget tests use a stand-in.
class Anwendung {
  public:
    virtual ~Anwendung() = default;

    virtual Spielsitzung& sitzung() = 0;
    virtual Plattform& plattform() = 0;
    // The one print service: every print of every window goes through it.
    virtual Druckdienst& druckdienst() = 0;

    // The game, read-only: every change goes through the session.
    const Spiel& spiel() { return sitzung().spiel(); }
    // The program's values, read-only: every change goes through the session.
    const Programmwerte& werte() { return sitzung().werte(); }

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

    // Shows a window, creating it on first showing; brings it to the front after.
    virtual void FensterZeigen(Fenster f) = 0;
};

} // namespace varlo::ui

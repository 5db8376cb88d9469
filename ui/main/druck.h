// The print entries of the main window: one printer, set up once, for every
// print of the program, the dialogs that choose it, and the print of the
// window in front.
#pragma once

#include "einstellungen.h"
#include "ui/common/druckdienst.h"

#include <QString>

class QWidget;

namespace varlo::ui {

class Anwendung;
class Fensterfabrik;

// The header of a window's printed picture: "VARLO - " and what it shows,
// on the board the group shown and the year, then the game's file (or that
// it has none) and the day it is printed.
QString Druckkopf(const QString& name, bool brett, Anwendung& anwendung);

// The program's print service with the main window's print entries.
class Druck : public Druckdienst {
  public:
    // The dialogs of the print entries: choose a printer and print, set up the
    // printer for later prints, set up the page.
    using Frage = Druckdialog;

    // The dialogs belong to `eltern`.
    Druck(Anwendung& anwendung, QWidget& eltern, Fensterfabrik& fabrik);

    // "&Drucken": the window in front (null when none), an evaluation window
    // as its own print button does, any other (the board above all) as its
    // picture scaled to the page.
    void FensterDrucken(QWidget* w);
    // "Drucker&einrichtung" and "Seite &einrichten": only set up, for later prints.
    void DruckerEinrichten();
    void SeiteEinrichten();

  private:
    Anwendung& anwendung_;
    Fensterfabrik& fabrik_;
};

} // namespace varlo::ui

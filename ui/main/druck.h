// The print entries of the main window: one printer, set up once, for every
// print of the program, the dialogs that choose it, and the print of the
// window in front.
#pragma once

#include "einstellungen.h"
#include "ui/common/druckdienst.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace varlo::ui {

class Anwendung;
class Fensterfabrik;

// The header of a window's printed picture: "VARLO - " and what it shows,
// on the board the group shown and the year, then the game's file (or that
// it has none) and the day it is printed.
QString Druckkopf(const QString& name, bool brett, Anwendung& anwendung);

class Druck {
  public:
    // The dialogs of the print entries: choose a printer and print, set up the
    // printer for later prints, set up the page.
    using Frage = Druckdialog;

    // The dialogs belong to `eltern`.
    Druck(Anwendung& anwendung, QWidget& eltern, Fensterfabrik& fabrik);

    // The platform's print and page-setup dialogs unless a test puts something
    // else in; false when cancelled.
    std::function<bool(QPrinter&, Frage)> Dialog;
    // The printer set up for every print, applied to `p`; a print or setup
    // dialog accepted keeps what it left in `p` for the next print.
    bool Waehlen(QPrinter& p, Frage frage);
    // The same choice before a print, as the evaluation and room windows ask it.
    std::function<bool(QPrinter&, QWidget*)> Druckerwahl();

    const Druckeinstellung& einstellung() const { return einstellung_; }
    void setEinstellung(const Druckeinstellung& d) { einstellung_ = d; }

    // "&Drucken": the window in front (null when none), an evaluation window
    // as its own print button does, any other (the board above all) as its
    // picture scaled to the page.
    void FensterDrucken(QWidget* w);
    // "Drucker&einrichtung" and "Seite &einrichten": only set up, for later prints.
    void DruckerEinrichten();
    void SeiteEinrichten();

  private:
    Anwendung& anwendung_;
    QWidget& eltern_;
    Fensterfabrik& fabrik_;
    Druckeinstellung einstellung_;
};

} // namespace varlo::ui

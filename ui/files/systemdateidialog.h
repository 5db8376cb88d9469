// The system's file dialog (Qt's, or the desktop's own where there is one)
// for the same choices as the program's own dialog: the same file types,
// German texts, and no question of its own before a file is replaced (the
// commands ask theirs).
#pragma once

#include "dateiauswahl.h"

#include <QPointer>
#include <QWidget>

namespace varlo::ui {

class Anwendung;

class Systemdateidialog : public Dateiauswahl {
  public:
    Systemdateidialog(Anwendung& anwendung, QWidget* eltern);

    Dateiwahl Waehlen(const Dateiwunsch& wunsch) override;

    // The folder the next showing starts in; the one the last was left in.
    QString ordner;
    bool versteckteOrdner = false;

  private:
    Anwendung& a_;
    QPointer<QWidget> eltern_;
};

} // namespace varlo::ui

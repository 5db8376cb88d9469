// The one road every change of the game data takes: whoever changes the game
// (a purchase, the parameters, a new or opened game, names, undo) calls
// Anwendung::SpielGeaendert once the change is made and the game recomputed;
// the application then sets Geaendert and raises these signals, so that open
// windows, the undo history and the autosave follow without knowing each other.
#pragma once

#include <QObject>
#include <QString>

namespace varlo::ui {

class Spielsignale : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  signals:
    // The game data changed; `schritt` names the change in a few German words
    // ("1 Haus, Schwertbrüder 1503", "Vorgaben", "Neues Spiel").
    void geaendert(const QString& schritt);
    // The game now equals its file: it was saved, or read from a file
    // (Geaendert went to 0).
    void gesichert();
    // The board shows another year or group (the game data may have been
    // recomputed for the new year).
    void auswahlGeaendert();
    // The board's event button was pressed: an event is announced.
    void ereignis();
};

} // namespace varlo::ui

// The undo history of the game. Every change of the game data ends in
// Anwendung::SpielGeaendert; the application hands it to Aufnehmen, which
// records the game as it is now as one step. Undo and redo put a recorded game
// back, recompute it, redraw the board at the step's group and year and report
// the change again, so open windows and the autosave follow.
//
// A step keeps only what changed: the runs of table cells whose values
// differ from the game before (old and new values), the lists, names and
// counters of the game shared between steps while they stay the same, and
// whole tables only where the game's dimensions changed.
#pragma once

#include "model/spiel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QAction;

namespace varlo::ui {

class Anwendung;
class Verlaufsschritt;

class Verlauf : public QObject {
    Q_OBJECT
  public:
    // Steps kept; older ones are dropped.
    static constexpr int Tiefe = 5000;

    // The game as it is now is the start of the history, equal to its file.
    explicit Verlauf(Anwendung& anwendung, QObject* parent = nullptr);
    ~Verlauf() override;

    // A change of the game named `schritt`: the game as it is now becomes a
    // new step. Nothing happens while an undo or redo reports its own change.
    void Aufnehmen(const QString& schritt);
    // The game now equals its file (saved or opened).
    void Gesichert();
    // Geaendert of the game shown: 0 when it is the state last saved to or
    // opened from the file it carries, else 1.
    int16_t Geaendert() const;

    void Rueckgaengig();
    void Wiederholen();

    // The two menu entries: captions name the step, greyed when there is
    // nothing to undo or redo; the shortcuts act from every window of the
    // program, while text fields keep their own undo for them.
    void Anschliessen(QAction* rueckgaengig, QAction* wiederholen);

    const QUndoStack& stapel() const { return stapel_; }

  private:
    friend class Verlaufsschritt;
    // Puts the recorded state of step `s` back into stand_ (vor: the state
    // before the step, else after it) and notes where the board goes.
    void Einsetzen(const Verlaufsschritt& s, bool vor);
    // The game := stand_ at the noted group and year, recomputed and shown.
    void Anwenden(const QString& schritt);
    void AktionenBeschriften();

    Anwendung& a_;
    QUndoStack stapel_;
    // The game as recorded at the current index of the history.
    Spiel stand_;
    std::shared_ptr<const Spiel> kopf_; // stand_ without its tables
    std::string datei_;                 // Dateiname of stand_
    // For each file: the index whose state it holds (saved there or opened).
    std::map<std::string, int> gesichert_;
    int16_t zielGruppe_ = 0, zielJahr_ = 1;
    bool anwenden_ = false; // an undo or redo is reporting its change
    QPointer<QAction> rueckgaengig_, wiederholen_;
};

} // namespace varlo::ui

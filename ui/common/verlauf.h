// The undo history of the game, kept by the session: every change the session
// makes is recorded as one step (the game as it is then). Undo and redo hand
// a recorded game back to the session, which puts it in at the step's group
// and year, recomputes it and reports the change, so that open windows and
// the autosave follow.
//
// A step keeps only what changed: the runs of table cells whose values
// differ from the game before (old and new values), the lists, names and
// counters of the game shared between steps while they stay the same, and
// whole tables only where the game's dimensions changed.
#pragma once

#include <utility>

#include "model/spiel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

class QAction;

namespace varlo::ui {

class Spielsitzung;
class Verlaufsschritt;

class Verlauf : public QObject {
    Q_OBJECT
  public:
    // Steps kept; older ones are dropped.
    static constexpr int Tiefe = 5000;
    // Bytes the steps may hold together: past them the oldest steps go too,
    // but the last Mindesttiefe steps stay, whatever they hold. A step keeps
    // a few kilobytes as a rule; one that changed the game's dimensions keeps
    // whole tables, up to some hundred kilobytes in the largest games.
    static constexpr std::size_t Grenze = std::size_t{32} << 20;
    static constexpr int Mindesttiefe = 100;

    // The session's game as it is now is the start of the history; it equals
    // its file unless Geaendert says otherwise.
    explicit Verlauf(Spielsitzung& sitzung, QObject* parent = nullptr);
    ~Verlauf() override;

    // Geaendert of the game shown: 0 when it is the state last saved to or
    // opened from the file it carries, else 1.
    int16_t Geaendert() const;

    void Rueckgaengig();
    void Wiederholen();

    // The two menu entries: captions name the step, greyed when there is
    // nothing to undo or redo; the shortcuts act from every window of the
    // program, while text fields keep their own undo for them.
    void Anschliessen(QAction* rueckgaengig, QAction* wiederholen);

    // Steps kept, the oldest first; the first `index()` of them are done,
    // the others undone (they can be redone).
    int anzahl() const { return static_cast<int>(schritte_.size()); }
    int index() const { return index_; }
    bool rueckgaengigMoeglich() const { return index_ > 0; }
    bool wiederholenMoeglich() const { return index_ < anzahl(); }
    // The name of step i (0: the oldest kept).
    QString schritt(int i) const;
    // The group and year shown before step i.
    std::pair<int, int> auswahlVor(int i) const;

    // Bytes the steps kept hold on the heap (an estimate close to what the
    // allocator hands out for them), and the bound they keep.
    std::size_t belegt() const { return belegt_; }
    std::size_t grenze() const { return grenze_; }
    // Another bound, for a test; the steps kept are cut to it at the next step.
    void setGrenze(std::size_t bytes) { grenze_ = bytes; }

  private:
    friend class Spielsitzung;
    friend class Verlaufsschritt;
    // A change of the game named `schritt`: the game as it is now becomes a
    // new step; `fortsetzen`: it replaces the step on top, which it carries on.
    void Aufnehmen(const QString& schritt, bool fortsetzen);
    // The game now equals its file (saved or opened).
    void Gesichert();
    // Another game came in (opened, new, restored): the game as it is now
    // starts an empty history, equal to its file when `gesichert`. Undo never
    // goes back into the game before.
    void Neubeginn(bool gesichert);
    // Puts the recorded state of step `s` back into stand_ (vor: the state
    // before the step, else after it) and notes where the board goes.
    void Einsetzen(const Verlaufsschritt& s, bool vor);
    // The session's game := stand_ at the noted group and year.
    void Anwenden(const QString& schritt);
    // The steps that could be redone go.
    void ZukunftVerwerfen();
    // The oldest steps go while there are more than Tiefe or they hold more
    // than the bound (and more than Mindesttiefe are left).
    void Kuerzen();
    void AktionenBeschriften();

    Spielsitzung& sitzung_;
    std::size_t belegt_ = 0; // before the steps: each counts itself down here as it goes
    std::size_t grenze_ = Grenze;
    std::deque<std::unique_ptr<Verlaufsschritt>> schritte_;
    int index_ = 0;
    // The game as recorded at the current index of the history.
    Spiel stand_;
    std::shared_ptr<const Spiel> kopf_; // stand_ without its tables
    std::string datei_;                 // Dateiname of stand_
    // For each file: the index whose state it holds (saved there or opened).
    std::map<std::string, int> gesichert_;
    int16_t zielGruppe_ = 0, zielJahr_ = 1;
    QPointer<QAction> rueckgaengig_, wiederholen_;
};

} // namespace varlo::ui

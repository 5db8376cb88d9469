// Autosave and recovery: after every change of the game the whole game is
// written to a recovery file (at most once a second, within a second of the
// change, by the game file's atomic save on a thread of its own, so the board
// never waits on the disk); a save or a normal end removes it. At the next
// start a recovery file left behind is offered back.
#pragma once

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace varlo::ui {

class Anwendung;
class Dateibefehle;

class Wiederherstellung : public QObject {
    Q_OBJECT
  public:
    // The shortest time between two writes, and the longest from a change to its write.
    static constexpr int Abstand = 1000; // ms

    // Works in `ordner` (created when missing). Every running program takes the
    // first recovery file no other running program holds: "wiederherstellung.GVN",
    // then "wiederherstellung-2.GVN", ...; a lock next to it marks it taken
    // until the program ends, and a lock of a program that died counts as free.
    Wiederherstellung(Anwendung& anwendung, Dateibefehle& befehle, const QString& ordner,
                      QObject* parent = nullptr);
    // Finishes a write under way and keeps the recovery file, like a crash would.
    ~Wiederherstellung() override;

    // The program's folder: QStandardPaths' AppDataLocation.
    static QString Standardordner();

    // At start: the recovery files left behind by runs that did not end
    // normally (this program's slot, then every slot no running program holds)
    // are offered back one by one, each question naming its game. Ja: the game
    // is read through the open command's steps, counts as changed and goes on
    // in this program's slot; the rest wait for a later start. Nein: the file
    // is kept as "verworfen.GVN" ("verworfen-2.GVN", ... for more in one
    // start), and a message says where. A damaged file is reported and kept
    // the same way; one whose game its game file already holds is removed
    // without a question. True when a game was restored.
    bool Anbieten();
    // The program ends normally: nothing more is written, the recovery file is
    // removed and the lock given back.
    void Beenden();
    // Writes a pending change at once and waits until the file is on disk
    // (or removed); for tests and measurements.
    void Abwarten();

    // This program's recovery file; empty when none could be taken.
    QString datei() const { return datei_; }
    // Where the last game given up was kept ("verworfen.GVN" before any).
    QString verworfen() const;
    bool aktiv() const { return !datei_.isEmpty(); }

  private:
    class Schreiber;

    void Geaendert();
    void Gesichert();
    void Schreiben();
    // Keeps `quelle` as the next discarded game; gives its path.
    QString Verwerfen(const QString& quelle);
    bool PlatzAnbieten(const QString& quelle);
    void FehlerMelden();

    Anwendung& a_;
    Dateibefehle& befehle_;
    QString ordner_, datei_;
    std::unique_ptr<QLockFile> sperre_;
    std::unique_ptr<Schreiber> schreiber_;
    QTimer zeitgeber_;
    QElapsedTimer seitLetztem_;
    int gemeldeterFehler_ = 0;
    int verworfen_ = 0; // games given up in this start
};

} // namespace varlo::ui

// The file commands of the main window: open, save, save under a new name,
// the question before unsaved changes are left, the file-error dialog, the
// operations on files and folders and the special saves.
#pragma once

#include "dateiauswahl.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

#include "model/spiel.h"

namespace varlo::ui {

class Anwendung;
class frmDatei;
class Systemdateidialog;

class Dateibefehle {
  public:
    // The file dialog is created on first use, as a child of `eltern`.
    explicit Dateibefehle(Anwendung& anwendung, QWidget* eltern = nullptr);
    ~Dateibefehle();

    void DateiOeffnen();
    void DateiSpeichern();
    void SpeichernUnter();
    // Opens entry i (0 ... 3) of the recent-file list like a file chosen in the dialog.
    void ZuletztGeoeffnet(int i);
    // Opens the game file at `pfad` (a file named on the command line) like a
    // file chosen in the dialog; a relative path counts from the current folder.
    void DateiOeffnenMit(const QString& pfad);
    // The same for a name as the system gives it (a program argument): its
    // bytes are taken as they are, whether or not they are UTF-8.
    void AufrufdateiOeffnen(const std::string& pfad);
    // Reads the game from the file `quelle` through the open command's steps
    // (progress, recompute) as the game of the file `dateiname` (empty: a
    // game never saved), without question or file dialog, over the game in
    // play as `vorbereiten` leaves it. The game differs from its own file: it
    // replaces the game in play as the step `schritt` and does not count as
    // saved. True when the game was read; else the game in play is untouched.
    bool SpielUebernehmen(const std::string& quelle, const std::string& dateiname,
                          const QString& schritt,
                          const std::function<void(Spiel&)>& vorbereiten = {});
    // "&Dateioperationen": the file dialog for operation i (the entry's index:
    // 0 copy, 1 delete, 2 search, 3 edit a file, 5 make, 6 delete a folder).
    void Dateioperation(int i);
    // "Spe&zial" -> "&Speichern" i: 1 the group names, 3 the end results, 4
    // the yearly scores, 5 the overall scores, 6 the workbook.
    void SpezialSpeichern(int i);
    // A saved game chosen in the file dialog and read as it stands, for its
    // parameters; the game in play and its file stay as they are. Nothing
    // when none was chosen or the file cannot be read (the user is told).
    std::optional<Spiel> SpielWaehlen();
    // A file chosen in the file dialog with this title and file type, to load
    // or to save; empty when none was chosen. The game's file stays its own.
    std::string DateiWaehlen(const QString& titel, bool speichern, const QString& typ);
    // 1 when the user cancelled, else 0.
    int AenderungenSichern();
    // Asks before the program ends: true when it may end (nothing unsaved, or
    // saved, or not wanted); false when the user cancelled.
    bool BeendenErlaubt();
    // The file-error dialog: 0 try again, 1 go on, 2 give up, 3 not a code it knows.
    int Dateifehler(int code);
    // A save that failed, the game's or an export's: the file-error dialog,
    // and for a code it does not know a plain message of its own, so that no
    // failed save goes unreported. The dialog's answer.
    int SpeicherfehlerMelden(int code);

    // The program's own file dialog, which the file operations always use.
    frmDatei& dialog();
    // The dialog every choice of a file goes through: the system's when the
    // option "Dateidialog des Systems verwenden" is on, else the program's own.
    Dateiauswahl& auswahl();
    bool systemdialog() const { return systemdialog_; }
    void setSystemdialog(bool an) { systemdialog_ = an; }
    // "Versteckte Ordner zeigen", in both dialogs.
    bool versteckteOrdner() const;
    void setVersteckteOrdner(bool an);
    // The folder the file dialog starts in when it is made; the folder it shows
    // once it is there.
    QString Startordner;
    QString ordner() const;
    // The sound file of the save-as command (VARLO_SPEICHERKLANG overrides it).
    QString Klangdatei;

  private:
    // A choice through the dialog of auswahl().
    Dateiwahl Waehlen(const Dateiwunsch& wunsch);
    // Saves the game to `ziel`, its file (Dateiname). True when it was written.
    bool SpielSpeichern(const std::string& ziel);
    // Opens `pfad` after the question about unsaved changes.
    void OeffnenOhneDialog(const std::string& pfad);
    // Reads the game of the file `datei` (from `quelle` when given), then the
    // recent list, recompute and redraw; the game takes the name `datei`.
    // When nothing was read, Dateiname stays as it was and the result is false.
    bool SpielLesen(const std::string& datei, const std::string& quelle = {},
                    const QString& schritt = {},
                    const std::function<void(Spiel&)>& vorbereiten = {});
    void DateilisteAufnehmen();

    Anwendung& a_;
    QWidget* eltern_;
    std::unique_ptr<frmDatei> dialog_;
    std::unique_ptr<Systemdateidialog> system_;
    bool systemdialog_ = false;
    bool versteckteOrdner_ = false;
};

} // namespace varlo::ui

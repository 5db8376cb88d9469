// What the program keeps between runs, in an INI file (by default
// ~/.config/varlo/varlo.ini): the recent files, the options, the file
// dialog's folder, the main window's place and the printer chosen; and the
// running program's use of that file.
#pragma once

#include "ui/common/druckdienst.h"
#include "ui/views/turniertisch.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace varlo::ui {

// The options a user switches in the menus; the defaults are the start state.
struct Optionen {
    bool Toolbar = true;
    bool Hilfepaneel = true;
    bool SchmaleSpalten = false;
    bool Nullwerte = false;
    bool BackUp = false;
    // The audience window above every other, by screen set-up
    // (frmPublikum::Bildschirmaufbau); off for a set-up not listed.
    std::map<QString, bool> PublikumVorne;
    // The audience window's look for weak projectors, and the seconds each
    // year of its story stays.
    bool PublikumKontrast = false;
    int RueckblickTakt = 5;
    bool Systemdateidialog = false; // "Dateidialog des Systems verwenden"
    bool VersteckteOrdner = false;  // the file dialogs list hidden folders
    // The board's size in per cent (100 ... 200, in steps of 25).
    int Brettgroesse = 100;

    bool operator==(const Optionen&) const = default;
};

struct Einstellungen {
    std::array<QString, 4> Dateiliste;
    Optionen optionen;
    QString Ordner;        // the file dialog's last folder
    QByteArray Geometrie;  // QWidget::saveGeometry of the main window
    bool Maximiert = true; // the window opens maximised unless it was left otherwise
    Druckeinstellung druck;
    // Where the group pages listen when they are switched on.
    QString SeitenAdresse = QStringLiteral("0.0.0.0");
    int SeitenPort = 8080;
    // The tables of the tournament window.
    std::vector<Turniertisch> Turnier;
    // The pages were on when the settings were last kept: after a crash and
    // the recovery of its game they come back on by themselves.
    bool SeitenAn = false;

    bool operator==(const Einstellungen&) const = default;
};

// AppConfigLocation + "/varlo.ini".
QString Einstellungsdatei();

// Reads the file. A missing file gives the start values and no message; an
// unreadable or damaged one the start values (for what could not be read)
// and a German line for the status bar in `meldung`.
Einstellungen EinstellungenLesen(const QString& pfad, QString* meldung = nullptr);

// Writes the file (its folder is made when missing). False, with a German
// line in `meldung` (the reason first, then the file), when it could not be
// written; a path that is there but no ordinary file (a named pipe, a
// folder) is not opened at all.
bool EinstellungenSchreiben(const QString& pfad, const Einstellungen& e,
                            QString* meldung = nullptr);

class frmMDI;

// The start of the program: the main window takes the settings of `pfad`
// (none when empty) and comes on the screen where it was left, maximised
// unless it was left otherwise; a first start fills the screen.
void HauptfensterZeigen(frmMDI& hauptfenster, const QString& pfad);

// The settings file of the running program: read at start and by "&Laden",
// written at a normal end and by "&Speichern". Without one (the default)
// nothing is read or written. What cannot be read or written is a line in
// the status bar.
class Einstellungsverwaltung {
  public:
    explicit Einstellungsverwaltung(frmMDI& hauptfenster);

    // Reads the file now and names it for the commands and the end.
    void Benutzen(const QString& pfad);
    // The values of the program now, and setting all of them at once.
    Einstellungen Sammeln();
    void Anwenden(const Einstellungen& e);
    // "&Laden" and "&Speichern", each with its line in the status bar.
    void Laden();
    void Speichern();
    // At a normal end of the program: written without a word unless it
    // fails, which is told. Files another program put into the recent list
    // meanwhile stay in it, after this program's own.
    void AmEnde();
    // The main window opens maximised unless the settings say otherwise.
    bool startMaximiert() const { return maximiert_; }
    // Where the group pages listen, as the leader last chose it.
    QString seitenAdresse() const { return seitenAdresse_; }
    int seitenPort() const { return seitenPort_; }
    void setSeitenOrt(const QString& adresse, int port);
    // The tables of the tournament, as the leader last left them.
    const std::vector<Turniertisch>& turniertische() const { return turnier_; }
    void setTurniertische(const std::vector<Turniertisch>& t) { turnier_ = t; }
    bool seitenAn() const { return seitenAn_; }
    void setSeitenAn(bool an);
    // A kept value changed: the file is written soon after (once for a run
    // of changes, not at all when nothing differs from what it holds), so a
    // crash loses no setting. What cannot be written is a line in the status bar.
    void Vormerken();
    // Writes what is pending now; for the end and the tests.
    void Festhalten();

  private:
    // What the file gets: the values now, with the recent files another
    // program wrote meanwhile after this program's own.
    Einstellungen ZuSchreiben();

    frmMDI& hf_;
    QTimer vorgemerkt_;
    std::optional<Einstellungen> geschrieben_;
    bool seitenAn_ = false;
    QString datei_;
    bool maximiert_ = true;
    QString seitenAdresse_ = QStringLiteral("0.0.0.0");
    int seitenPort_ = 8080;
    std::vector<Turniertisch> turnier_;
};

} // namespace varlo::ui

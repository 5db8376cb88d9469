// What the program keeps between runs, in an INI file (by default
// ~/.config/varlo/varlo.ini): the recent files, the options, the file
// dialog's folder, the main window's place and the printer chosen; and the
// running program's use of that file.
#pragma once

#include "ui/common/druckdienst.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace varlo::ui {

// The options a user switches in the menus; the defaults are the start state.
struct Optionen {
    bool Toolbar = true;
    bool Hilfepaneel = true;
    bool SchmaleSpalten = false;
    bool Nullwerte = false;
    bool BackUp = false;
    // The audience window above every other; unset: when it shares the
    // screen with the main window.
    std::optional<bool> PublikumVorne;
    // The audience window's look for weak projectors, and the seconds each
    // year of its story stays.
    bool PublikumKontrast = false;
    int RueckblickTakt = 5;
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
    explicit Einstellungsverwaltung(frmMDI& hauptfenster) : hf_(hauptfenster) {}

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

  private:
    frmMDI& hf_;
    QString datei_;
    bool maximiert_ = true;
    QString seitenAdresse_ = QStringLiteral("0.0.0.0");
    int seitenPort_ = 8080;
};

} // namespace varlo::ui

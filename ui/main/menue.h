// The menu bar of the main window as a table: one row per menu, entry and
// separator line, deeper levels for submenus.
#pragma once

#include <span>

namespace varlo::ui {

// What an entry does: the main window runs an entry's command when it is
// chosen, and finds the entry by it (with the entry's number where one
// command serves several). An entry for the look has none.
enum class Befehl {
    Keiner,
    // Datei
    Neu,
    Oeffnen,
    Speichern,
    SpeichernUnter,
    BackUp,
    Dateioperation,   // number: that of the operation
    SpezialSpeichern, // number: that of the table
    Drucken,
    Druckerei,
    SeiteEinrichten,
    Druckereinrichtung,
    Gruppenblaetter,
    Ende,
    ZuletztGeoeffnet, // number: place in the list of recent files, 0 ... 3
    // Eingabe
    Rueckgaengig,
    Wiederholen,
    Vorgaben, // number: the value asked for, 1 ... 5
    Laufname,
    Rechner,
    // Wertung and Anzeige
    Tabellen,
    Protokoll,
    ProtokollPruefen,
    Begruendung,
    Vergleich,
    Turnier,
    Siegerliste,
    Diagramm,
    Bemerkungen,
    Statistik,
    Startuhr,
    Publikum,
    PublikumVorne,
    Rueckblick,
    RueckblickHalt,
    RueckblickZurueck,
    RueckblickWeiter,
    RueckblickTakt, // number: seconds a year
    Siegerehrung,
    Aufdecken,
    Verdecken,
    Kontrast,
    Turnierstand,
    Brettgroesse, // number: the board's size in per cent
    Groesser,
    Kleiner,
    Normalgroesse,
    // Option
    Option, // number: 0 toolbar, 1 status bar, 2 help panel, 3 flying toolbar
    SchalterZurueck,
    SchmaleSpalten,
    Systemdateidialog,
    Nullwerte,
    // Extra
    Editor,
    Uhr,
    EinstellungenLaden,
    EinstellungenSpeichern,
    Gruppenseiten,
    // Fenster and ?
    Fensteranordnung, // number: that of the arrangement
    Info,
    Hilfe,
    Hilfeinhalt,
    Hilfeindex,
};

struct Menuepunkt {
    enum : unsigned { Normal = 0, Aus = 1, Versteckt = 2, Haken = 4, Angehakt = 8 };
    int ebene;         // 0 a menu of the bar, 1 its entry, 2 and 3 entries of submenus
    const char* name;  // objectName of the entry; may be empty for a line
    const char* text;  // caption with its access key; null for a separator line
    const char* taste; // shortcut, or null
    unsigned art = Normal;
    Befehl befehl = Befehl::Keiner;
    int nummer = 0; // of the command, where it serves several entries
};

std::span<const Menuepunkt> Menuetabelle();

} // namespace varlo::ui

// What a command asks of a file dialog, and the choice it hands back. The
// program's own dialog and the system's take the same request and give the
// same kind of answer, so the commands check every choice the same way,
// whichever dialog the leader uses.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace varlo::ui {

struct Dateiwunsch {
    QString titel;
    // The dialog's main action: save a file (else load one).
    bool speichern = false;
    // The backup check box is offered (the game's save under a new name).
    bool sicherung = false;
    QStringList dateitypen; // "Gavrin (*.GVN)", ...: the first pattern in brackets filters
    QString typtext;        // the type chosen when the dialog opens
    // The name proposed in "Dateiname"; empty: "*.*".
    QString vorschlag;
};

// The path chosen, as the system names it (bytes); nothing when the dialog
// was cancelled. An empty path: the load button with nothing chosen.
using Dateiwahl = std::optional<std::string>;

class Dateiauswahl {
  public:
    virtual ~Dateiauswahl() = default;
    virtual Dateiwahl Waehlen(const Dateiwunsch& wunsch) = 0;
};

// The pattern between the first "(" and the first ")" of a file-type entry
// ("Gavrin (*.GVN)": "*.GVN"); empty when there is none.
QString MusterVon(const QString& eintrag);

// A typed name as a path: "~" is the home folder, a relative name lies in `ordner`.
QString TextAlsPfad(const QString& text, const QString& ordner);

} // namespace varlo::ui

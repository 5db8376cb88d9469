// The seam to the platform: message and input boxes, tool programs, sound,
// clock and memory. The program uses the Qt implementation; widget tests a
// scripted stand-in, so that no test ever waits on a real modal box.
#pragma once

#include "persistence/anzeige.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;

namespace varlo::ui {

// Symbol, Knoepfe and Antwort of a message box are the core's (persistence/anzeige.h).

enum class Vorauswahl { Erster, Zweiter, Dritter };

// The platform programs the game leader may start ("calc.exe", "clock.exe",
// "notepad.exe" on the original platform).
enum class Werkzeug { Rechner, Uhr, Editor };

class Plattform {
  public:
    virtual ~Plattform() = default;

    // A message box that waits for the answer.
    virtual Antwort Nachricht(const QString& text, Symbol symbol, Knoepfe knoepfe,
                              const QString& titel, Vorauswahl vorauswahl = Vorauswahl::Erster) = 0;
    // Single-line input box; no value when the user cancels.
    virtual std::optional<QString> Eingabe(const QString& titel, const QString& aufforderung,
                                           const QString& vorgabe) = 0;
    // Starts a tool program detached, with an argument list (never a shell).
    // False when no program for the role could be started.
    virtual bool ProgrammStarten(Werkzeug werkzeug, const QStringList& argumente = {}) = 0;
    // Why the last ProgrammStarten failed, in German; empty when there is nothing to say.
    virtual QString startFehler() const { return {}; }
    // Plays a sound file without waiting; silent when file or device is missing.
    virtual void KlangSpielen(const QString& datei) = 0;
    // Time of day in seconds since midnight, with fractions.
    virtual double tageszeit() = 0;
    virtual QDate datum() = 0;
    // Free memory in bytes.
    virtual qint64 FreierSpeicher() = 0;
    // Shows a dialog of the program modally and waits until it is closed or
    // hidden; its result (QDialog::Accepted or Rejected).
    virtual int DialogZeigen(QDialog& dialog) = 0;

    // A plain message box: the text, an OK button, no icon.
    void Hinweis(const QString& text, const QString& titel);
};

} // namespace varlo::ui

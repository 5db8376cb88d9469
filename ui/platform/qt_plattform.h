// The platform as the program uses it: Qt message and input boxes, tool
// programs from a short list per role, sound through a player program if one is there.
#pragma once

#include "plattform.h"

#include <QPointer>
#include <QWidget>

namespace varlo::ui {

// Candidates for one tool role: the environment variable that overrides them,
// and the programs tried in order.
struct Werkzeugwahl {
    const char* umgebung;
    QStringList programme;
};
Werkzeugwahl WerkzeugwahlVon(Werkzeug w);

// MemAvailable of a /proc/meminfo text, in bytes; -1 when the line is missing.
qint64 MemAvailableAus(const QByteArray& meminfo);

class QtPlattform : public Plattform {
  public:
    // Boxes are centred over `eltern` once it is set.
    void setEltern(QWidget* eltern) { eltern_ = eltern; }

    Antwort Nachricht(const QString& text, Symbol symbol, Knoepfe knoepfe, const QString& titel,
                      Vorauswahl vorauswahl = Vorauswahl::Erster) override;
    std::optional<QString> Eingabe(const QString& titel, const QString& aufforderung,
                                   const QString& vorgabe) override;
    bool ProgrammStarten(Werkzeug werkzeug, const QStringList& argumente = {}) override;
    QString startFehler() const override { return startfehler_; }
    void KlangSpielen(const QString& datei) override;
    double tageszeit() override;
    QDate datum() override;
    qint64 FreierSpeicher() override;
    int DialogZeigen(QDialog& dialog) override;

  private:
    QPointer<QWidget> eltern_;
    QString startfehler_;
};

} // namespace varlo::ui

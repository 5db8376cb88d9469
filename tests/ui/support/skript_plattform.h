// A platform that answers from a queue and records every call.
#pragma once

#include "ui/platform/plattform.h"

#include <QList>
#include <deque>

namespace varlo::ui::test {

struct Nachrichtaufruf {
    QString text;
    Symbol symbol;
    Knoepfe knoepfe;
    QString titel;
    Vorauswahl vorauswahl;
};

struct Eingabeaufruf {
    QString titel, aufforderung, vorgabe;
};

struct Programmaufruf {
    Werkzeug werkzeug;
    QStringList argumente;
};

class SkriptPlattform : public Plattform {
  public:
    // Answers for the next message boxes; when the queue is empty a box is
    // answered with its first button (OK, Ja, Wiederholen or Abbrechen).
    std::deque<Antwort> antworten;
    // Answers for the next input boxes; nullopt is a cancel. Empty queue: cancel.
    std::deque<std::optional<QString>> eingaben;
    bool programmeStartbar = true;
    double zeitJetzt = 0;
    QDate datumHeute{2026, 12, 22};
    qint64 freierSpeicher = 512LL * 1024 * 1024;

    QList<Nachrichtaufruf> nachrichten;
    QList<Eingabeaufruf> eingabeaufrufe;
    QList<Programmaufruf> programme;
    QStringList klaenge;

    Antwort Nachricht(const QString& text, Symbol symbol, Knoepfe knoepfe, const QString& titel,
                      Vorauswahl vorauswahl = Vorauswahl::Erster) override;
    std::optional<QString> Eingabe(const QString& titel, const QString& aufforderung,
                                   const QString& vorgabe) override;
    bool ProgrammStarten(Werkzeug werkzeug, const QStringList& argumente = {}) override;
    void KlangSpielen(const QString& datei) override;
    double tageszeit() override { return zeitJetzt; }
    QDate datum() override { return datumHeute; }
    qint64 FreierSpeicher() override { return freierSpeicher; }
};

} // namespace varlo::ui::test

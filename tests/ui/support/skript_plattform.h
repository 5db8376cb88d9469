// A platform that answers from a queue and records every call.
#pragma once

#include "ui/platform/plattform.h"

#include <QDialog>
#include <QList>
#include <deque>
#include <functional>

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

    // The user of the next dialogs shown modally: runs while the dialog is on
    // screen and leaves it (hides, accepts or rejects it); a dialog still
    // open afterwards is rejected. None left (and no `jederDialog`): the test
    // fails at once.
    std::deque<std::function<void(QDialog&)>> dialogschritte;
    // The user of every dialog when no step is queued.
    std::function<void(QDialog&)> jederDialog;
    int dialoge = 0; // dialogs shown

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
    int DialogZeigen(QDialog& dialog) override;
};

// A step for a dialog of type D: fails the test when another kind is shown.
template <class D> std::function<void(QDialog&)> Dialogschritt(std::function<void(D&)> schritt) {
    return [schritt = std::move(schritt)](QDialog& d) {
        D* x = qobject_cast<D*>(&d);
        if (!x) qFatal("another dialog was shown than the test expected");
        schritt(*x);
    };
}

} // namespace varlo::ui::test

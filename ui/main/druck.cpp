/*
 * Captions a printed window and chooses how the window in front is printed. FensterDrucken offers
 * it to the window factory first, answers a missing window with a message, and otherwise gives the
 * inherited Drucken a callback that draws the picture. The set-up entries go straight to Waehlen.
 */
#include "druck.h"

#include "drucker.h"
#include "fensterfabrik.h"
#include "ui/common/anwendung.h"
#include "ui/platform/plattform.h"

#include "persistence/pfad.h"

#include <QPrinter>

namespace varlo::ui {

QString Druckkopf(const QString& name, bool brett, Anwendung& anwendung) {
    QString titel = Programmtitel + QStringLiteral(" - ") + name;
    const Spiel& s = anwendung.spiel();
    // Groups count from 1: with AnzGruppen 4, an AktGruppe of 0 or 5 leaves the group out and
    // Gruppenname uncalled.
    if (brett && s.AktGruppe > 0 && s.AktGruppe <= s.AnzGruppen)
        titel += QStringLiteral(", ") + QString::fromStdString(s.Gruppenname(s.AktGruppe));
    if (brett) titel += QLatin1Char(' ') + QString::number(anwendung.werte().Kalenderjahr);
    const std::string& datei = anwendung.werte().Dateiname;
    titel += QStringLiteral(", ") + (datei.empty() ? QStringLiteral("Spiel ohne Namen")
                                                   : QString::fromStdString(Dateititel(datei)));
    return titel + QStringLiteral(", ") +
           anwendung.plattform().datum().toString(QStringLiteral("dd.MM.yyyy"));
}

Druck::Druck(Anwendung& anwendung, QWidget& eltern, Fensterfabrik& fabrik)
    : Druckdienst(anwendung.plattform(), &eltern), anwendung_(anwendung), fabrik_(fabrik) {}

void Druck::FensterDrucken(QWidget* w) {
    // Comes before the null check, so EigenerDruck must cope with a null window.
    if (fabrik_.EigenerDruck(w)) return;
    if (!w) {
        anwendung_.MeldungZeigen(
            0, QStringLiteral("Erst den Spielplan oder eine Tabelle anklicken, dann drucken !"), 0,
            QStringLiteral("Aha"));
        return;
    }
    const bool brett = w == fabrik_.OffenesFenster(Fenster::Spiel);
    const QString name = brett ? QStringLiteral("Spielplan") : w->windowTitle();
    // The callback holds the locals by reference, so Drucken must run it before returning.
    Drucken(
        Programmtitel + QStringLiteral(" - ") + name,
        [&](QPrinter& p) { return FensterbildDrucken(p, w, Druckkopf(name, brett, anwendung_)); },
        QStringLiteral("Das Fenster konnte nicht gedruckt werden."));
}

void Druck::DruckerEinrichten() {
    Waehlen(QString(), Frage::Drucker);
}

void Druck::SeiteEinrichten() {
    Waehlen(QString(), Frage::Seite);
}

} // namespace varlo::ui

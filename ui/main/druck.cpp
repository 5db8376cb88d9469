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
    : anwendung_(anwendung), eltern_(eltern), fabrik_(fabrik) {
    Dialog = [this](QPrinter& p, Frage frage) { return DruckdialogZeigen(p, &eltern_, frage); };
}

bool Druck::Waehlen(QPrinter& p, Frage frage) {
    const Druckdienst* d = DruckdienstLaden();
    if (!d) return false;
    d->EinstellungAnwenden(einstellung_, p);
    // Into a PDF file: the folder of the last one, the name after the window
    // that prints (the document's name), not the last file's.
    d->PdfNachDokument(p);
    if (!Dialog || !Dialog(p, frage)) return false;
    d->EinstellungLesen(p, einstellung_);
    return true;
}

std::function<bool(QPrinter&, QWidget*)> Druck::Druckerwahl() {
    return [this](QPrinter& p, QWidget*) { return Waehlen(p, Frage::Drucken); };
}

void Druck::FensterDrucken(QWidget* w) {
    if (fabrik_.EigenerDruck(w)) return;
    if (!w) {
        anwendung_.MeldungZeigen(
            0, QStringLiteral("Erst den Spielplan oder eine Tabelle anklicken, dann drucken !"), 0,
            QStringLiteral("Aha"));
        return;
    }
    const bool brett = w == fabrik_.OffenesFenster(Fenster::Spiel);
    const QString name = brett ? QStringLiteral("Spielplan") : w->windowTitle();
    const Druckerbesitz drucker =
        NeuerDrucker(Programmtitel + QStringLiteral(" - ") + name, anwendung_.plattform());
    if (!drucker || !Waehlen(*drucker, Frage::Drucken)) return;
    const QString titel = Druckkopf(name, brett, anwendung_);
    Plattform& plattform = anwendung_.plattform();
    if (!FensterbildDrucken(*drucker, w, titel))
        plattform.Nachricht(QStringLiteral("Das Fenster konnte nicht gedruckt werden."),
                            Symbol::Ausrufezeichen, Knoepfe::OK, Programmtitel);
}

void Druck::DruckerEinrichten() {
    if (const Druckerbesitz drucker = NeuerDrucker(QString(), anwendung_.plattform()))
        Waehlen(*drucker, Frage::Drucker);
}

void Druck::SeiteEinrichten() {
    if (const Druckerbesitz drucker = NeuerDrucker(QString(), anwendung_.plattform()))
        Waehlen(*drucker, Frage::Seite);
}

} // namespace varlo::ui

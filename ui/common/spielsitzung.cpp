#include "spielsitzung.h"

#include "persistence/oeffnen.h"
#include "verlauf.h"

namespace varlo::ui {

Spielsitzung::Spielsitzung(QObject* parent) : QObject(parent), spiel_(Programmstartspiel()) {
    Nachziehen();
    verlauf_ = std::make_unique<Verlauf>(*this);
}

Spielsitzung::~Spielsitzung() = default;

void Spielsitzung::Nachziehen() {
    balken_ = DiagrammProzente(spiel_);
    werte_.Kalenderjahr = Kalenderjahr(spiel_.AktJahr);
}

void Spielsitzung::UeberlaufMelden(const Berechnung& b) {
    if (Melden)
        Melden(5,
               QStringLiteral("So große Zahlen kann das Spiel nicht zählen !\n") +
                   QString::fromStdString(b.meldung()),
               1, QStringLiteral("Schade"));
}

bool Spielsitzung::Aendern(const QString& schritt, const std::function<bool(Spiel&)>& aenderung,
                           const Aenderungsweise& weise) {
    return Aendern(
        [&](Spiel& s) -> std::optional<QString> {
            if (!aenderung(s)) return std::nullopt;
            return schritt;
        },
        weise);
}

bool Spielsitzung::Aendern(const Aenderung& aenderung, const Aenderungsweise& weise) {
    // A change that recomputes itself keeps the game whole on its own: no copy
    // to put back (a purchase stays cheap).
    std::optional<Spiel> vorher;
    if (!weise.berechnet) vorher = spiel_;
    const std::optional<QString> schritt = aenderung(spiel_);
    if (!schritt) {
        if (vorher) spiel_ = std::move(*vorher);
        return false;
    }
    // A game with fewer groups or years leaves the old choice outside it.
    const bool begrenzt = AuswahlBegrenzen(spiel_);
    if (const Berechnung b = weise.berechnet && !begrenzt ? Berechnung{} : AllesBerechnen(spiel_);
        !b) {
        // The recompute is all or nothing: without a copy the tables are as they were.
        if (vorher) spiel_ = std::move(*vorher);
        if (weise.ueberlauf)
            weise.ueberlauf(b);
        else
            UeberlaufMelden(b);
        return false;
    }
    Nachziehen();
    verlauf_->Aufnehmen(*schritt, weise.fortsetzen);
    Berichten(*schritt);
    return true;
}

void Spielsitzung::Ersetzen(Spiel neu, const QString& schritt, bool wieDatei) {
    spiel_ = std::move(neu);
    AuswahlBegrenzen(spiel_);
    Nachziehen();
    verlauf_->Aufnehmen(schritt, false);
    if (wieDatei) verlauf_->Gesichert();
    werte_.Geaendert = verlauf_->Geaendert();
    emit ersetzt();
    emit geaendert(schritt);
    if (wieDatei) emit gesichert();
}

void Spielsitzung::Gesichert() {
    verlauf_->Gesichert();
    werte_.Geaendert = 0;
    emit gesichert();
}

bool Spielsitzung::AuswahlSetzen(int gruppe, int jahr) {
    if (gruppe < 0 || gruppe > spiel_.AnzGruppen) gruppe = spiel_.AktGruppe;
    if (jahr < 1 || jahr > spiel_.AnzJahre) jahr = spiel_.AktJahr;
    const bool anderesJahr = jahr != spiel_.AktJahr;
    if (!anderesJahr && gruppe == spiel_.AktGruppe) return true;
    const int16_t jahrVorher = spiel_.AktJahr;
    spiel_.AktGruppe = static_cast<int16_t>(gruppe);
    spiel_.AktJahr = static_cast<int16_t>(jahr);
    if (anderesJahr) {
        if (const Berechnung b = AllesBerechnen(spiel_); !b) {
            spiel_.AktJahr = jahrVorher;
            UeberlaufMelden(b);
            return false;
        }
    }
    Nachziehen();
    emit auswahlGeaendert();
    return true;
}

void Spielsitzung::Rueckgaengig() {
    verlauf_->Rueckgaengig();
}

void Spielsitzung::Wiederholen() {
    verlauf_->Wiederholen();
}

void Spielsitzung::Einsetzen(const Spiel& stand, int16_t gruppe, int16_t jahr,
                             const std::string& datei, const QString& schritt) {
    spiel_ = stand;
    spiel_.AktGruppe = gruppe;
    spiel_.AktJahr = jahr;
    AuswahlBegrenzen(spiel_);
    // The recorded game fits its own group and year; another year may not.
    if (!AllesBerechnen(spiel_)) spiel_ = stand;
    werte_.Dateiname = datei;
    Nachziehen();
    werte_.Geaendert = verlauf_->Geaendert();
    emit ersetzt();
    emit geaendert(schritt);
}

void Spielsitzung::Berichten(const QString& schritt) {
    werte_.Geaendert = verlauf_->Geaendert();
    emit geaendert(schritt);
}

} // namespace varlo::ui

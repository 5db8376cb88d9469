#include "spielsitzung.h"

#include "model/spieluhr.h"
#include "persistence/oeffnen.h"
#include "verlauf.h"

#include <QDateTime>

#include <cstdlib>

namespace varlo::ui {

namespace {

// How a purchase is named in the undo menu: "1 Haus, Schwertbrüder 1503", a
// return "1 Haus zurück, Schwertbrüder 1503". A new game has no names yet.
QString Kaufschritt(const Spiel& s, int g, int k, int y, int schritt) {
    QString art = QString::fromStdString(s.Besitzname(k)).trimmed();
    if (art.isEmpty()) art = QStringLiteral("Art %1").arg(k);
    QString gruppe = QString::fromStdString(s.Gruppenname(g)).trimmed();
    if (gruppe.isEmpty()) gruppe = QStringLiteral("Gruppe %1").arg(g);
    return QStringLiteral("%1 %2%3, %4 %5")
        .arg(std::abs(schritt))
        .arg(art, schritt < 0 ? QStringLiteral(" zurück") : QString(), gruppe)
        .arg(Kalenderjahr(y));
}

} // namespace

Spielsitzung::Spielsitzung(QObject* parent) : QObject(parent), spiel_(Programmstartspiel()) {
    Nachziehen();
    verlauf_ = std::make_unique<Verlauf>(*this);
}

Spielsitzung::~Spielsitzung() = default;

void Spielsitzung::Nachziehen() {
    balken_ = DiagrammProzente(spiel_);
    werte_.Kalenderjahr = Kalenderjahr(spiel_.AktJahr);
}

template <class T> void Spielsitzung::Setzen(T& wert, const T& neu, Programmwert was) {
    if (wert == neu) return;
    wert = neu;
    emit werteGeaendert(was);
}

void Spielsitzung::setDateiname(const std::string& datei) {
    Setzen(werte_.Dateiname, datei, Programmwert::Dateiname);
}

void Spielsitzung::setDateiliste(const std::array<std::string, 4>& liste) {
    Setzen(werte_.Dateiliste, liste, Programmwert::Dateiliste);
}

void Spielsitzung::setSpielbeginn(double beginn) {
    Setzen(werte_.Spielbeginn, beginn, Programmwert::Spielbeginn);
}

void Spielsitzung::setSicherungAn(bool an) {
    Setzen(werte_.SicherungAn, int16_t{an}, Programmwert::Optionen);
}

void Spielsitzung::setSchmaleSpalten(bool an) {
    Setzen(werte_.SchmaleSpalten, int16_t{an}, Programmwert::Optionen);
}

void Spielsitzung::setNullwerte(bool an) {
    Setzen(werte_.Nullwerte, int16_t{an}, Programmwert::Optionen);
}

void Spielsitzung::UeberlaufMelden(const Berechnung& b) {
    emit meldung(5,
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
    return Fuehren(aenderung, weise, false);
}

Kauflauf Spielsitzung::Kaufen(int art, int anzahl, bool fortsetzen) {
    Kauflauf lauf;
    const int g = spiel_.AktGruppe, y = spiel_.AktJahr;
    if (g < 1 || art < 1 || art > spiel_.AnzArten || anzahl == 0) return lauf;
    const bool weiter = fortsetzen && lauf_.art == art && lauf_.gruppe == g && lauf_.jahr == y;
    const int bisher = weiter ? lauf_.erledigt : 0;
    Aenderungsweise weise;
    weise.fortsetzen = bisher != 0;
    Fuehren(
        [&](Spiel& s) -> std::optional<QString> {
            lauf = EinheitenKaufen(s, g, art, y, anzahl, fortsetzen);
            if (!lauf.ueberlauf) UeberlaufMelden(lauf.ueberlauf);
            if (lauf.erledigt == 0) return std::nullopt;
            return Kaufschritt(s, g, art, y, bisher + lauf.erledigt);
        },
        weise, true);
    lauf_ = {art, g, y, bisher + lauf.erledigt};
    return lauf;
}

bool Spielsitzung::Fuehren(const Aenderung& aenderung, const Aenderungsweise& weise,
                           bool berechnet) {
    lauf_ = {};
    // The game before: put back when the change is called off or overflows,
    // and compared with the game after for the record's entry.
    Spiel vorher = spiel_;
    const std::optional<QString> schritt = aenderung(spiel_);
    if (!schritt) {
        spiel_ = std::move(vorher);
        return false;
    }
    // A game with fewer groups or years leaves the old choice outside it.
    const bool begrenzt = AuswahlBegrenzen(spiel_);
    if (const Berechnung b = berechnet && !begrenzt ? Berechnung{} : AllesBerechnen(spiel_); !b) {
        spiel_ = std::move(vorher);
        if (weise.ueberlauf)
            weise.ueberlauf(b);
        else
            UeberlaufMelden(b);
        return false;
    }
    Nachziehen();
    verlauf_->Aufnehmen(*schritt, weise.fortsetzen);
    const Aenderungsbefund befund = AenderungBeschreiben(vorher, spiel_);
    Protokollieren(Eintragstext(schritt->toStdString(), befund), befund.gruppe, befund.jahr);
    Berichten(*schritt);
    if (befund.korrektur())
        emit korrigiert(QStringLiteral("Korrektur in %1, nach Käufen bis %2 – eine Begründung "
                                       "lässt sich im Spielprotokoll eintragen.")
                            .arg(Kalenderjahr(befund.jahr))
                            .arg(Kalenderjahr(befund.letztesKaufjahr)));
    return true;
}

void Spielsitzung::Protokollieren(const std::string& text, int16_t gruppe, int16_t jahr) {
    Protokolleintrag e;
    // The local time is looked up and written once a second, not at every
    // entry: a run of purchases stays cheap.
    const qint64 sekunde = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (sekunde != zeitSekunde_) {
        zeitSekunde_ = sekunde;
        const QDateTime jetzt = QDateTime::currentDateTime();
        zeitText_ = jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
        zeitTag_ = jetzt.time().msecsSinceStartOfDay() / 1000.0;
    }
    e.Zeit = zeitText_;
    if (werte_.Spielbeginn != 0) e.Spieluhr = Zeittext(Spielzeit(zeitTag_, werte_.Spielbeginn));
    e.Gruppe = gruppe;
    e.Jahr = jahr;
    e.Text = text;
    protokoll_.Anfuegen(std::move(e));
}

bool Spielsitzung::BegruendungSetzen(std::uint64_t nummer, const QString& grund) {
    if (nummer < protokoll_.weggelassen() ||
        nummer - protokoll_.weggelassen() >= protokoll_.anzahl())
        return false;
    const Protokolleintrag& e =
        protokoll_.eintrag(static_cast<std::size_t>(nummer - protokoll_.weggelassen()));
    lauf_ = {};
    const std::string text = "Begründung zu " + e.Text + ": " + grund.toStdString();
    const int16_t gruppe = e.Gruppe, jahr = e.Jahr;
    protokoll_.BegruendungSetzen(nummer, grund.toStdString());
    ++protokollfassung_;
    const QString schritt = QStringLiteral("Begründung");
    begruendet_ = true;
    Protokollieren(text, gruppe, jahr);
    Berichten(schritt);
    return true;
}

void Spielsitzung::Ersetzen(Spiel neu, Spielprotokoll protokoll, const QString& schritt,
                            bool wieDatei) {
    protokoll_ = std::move(protokoll);
    ++protokollfassung_;
    Ersetzen(std::move(neu), schritt, wieDatei);
}

void Spielsitzung::Ersetzen(Spiel neu, const QString& schritt, bool wieDatei) {
    lauf_ = {};
    // A game read from its own file brings its record as it is.
    if (!wieDatei) Protokollieren(schritt.toStdString(), 0, 0);
    spiel_ = std::move(neu);
    AuswahlBegrenzen(spiel_);
    Nachziehen();
    verlauf_->Neubeginn(wieDatei);
    if (wieDatei) begruendet_ = false;
    werte_.Geaendert = geaendertStand();
    emit ersetzt();
    emit geaendert(schritt);
    if (wieDatei) emit gesichert();
}

int16_t Spielsitzung::geaendertStand() const {
    return begruendet_ ? int16_t{1} : verlauf_->Geaendert();
}

void Spielsitzung::VerlaufNeuBeginnen() {
    // A game of no file stays unsaved (Geaendert 1) until it is saved.
    verlauf_->Neubeginn(werte_.Geaendert == 0);
}

void Spielsitzung::Gesichert() {
    begruendet_ = false;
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
    lauf_ = {};
    const Aenderungsbefund befund = AenderungBeschreiben(spiel_, stand);
    Protokollieren(schritt.toStdString(), befund.gruppe, befund.jahr);
    spiel_ = stand;
    spiel_.AktGruppe = gruppe;
    spiel_.AktJahr = jahr;
    AuswahlBegrenzen(spiel_);
    // The recorded game fits its own group and year; another year may not.
    if (!AllesBerechnen(spiel_)) spiel_ = stand;
    // Geaendert follows the file: set first, reported after.
    const bool andereDatei = werte_.Dateiname != datei;
    werte_.Dateiname = datei;
    Nachziehen();
    werte_.Geaendert = geaendertStand();
    if (andereDatei) emit werteGeaendert(Programmwert::Dateiname);
    emit ersetzt();
    emit geaendert(schritt);
}

void Spielsitzung::Berichten(const QString& schritt) {
    werte_.Geaendert = geaendertStand();
    emit geaendert(schritt);
}

} // namespace varlo::ui

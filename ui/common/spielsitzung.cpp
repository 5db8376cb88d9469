/*
 * Keeps the running game in step with its undo history, its written record and the values derived
 * from it. A change or a purchase goes through Fuehren: the game is copied, altered in place,
 * recomputed where needed, and put back if that overflows; on success the history, the record and
 * then the signals follow. Whole games come in through Ersetzen and Uebernehmen, a recorded state
 * through Einsetzen, another shown year or group through AuswahlSetzen. Listeners hear of a change
 * last, when the game, the derived values and Geaendert already agree.
 */
#include "spielsitzung.h"

#include "model/protokollpruefung.h"
#include "model/spieluhr.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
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

// The derived values are filled before the history receives *this. protokollJahr_ starts at the
// shown year, so the first entry reports a change of year only if another year was chosen
// meanwhile.
Spielsitzung::Spielsitzung(QObject* parent) : QObject(parent), spiel_(Programmstartspiel()) {
    Nachziehen();
    verlauf_ = std::make_unique<Verlauf>(*this);
    protokollJahr_ = spiel_.AktJahr;
}

Spielsitzung::~Spielsitzung() = default;

// Bars and calendar year are derived from spiel_ and do not follow it by themselves: this must run
// after a change of the game or the shown year, and before the signals that make windows read
// them.
void Spielsitzung::Nachziehen() {
    balken_ = DiagrammProzente(spiel_);
    werte_.Kalenderjahr = Kalenderjahr(spiel_.AktJahr);
}

// An equal value raises no signal, so a window may write back what it has just read without
// starting a loop.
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
    // The braces turn the bool into an int16_t, since both arguments of Setzen must have the same
    // type T for the template to be deduced.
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
    // Translates the yes/no form into the general one: false becomes nullopt, on which Fuehren
    // puts the old game back, so `aenderung` may stop halfway.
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

// Buys units of one kind for the shown group and year; a negative count returns them. With
// `fortsetzen`, a run of the same kind, group and year is summed into one step: after 2 units, 1
// more gives bisher 2 and a step named with 3.
Kauflauf Spielsitzung::Kaufen(int art, int anzahl, bool fortsetzen) {
    Kauflauf lauf;
    const int g = spiel_.AktGruppe, y = spiel_.AktJahr;
    // Group 0 is a possible choice on the board but cannot buy. An empty result comes back here,
    // and a run in progress is kept.
    if (g < 1 || art < 1 || art > spiel_.AnzArten || anzahl == 0) return lauf;
    const bool weiter = fortsetzen && lauf_.art == art && lauf_.gruppe == g && lauf_.jahr == y;
    const int bisher = weiter ? lauf_.erledigt : 0;
    Aenderungsweise weise;
    // A run that adds up to 0, such as one bought and one returned, is not continued: the next
    // purchase starts a step of its own.
    weise.fortsetzen = bisher != 0;
    Fuehren(
        [&](Spiel& s) -> std::optional<QString> {
            lauf = EinheitenKaufen(s, g, art, y, anzahl, fortsetzen);
            // A Berechnung is true when it succeeded, so the negation here means an overflow.
            // Units bought before it stay and are recorded; with none done, nullopt puts the game
            // back.
            if (!lauf.ueberlauf) UeberlaufMelden(lauf.ueberlauf);
            if (lauf.erledigt == 0) return std::nullopt;
            return Kaufschritt(s, g, art, y, bisher + lauf.erledigt);
        },
        weise, true);
    // Set after Fuehren, which clears lauf_ at its start; this is why `bisher` is read beforehand.
    lauf_ = {art, g, y, bisher + lauf.erledigt};
    return lauf;
}

// The common path of changes and purchases. True means the step is in the history and the record
// and has been reported; false means the game is as it was. `berechnet` says that the change has
// left the game computed already.
bool Spielsitzung::Fuehren(const Aenderung& aenderung, const Aenderungsweise& weise,
                           bool berechnet) {
    // Any change ends a run of purchases; Kaufen alone sets it again afterwards.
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
    // The recompute is skipped only if the change did it itself and the choice was not moved; a
    // moved year would price purchases differently. The default Berechnung{} counts as success.
    if (const Berechnung b = berechnet && !begrenzt ? Berechnung{} : AllesBerechnen(spiel_); !b) {
        // Put back before the report, so that whoever receives it sees the old game. A handler
        // given in `weise` takes the place of the usual message.
        spiel_ = std::move(vorher);
        if (weise.ueberlauf)
            weise.ueberlauf(b);
        else
            UeberlaufMelden(b);
        return false;
    }
    Nachziehen();
    // Must come before Berichten, which asks the history whether the game is unsaved.
    verlauf_->Aufnehmen(*schritt, weise.fortsetzen);
    const Aenderungsbefund befund = AenderungBeschreiben(vorher, spiel_);
    // A game of other dimensions was put together anew: its tables may hold
    // what no recompute writes, so the entry keeps them whole.
    const bool voll = vorher.AnzGruppen != spiel_.AnzGruppen ||
                      vorher.AnzArten != spiel_.AnzArten || vorher.AnzJahre != spiel_.AnzJahre ||
                      vorher.Erwerb.yOben() != spiel_.Erwerb.yOben() ||
                      vorher.Erwerb.kOben() != spiel_.Erwerb.kOben() ||
                      vorher.Erwerb.gOben() != spiel_.Erwerb.gOben();
    // The kind hangs on wording: the exact step "Neues Spiel" marks a new game, and " gekauft" in
    // the first purchase text tells a purchase from a return. Changing those texts changes the
    // kind. Purchases count as such only if nothing else changed and the finding names a group.
    Eintragsart art = Eintragsart::Aenderung;
    if (*schritt == QStringLiteral("Neues Spiel"))
        art = Eintragsart::NeuesSpiel;
    else if (befund.sonst.empty() && !befund.kaeufe.empty() && befund.gruppe != 0)
        art = befund.kaeufe.front().find(" gekauft") != std::string::npos ? Eintragsart::Kauf
                                                                          : Eintragsart::Rueckgabe;
    Protokollieren(Eintragstext(schritt->toStdString(), befund), befund.gruppe, befund.jahr, art,
                   WerteVergleichen(vorher, spiel_, voll), vorher, befund.korrektur());
    Berichten(*schritt);
    if (befund.korrektur()) {
        // The entry just appended is the last one. Its number is kept rather than its index, so
        // that KorrekturBegruenden still finds it when older entries have been dropped.
        letzteKorrektur_ = protokoll_.nummer(protokoll_.anzahl() - 1);
        emit korrigiert(
            QStringLiteral("Korrektur %1 – Strg+B: Begründung").arg(Kalenderjahr(befund.jahr)));
    }
    return true;
}

// Completes an entry with time, game clock and values and appends it. `vorher` must be the game
// before the change, since its AktJahr tells which year was shown until then.
void Spielsitzung::Protokollieren(const std::string& text, int16_t gruppe, int16_t jahr,
                                  Eintragsart art, std::vector<Wertwechsel> werte,
                                  const Spiel& vorher, bool korrektur) {
    Protokolleintrag e;
    e.Art = art;
    // The shown year prices the purchases of its year in every recompute:
    // a year chosen since the last entry (one that changed nothing the
    // record sees) comes first in this entry's values.
    if (protokollJahr_ && *protokollJahr_ != vorher.AktJahr && art != Eintragsart::Text) {
        // For example, the last entry left year 3 and year 5 was chosen without an entry: this one
        // begins with AktJahr 3 to 5, followed by its own values.
        Wertwechsel gezeigt;
        gezeigt.feld = FeldSuchen("AktJahr");
        gezeigt.alt = *protokollJahr_;
        gezeigt.neu = vorher.AktJahr;
        werte.insert(werte.begin(), std::move(gezeigt));
    }
    protokollJahr_ = vorher.AktJahr;
    // If the change itself moved the year, its new value is where the next entry starts from.
    for (const Wertwechsel& w : werte)
        if (w.feld == "AktJahr") protokollJahr_ = w.neu;
    e.Werte = std::move(werte);
    e.Korrektur = korrektur;
    // The local time is looked up and written once a second, not at every
    // entry: a run of purchases stays cheap.
    const qint64 sekunde = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (sekunde != zeitSekunde_) {
        zeitSekunde_ = sekunde;
        const QDateTime jetzt = QDateTime::currentDateTime();
        zeitText_ = jetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
        // Seconds since midnight: 01:01:01.500 gives 3661.5. Text and number are renewed together,
        // so both times in an entry come from the same moment.
        zeitTag_ = jetzt.time().msecsSinceStartOfDay() / 1000.0;
    }
    e.Zeit = zeitText_;
    // With Spielbeginn 0 the entry gets no game-clock time.
    if (werte_.Spielbeginn != 0) e.Spieluhr = Zeittext(Spielzeit(zeitTag_, werte_.Spielbeginn));
    e.Gruppe = gruppe;
    e.Jahr = jahr;
    e.Text = text;
    protokoll_.Anfuegen(std::move(e), &vorher);
}

// For events that leave the game as it is: no values, group and year 0, and `protokolliert`
// instead of `geaendert`, so Geaendert stays untouched.
void Spielsitzung::Ereignis(Eintragsart art, const std::string& text) {
    Protokollieren(text, 0, 0, art, {}, spiel_);
    emit protokolliert();
}

void Spielsitzung::UhrGestartet() {
    Ereignis(Eintragsart::UhrGestartet, "Spieluhr gestartet");
}

void Spielsitzung::UhrGestoppt() {
    Ereignis(Eintragsart::UhrGestoppt, "Spieluhr angehalten");
}

// Checks a record against its game on separate objects, so the running game is not touched.
PruefAntwort Spielsitzung::ProtokollPruefen() const {
    std::string datei = werte_.Dateiname;
    const std::size_t schnitt = datei.find_last_of("/\\");
    const std::string titel = schnitt == std::string::npos ? datei : datei.substr(schnitt + 1);
    Spiel s = Programmstartspiel();
    Spielprotokoll p;
    LeseErgebnis r;
    std::string woher;
    // An unchanged game is checked as its file holds it. Otherwise the text that saving would
    // produce is made in memory and read back, so the check covers the same writing and reading.
    if (!datei.empty() && werte_.Geaendert == 0) {
        r = SpielDateiLesen(s, p, datei);
        woher = titel + ": ";
    } else {
        r = SpielDateiLesenText(s, p, SpielDateiText(spiel_, protokoll_));
        woher = "Das Spiel, wie es gespeichert würde: ";
    }
    PruefAntwort a;
    if (!r.vollstaendig() || !r.luecken.empty()) {
        a.text = QString::fromStdString(woher + "nicht prüfbar, die Datei ist nicht vollständig "
                                                "lesbar.");
        return a;
    }
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    const Protokollpruefung ergebnis = varlo::ProtokollPruefen(p, s);
    a.stimmt = ergebnis.stimmt();
    a.text = QString::fromStdString(woher + PruefungText(ergebnis, p));
    return a;
}

bool Spielsitzung::KorrekturBegruenden(const QString& grund) {
    // Refused when no correction is noted or the reason is blank. The number stays noted
    // afterwards, so a later call sets another reason for the same entry.
    if (!letzteKorrektur_ || grund.trimmed().isEmpty()) return false;
    return BegruendungSetzen(*letzteKorrektur_, grund.trimmed());
}

bool Spielsitzung::BegruendungSetzen(std::uint64_t nummer, const QString& grund) {
    // Numbers go on counting past dropped entries. With 100 dropped and 50 held, 100 to 149 are
    // valid and 120 is index 20. The first test also keeps the unsigned subtraction from wrapping.
    if (nummer < protokoll_.weggelassen() ||
        nummer - protokoll_.weggelassen() >= protokoll_.anzahl())
        return false;
    const Protokolleintrag& e =
        protokoll_.eintrag(static_cast<std::size_t>(nummer - protokoll_.weggelassen()));
    lauf_ = {};
    // Text, group and year are copied now, because `e` refers into the record and appending the
    // new entry may move its storage.
    const std::string text = "Begründung zu " + e.Text + ": " + grund.toStdString();
    const int16_t gruppe = e.Gruppe, jahr = e.Jahr;
    protokoll_.BegruendungSetzen(nummer, grund.toStdString());
    // Counts up when existing entries change or the record is replaced; plain appending leaves it
    // alone.
    ++protokollfassung_;
    const QString schritt = QStringLiteral("Begründung");
    // The game itself is unchanged, so the history would not call it unsaved. This flag does so
    // until the game is saved or taken from a file, and must be set before Berichten.
    begruendet_ = true;
    Protokollieren(text, gruppe, jahr, Eintragsart::Begruendung, {}, spiel_);
    Berichten(schritt);
    return true;
}

void Spielsitzung::Ersetzen(Spiel neu, Spielprotokoll protokoll, const QString& schritt,
                            bool wieDatei) {
    protokoll_ = std::move(protokoll);
    ++protokollfassung_;
    letzteKorrektur_.reset();
    // The year noted for the old record means nothing to the new one; without a value,
    // Protokollieren adds no change of year.
    protokollJahr_.reset();
    // The record goes on from where the file's record ends: the opening
    // carries what the reading changed against it (the cost record built
    // anew, the shown year, and whatever the file holds unlike its record).
    AuswahlBegrenzen(neu);
    const std::optional<Spiel> ende = Endstand(protokoll_);
    // A record without an end state is compared with the new game itself, which yields no
    // differences. As `vorher` may refer to `neu`, `neu` may be moved away only after the entry is
    // written.
    const Spiel& vorher = ende ? *ende : neu;
    // The entry names the file from werte_, so Dateiname must already be that of the new game. A
    // path such as "/a/b" is cut to "b".
    std::string datei = werte_.Dateiname;
    const std::size_t schnitt = datei.find_last_of("/\\");
    if (schnitt != std::string::npos) datei.erase(0, schnitt + 1);
    // Opened from its file, recovered, or read from another file.
    const bool gerettet = !wieDatei && schritt.startsWith(QStringLiteral("Wiederher"));
    std::string text = schritt.toStdString();
    if (wieDatei && !datei.empty()) text = "Geöffnet: " + datei;
    if (!wieDatei && !datei.empty()) text += ": " + datei;
    Protokollieren(text, 0, 0,
                   wieDatei   ? Eintragsart::Geoeffnet
                   : gerettet ? Eintragsart::Wiederhergestellt
                              : Eintragsart::Ersetzt,
                   WerteVergleichen(vorher, neu, true), vorher);
    Uebernehmen(std::move(neu), schritt, wieDatei);
}

void Spielsitzung::Ersetzen(Spiel neu, const QString& schritt, bool wieDatei) {
    lauf_ = {};
    letzteKorrektur_.reset();
    AuswahlBegrenzen(neu);
    const Eintragsart art = schritt == QStringLiteral("Neues Spiel") ? Eintragsart::NeuesSpiel
                            : schritt.startsWith(QStringLiteral("Wieder"))
                                ? Eintragsart::Wiederhergestellt
                                : Eintragsart::Ersetzt;
    // Here the record goes on, so the entry spans from the current game to the new one and must be
    // written before Uebernehmen overwrites spiel_.
    Protokollieren(schritt.toStdString(), 0, 0, art, WerteVergleichen(spiel_, neu, true), spiel_);
    Uebernehmen(std::move(neu), schritt, wieDatei);
}

void Spielsitzung::Uebernehmen(Spiel neu, const QString& schritt, bool wieDatei) {
    spiel_ = std::move(neu);
    Nachziehen();
    verlauf_->Neubeginn(wieDatei);
    if (wieDatei) begruendet_ = false;
    // Read after the history has begun anew and the flag is settled, and before the signals, whose
    // receivers may ask for it.
    werte_.Geaendert = geaendertStand();
    emit ersetzt();
    emit geaendert(schritt);
    if (wieDatei) emit gesichert();
}

// A reason added to the record counts as unsaved even where undo has led the game back to its
// saved state.
int16_t Spielsitzung::geaendertStand() const {
    return begruendet_ ? int16_t{1} : verlauf_->Geaendert();
}

void Spielsitzung::VerlaufNeuBeginnen() {
    // A game of no file stays unsaved (Geaendert 1) until it is saved.
    verlauf_->Neubeginn(werte_.Geaendert == 0);
}

void Spielsitzung::Gesichert() {
    std::string datei = werte_.Dateiname;
    const std::size_t schnitt = datei.find_last_of("/\\");
    if (schnitt != std::string::npos) datei.erase(0, schnitt + 1);
    Protokollieren("Gespeichert: " + datei, 0, 0, Eintragsart::Gespeichert, {}, spiel_);
    begruendet_ = false;
    verlauf_->Gesichert();
    werte_.Geaendert = 0;
    emit gesichert();
}

// A value out of range keeps the present choice; group 0 is allowed, years begin at 1. False is
// returned only when the recompute overflows.
bool Spielsitzung::AuswahlSetzen(int gruppe, int jahr) {
    if (gruppe < 0 || gruppe > spiel_.AnzGruppen) gruppe = spiel_.AktGruppe;
    if (jahr < 1 || jahr > spiel_.AnzJahre) jahr = spiel_.AktJahr;
    const bool anderesJahr = jahr != spiel_.AktJahr;
    if (!anderesJahr && gruppe == spiel_.AktGruppe) return true;
    const int16_t jahrVorher = spiel_.AktJahr;
    spiel_.AktGruppe = static_cast<int16_t>(gruppe);
    spiel_.AktJahr = static_cast<int16_t>(jahr);
    if (anderesJahr) {
        // The shown year prices its purchases anew and takes its spoiled
        // grain: when that changes the cost record or the file's tables, the
        // record says so, for a replay to show the same year.
        Spiel vorher = spiel_;
        // `vorher` already has the new group, so the comparison shows just the year and what it
        // recomputes.
        vorher.AktJahr = jahrVorher;
        if (const Berechnung b = AllesBerechnen(spiel_); !b) {
            spiel_.AktJahr = jahrVorher;
            UeberlaufMelden(b);
            return false;
        }
        // When none of these tables differ, no entry is written; Protokollieren then puts the year
        // in front of the next one.
        if (vorher.Kosten != spiel_.Kosten || vorher.Besitz != spiel_.Besitz ||
            vorher.Steuer != spiel_.Steuer || vorher.Vermoegen != spiel_.Vermoegen) {
            lauf_ = {};
            Protokollieren("Jahr " + std::to_string(Kalenderjahr(jahr)) + " gezeigt", 0,
                           static_cast<int16_t>(jahr), Eintragsart::Jahr,
                           WerteVergleichen(vorher, spiel_, false), vorher);
            emit protokolliert();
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
    // Must be done before the next line moves spiel_ away.
    const Aenderungsbefund befund = AenderungBeschreiben(spiel_, stand);
    Spiel vorher = std::move(spiel_);
    spiel_ = stand;
    spiel_.AktGruppe = gruppe;
    spiel_.AktJahr = jahr;
    AuswahlBegrenzen(spiel_);
    // The recorded game fits its own group and year; another year may not.
    if (!AllesBerechnen(spiel_)) spiel_ = stand;
    // The inputs alone, when they give the game put back; else every table
    // (a step that brought other dimensions, or a file's game).
    std::vector<Wertwechsel> werte = WerteVergleichen(vorher, spiel_, false);
    // The trial: the inputs alone are applied to the old game and recomputed. Only if that gives
    // the game put back does the short entry suffice for a replay.
    Spiel probe = vorher;
    bool genau = WerteAnwenden(probe, werte) && AllesBerechnen(probe).ok;
    if (genau) {
        // Group, Diagrammwert and MaxEndvermoegen are taken over so that a difference in them does
        // not force the full tables.
        probe.AktGruppe = spiel_.AktGruppe;
        probe.Diagrammwert = spiel_.Diagrammwert;
        probe.MaxEndvermoegen = spiel_.MaxEndvermoegen;
        genau = probe == spiel_;
    }
    if (!genau) werte = WerteVergleichen(vorher, spiel_, true);
    Protokollieren(schritt.toStdString(), befund.gruppe, befund.jahr,
                   schritt.startsWith(QStringLiteral("Rückgängig")) ? Eintragsart::Rueckgaengig
                                                                    : Eintragsart::Wiederholen,
                   std::move(werte), vorher);
    // Geaendert follows the file: set first, reported after.
    const bool andereDatei = werte_.Dateiname != datei;
    // Assigned directly, as setDateiname would raise its signal before the derived values and
    // Geaendert have followed.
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

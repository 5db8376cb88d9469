/*
 * Keeps what the audience window shows: the mode, the story's year, the places revealed and
 * whether the tournament's ranking replaces the game's. Mode changes go through ModusSetzen, which
 * stops the clock outside the story and sends geaendert; the other setters send the signal
 * themselves. The stored year and count are raw values, and jahr() and aufgedeckt() fit them to
 * the game at each reading. While the story runs, uhr_ calls Weiterzaehlen, which moves on through
 * JahrWeiter.
 */
#include "vorfuehrung.h"

#include "ui/common/spielsitzung.h"

#include <algorithm>

namespace varlo::ui {

Vorfuehrung::Vorfuehrung(Spielsitzung& sitzung, QObject* parent)
    : QObject(parent), sitzung_(sitzung) {
    uhr_.setInterval(takt_ * 1000);
    connect(&uhr_, &QTimer::timeout, this, &Vorfuehrung::Weiterzaehlen);
}

int Vorfuehrung::letztesJahr() const {
    return std::max(1, sitzung_.spiel().endjahr());
}

// The rows the room sees: the game's groups, or the tournament's best.
int Vorfuehrung::gruppen() const {
    if (turnier_) return static_cast<int>(std::min(turnierstand_.size(), seiten::MaxTurnierzeilen));
    return std::max(0, static_cast<int>(sitzung_.spiel().AnzGruppen));
}

// A game replaced under a running story may be shorter or have fewer groups.
int Vorfuehrung::jahr() const {
    // A stored year 12 in a game that now has 10 years reads as 10; jahr_ itself stays as it is.
    return std::clamp(jahr_, 1, letztesJahr());
}

int Vorfuehrung::aufgedeckt() const {
    return std::clamp(aufgedeckt_, 0, gruppen());
}

void Vorfuehrung::ModusSetzen(Modus m) {
    if (m != Modus::Rueckblick) uhr_.stop();
    modus_ = m;
    emit geaendert();
}

void Vorfuehrung::RueckblickStarten() {
    // The story tells the game's years, not the tournament's.
    turnier_ = false;
    jahr_ = 1;
    // Started before the mode is set, so that angehalten() already answers false when geaendert
    // goes out.
    uhr_.start();
    ModusSetzen(Modus::Rueckblick);
}

// Going on from the last year starts the story again.
void Vorfuehrung::Anhalten(bool an) {
    if (modus_ != Modus::Rueckblick || an == angehalten()) return;
    if (an) {
        uhr_.stop();
    } else {
        if (jahr() >= letztesJahr()) jahr_ = 1;
        uhr_.start();
    }
    emit geaendert();
}

// A step by hand gives the year its full time on the screen.
void Vorfuehrung::JahrZurueck() {
    if (modus_ != Modus::Rueckblick || jahr() <= 1) return;
    jahr_ = jahr() - 1;
    if (uhr_.isActive()) uhr_.start();
    emit geaendert();
}

void Vorfuehrung::JahrWeiter() {
    if (modus_ != Modus::Rueckblick || jahr() >= letztesJahr()) return;
    jahr_ = jahr() + 1;
    // Arriving at the last year stops the clock at once; Anhalten(false) then begins again at year
    // 1.
    if (jahr_ >= letztesJahr())
        uhr_.stop();
    else if (uhr_.isActive())
        uhr_.start();
    emit geaendert();
}

void Vorfuehrung::Weiterzaehlen() {
    if (modus_ != Modus::Rueckblick) {
        uhr_.stop();
        return;
    }
    // Reached when the game became shorter while the clock ran: JahrWeiter would return without a
    // signal, and the views would not learn of the halt.
    if (jahr() >= letztesJahr()) {
        uhr_.stop();
        emit geaendert();
        return;
    }
    JahrWeiter();
}

void Vorfuehrung::TaktSetzen(int sekunden) {
    // Values between the offered ones are kept: 4 stays 4, while 1 becomes 2 and 60 becomes 10.
    const int t = std::clamp(sekunden, Takte.front(), Takte.back());
    if (t == takt_) return;
    takt_ = t;
    uhr_.setInterval(t * 1000);
    emit geaendert();
}

void Vorfuehrung::SiegerehrungStarten() {
    aufgedeckt_ = 0;
    ModusSetzen(Modus::Siegerehrung);
}

void Vorfuehrung::Aufdecken() {
    if (modus_ != Modus::Siegerehrung || aufgedeckt() >= gruppen()) return;
    aufgedeckt_ = aufgedeckt() + 1;
    emit geaendert();
}

void Vorfuehrung::Verdecken(bool an) {
    if (an == (modus_ == Modus::Verdeckt)) return;
    ModusSetzen(an ? Modus::Verdeckt : Modus::Stand);
}

void Vorfuehrung::Beenden() {
    if (modus_ != Modus::Stand) ModusSetzen(Modus::Stand);
}

seiten::Saalangaben Vorfuehrung::saalangaben() const {
    using M = seiten::Saalmodus;
    seiten::Saalangaben a;
    a.modus = modus_ == Modus::Verdeckt       ? M::Verdeckt
              : modus_ == Modus::Rueckblick   ? M::Rueckblick
              : modus_ == Modus::Siegerehrung ? M::Siegerehrung
                                              : M::Stand;
    a.jahr = jahr();
    a.aufgedeckt = aufgedeckt();
    a.turnier = turnier_;
    if (turnier_) a.turnierstand = turnierstand_;
    return a;
}

void Vorfuehrung::KontrastSetzen(bool an) {
    if (an == kontrast_) return;
    kontrast_ = an;
    emit geaendert();
}

void Vorfuehrung::TurnierstandZeigen(bool an) {
    if (an == turnier_) return;
    turnier_ = an;
    // A count of revealed places belongs to one ranking; the other one begins unrevealed.
    aufgedeckt_ = 0;
    if (an && modus_ == Modus::Rueckblick) {
        // ModusSetzen sends the signal itself, so the return avoids a second one.
        ModusSetzen(Modus::Stand);
        return;
    }
    emit geaendert();
}

void Vorfuehrung::setTurnierstand(std::vector<seiten::Turnierzeile> stand) {
    if (stand == turnierstand_) return;
    turnierstand_ = std::move(stand);
    if (turnier_) emit geaendert();
}

} // namespace varlo::ui

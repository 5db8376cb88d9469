// What the audience window tells beyond the standings of the moment: the
// game's years one after another ("Rückblick"), the prize-giving place by
// place ("Siegerehrung"), the figures hidden before an announcement, and a
// look for weak projectors. The main window steers it; the audience window
// shows it. It lives on while the audience window is closed.
#pragma once

#include "pages/saalbild.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <vector>

namespace varlo::ui {

class Spielsitzung;

class Vorfuehrung : public QObject {
    Q_OBJECT
  public:
    enum class Modus {
        Stand,       // the standings of the game as it is
        Verdeckt,    // names and shields only, in the groups' order
        Rueckblick,  // the standings at the end of one year after another
        Siegerehrung // the final places revealed from the last to the first
    };
    // The seconds per year the leader can choose, and the first choice.
    static constexpr std::array<int, 5> Takte{2, 3, 5, 8, 10};
    static constexpr int Grundtakt = 5;

    explicit Vorfuehrung(Spielsitzung& sitzung, QObject* parent = nullptr);

    Modus modus() const { return modus_; }
    // The year the story shows: 1 ... endjahr of the game in play.
    int jahr() const;
    bool angehalten() const { return !uhr_.isActive(); }
    int takt() const { return takt_; }
    // How many places the prize-giving has revealed, counted from the last.
    int aufgedeckt() const;
    bool kontrast() const { return kontrast_; }
    // "Turnierstand": the room sees the tournament's ranking instead of the
    // game's; hidden figures and the prize-giving work on it alike.
    bool turnier() const { return turnier_; }
    const std::vector<seiten::Turnierzeile>& turnierstand() const { return turnierstand_; }
    // What the room may see now, for the audience window and the public page.
    seiten::Saalangaben saalangaben() const;
    const QTimer& uhr() const { return uhr_; }

    // From the first year on, running.
    void RueckblickStarten();
    void Anhalten(bool an);
    void JahrZurueck();
    void JahrWeiter();
    void TaktSetzen(int sekunden);
    // Nothing revealed yet; each Aufdecken shows the next place.
    void SiegerehrungStarten();
    void Aufdecken();
    void Verdecken(bool an);
    // Back to the standings of the game as it is.
    void Beenden();
    void KontrastSetzen(bool an);
    // On ends a running story; a prize-giving starts again from the last place.
    void TurnierstandZeigen(bool an);
    // The host's ranking as it stands (the Turnier window's); kept when
    // that window closes.
    void setTurnierstand(std::vector<seiten::Turnierzeile> stand);

    // One step of the running story: the next year; at the last it halts there.
    void Weiterzaehlen();

  signals:
    void geaendert();

  private:
    void ModusSetzen(Modus m);
    int letztesJahr() const;
    int gruppen() const;

    Spielsitzung& sitzung_;
    Modus modus_ = Modus::Stand;
    int jahr_ = 1;
    int aufgedeckt_ = 0;
    int takt_ = Grundtakt;
    bool kontrast_ = false;
    bool turnier_ = false;
    std::vector<seiten::Turnierzeile> turnierstand_;
    QTimer uhr_;
};

} // namespace varlo::ui

/*
 * Ties menu entries to a Vorfuehrung in both directions. A click acts on v and then refreshes the
 * entries, and v's geaendert signal runs the same refresh. Ticks and greying are read from v each
 * time, so no second copy of its state is kept here.
 */
#include "vorfuehrungsmenue.h"

#include "ui/room/vorfuehrung.h"

#include <map>

namespace varlo::ui {

void VorfuehrungsmenueVerbinden(Vorfuehrung& v, const std::function<QAction*(Befehl, int)>& eintrag,
                                std::function<void()> publikumZeigen) {
    using Modus = Vorfuehrung::Modus;
    // Each lookup must give a valid entry, as the refresh uses the pointers unchecked. eintrag is
    // called only during this setup, so a reference to it is enough.
    QAction* rueckblick = eintrag(Befehl::Rueckblick, 0);
    QAction* halt = eintrag(Befehl::RueckblickHalt, 0);
    QAction* zurueck = eintrag(Befehl::RueckblickZurueck, 0);
    QAction* weiter = eintrag(Befehl::RueckblickWeiter, 0);
    QAction* siegerehrung = eintrag(Befehl::Siegerehrung, 0);
    QAction* aufdecken = eintrag(Befehl::Aufdecken, 0);
    QAction* verdecken = eintrag(Befehl::Verdecken, 0);
    QAction* kontrast = eintrag(Befehl::Kontrast, 0);
    QAction* turnierstand = eintrag(Befehl::Turnierstand, 0);
    std::map<int, QAction*> takte;
    for (int t : Vorfuehrung::Takte)
        takte[t] = eintrag(Befehl::RueckblickTakt, t);

    // Qt flips a tick at the click; the story's state decides it after.
    const auto zeigen = [=, &v] {
        const bool imRueckblick = v.modus() == Modus::Rueckblick;
        rueckblick->setChecked(imRueckblick);
        halt->setEnabled(imRueckblick);
        halt->setChecked(imRueckblick && v.angehalten());
        zurueck->setEnabled(imRueckblick);
        weiter->setEnabled(imRueckblick);
        for (const auto& [t, a] : takte)
            a->setChecked(t == v.takt());
        siegerehrung->setChecked(v.modus() == Modus::Siegerehrung);
        aufdecken->setEnabled(v.modus() == Modus::Siegerehrung);
        verdecken->setChecked(v.modus() == Modus::Verdeckt);
        kontrast->setChecked(v.kontrast());
        turnierstand->setChecked(v.turnier());
    };
    // The refresh holds plain pointers to the entries, so they must live as long as it can run;
    // this connection ends with rueckblick or v.
    QObject::connect(&v, &Vorfuehrung::geaendert, rueckblick, zeigen);

    const auto wenn = [&v, zeigen](QAction* a, std::function<void()> tun) {
        // With v as context the connection ends when v does, so the captured reference is not used
        // afterwards.
        QObject::connect(a, &QAction::triggered, &v, [tun = std::move(tun), zeigen] {
            tun();
            // Needed even when tun changes nothing: the tick Qt flipped would otherwise stay
            // wrong.
            zeigen();
        });
    };
    // Starting a story shows the audience window first; a second click ends it.
    const auto umschalten = [&v, publikumZeigen](Modus m, std::function<void()> starten) {
        return [&v, publikumZeigen, m, starten = std::move(starten)] {
            // Only the entry's own mode counts as a second click: Siegerehrung clicked during
            // Rueckblick starts at once, without Beenden here.
            if (v.modus() == m) {
                v.Beenden();
                return;
            }
            publikumZeigen();
            starten();
        };
    };
    wenn(rueckblick, umschalten(Modus::Rueckblick, [&v] { v.RueckblickStarten(); }));
    // Toggles from v's state, since the entry's tick may already be flipped.
    wenn(halt, [&v] { v.Anhalten(!v.angehalten()); });
    wenn(zurueck, [&v] { v.JahrZurueck(); });
    wenn(weiter, [&v] { v.JahrWeiter(); });
    for (const auto& [t, a] : takte)
        wenn(a, [&v, t = t] { v.TaktSetzen(t); });
    wenn(siegerehrung, umschalten(Modus::Siegerehrung, [&v] { v.SiegerehrungStarten(); }));
    wenn(aufdecken, [&v] { v.Aufdecken(); });
    wenn(verdecken, umschalten(Modus::Verdeckt, [&v] { v.Verdecken(true); }));
    wenn(kontrast, [&v] { v.KontrastSetzen(!v.kontrast()); });
    // The tournament's ranking on the audience window, shown first.
    wenn(turnierstand, [&v, publikumZeigen] {
        if (!v.turnier()) publikumZeigen();
        v.TurnierstandZeigen(!v.turnier());
    });
    // Sets the entries before the first signal or click.
    zeigen();
}

} // namespace varlo::ui

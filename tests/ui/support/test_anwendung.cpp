/*
 * Sets up a session for a test and turns its signals into lists and counters the test can compare.
 * The constructor wires the session once; from then on every report lands in a public field, and
 * the optional callbacks run after the record is made.
 */
#include "test_anwendung.h"

#include "model/jahresrechnung.h"
#include "ui/common/verlauf.h"

namespace varlo::ui::test {

void Sitzungszugang::Einrichten(Spielsitzung& sitzung,
                                const std::function<void(Spiel&)>& einrichten) {
    // The set-up writes the game directly, so the derived figures are computed after it. The new
    // history comes later still and holds none of the set-up.
    einrichten(sitzung.spiel_);
    AuswahlBegrenzen(sitzung.spiel_);
    AllesBerechnen(sitzung.spiel_);
    sitzung.Nachziehen();
    sitzung.verlauf_ = std::make_unique<Verlauf>(sitzung);
    sitzung.werte_.Geaendert = 0;
}

// The two references point into testsitzung, which must stay declared before them so that it is
// built first.
TestAnwendung::TestAnwendung()
    : spielstand(SpielZumEinrichten(testsitzung)), programmwerte(WerteZumEinrichten(testsitzung)) {
    QObject::connect(&testsitzung, &Spielsitzung::meldung,
                     [this](int bild, const QString& text, int zahl, const QString& knopf) {
                         MeldungZeigen(bild, text, zahl, knopf);
                     });
    const auto anzeigen = [this] {
        ++spielplanAnzeigen;
        if (beimSpielplanAnzeigen) beimSpielplanAnzeigen();
    };
    QObject::connect(&testsitzung, &Spielsitzung::geaendert, [this, anzeigen](const QString& s) {
        // Recorded before the cue, so beimSpielplanAnzeigen already finds the step in the list.
        schritte.append(s);
        anzeigen();
    });
    // A new selection gives the cue alone and adds no step.
    QObject::connect(&testsitzung, &Spielsitzung::auswahlGeaendert, anzeigen);
    QObject::connect(&testsitzung, &Spielsitzung::gesichert, [this] { ++gesichert; });
    QObject::connect(&testsitzung, &Spielsitzung::werteGeaendert, [this](Programmwert w) {
        wertemeldungen.append(w);
        if (w == Programmwert::Dateiliste || w == Programmwert::Optionen) ++menueAktualisiert;
    });
}

QStringList TestAnwendung::verlaufsschritte() const {
    QStringList namen;
    const Verlauf& verlauf = testsitzung.verlauf();
    for (int i = 0; i < verlauf.anzahl(); ++i)
        namen.append(verlauf.schritt(i));
    return namen;
}

void TestAnwendung::MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) {
    meldungen.append({bild, text, zahl, knopf});
}

void TestAnwendung::FortschrittStart(const QString& text) {
    fortschritt.append(QStringLiteral("Start:") + text);
}

void TestAnwendung::FortschrittSchritt(int n) {
    fortschritt.append(QStringLiteral("Schritt:") + QString::number(n));
}

void TestAnwendung::FensterZeigen(Fenster f) {
    gezeigteFenster.append(f);
    if (beimFensterZeigen) beimFensterZeigen(f);
}

} // namespace varlo::ui::test

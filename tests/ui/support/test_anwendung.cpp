#include "test_anwendung.h"

#include "model/jahresrechnung.h"

namespace varlo::ui::test {

TestAnwendung::TestAnwendung() : spielstand(NeuesStandardspiel()) {
    AllesBerechnen(spielstand);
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

QWidget* TestAnwendung::OffenesFenster(Fenster f) {
    auto it = offeneFenster.find(f);
    return it == offeneFenster.end() ? nullptr : it->second;
}

void TestAnwendung::SpielplanAnzeigen() {
    ++spielplanAnzeigen;
    if (beimSpielplanAnzeigen) beimSpielplanAnzeigen();
}

void TestAnwendung::SpielGeaendert(const QString& schritt) {
    programmwerte.Geaendert = 1;
    schritte.append(schritt);
    emit spielsignale.geaendert(schritt);
}

void TestAnwendung::SpielGesichert() {
    programmwerte.Geaendert = 0;
    ++gesichert;
    emit spielsignale.gesichert();
}

} // namespace varlo::ui::test

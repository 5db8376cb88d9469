#include "spiel.h"

namespace varlo {

void IndexFehler(const char* was, int anzahl, int a, int b, int c) {
    std::string text = std::string(was) + ": Index (" + std::to_string(a);
    if (anzahl > 1) text += ", " + std::to_string(b);
    if (anzahl > 2) text += ", " + std::to_string(c);
    throw std::out_of_range(text + ") außerhalb der Grenzen");
}

void StandardDimensionen(Spiel& s) {
    s.AnzGruppen = 4;
    s.AnzArten = 11;
    s.AnzJahre = 10;
}

void TabellenDimensionieren(Spiel& s) {
    const int g = s.AnzGruppen, k = s.AnzArten + 1, y = s.AnzJahre + 1;
    for (Tabelle3* t :
         {&s.Erwerb, &s.Besitz, &s.Kosten, &s.Steuer, &s.LandBebaut, &s.Produktion, &s.Bedarf})
        t->dimensionieren(g, k, y);
    for (Tabelle2* t :
         {&s.Vermoegen, &s.KornZuviel, &s.ImLager, &s.KornKaputt, &s.Kornkauf, &s.Kornkosten})
        t->dimensionieren(g, y);
    s.Besitzname.dimensionieren(s.AnzArten);
    for (Liste<int16_t>* l : {&s.Anfangsbesitz, &s.Landverbrauch, &s.Preis, &s.Steuersatz,
                              &s.Produktionssatz, &s.Bedarfssatz, &s.Endpreis, &s.Kauflimit})
        l->dimensionieren(s.AnzArten);
    s.Gruppenname.dimensionieren(s.AnzGruppen);
    s.Startkapital.dimensionieren(s.AnzGruppen);
    s.Endwert.dimensionieren(s.AnzGruppen);
    s.Diagrammwert.dimensionieren(s.AnzGruppen);
}

namespace {

struct Artvorgabe {
    const char* name;
    int16_t anfangsbesitz, landverbrauch, preis, steuersatz, produktionssatz, bedarfssatz, endpreis,
        kauflimit;
};

// The end price of bread is a small whole number by choice: 1 Taler a loaf.
constexpr Artvorgabe Artvorgaben[11] = {
    {"Land", 6, 0, 30, 0, 0, 0, 0, 50},          {"Korn", 0, 1, 0, 0, 1, 0, 25, 20},
    {"Kathedrale", 0, 4, 70, 30, 0, 0, 220, 10}, {"Schloß", 0, 6, 100, 50, 0, 0, 320, 10},
    {"Haus", 4, 1, 0, 15, 0, 1, 40, 20},         {"Bauernhof", 1, 2, 0, 0, 4, 0, 60, 10},
    {"Hospital", 0, 2, 0, 20, 0, 0, 70, 10},     {"Lagerhalle", 0, 1, 0, 0, 0, 0, 30, 10},
    {"Kornfeld", 0, 0, 5, 0, 1, 0, 5, 1000},     {"Mühle", 0, 1, 0, 0, 0, 0, 35, 10},
    {"Brot", 0, 0, 0, 0, 0, 0, 1, 10000},
};

constexpr const char* Gruppennamen[4] = {"Deutscher Orden", "Schwertbrüder", "Malteser", "Templer"};

} // namespace

void StandardVorgaben(Spiel& s) {
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        s.Vermoegen(g, 0) = 100;
        s.Startkapital(g) = 100;
    }
    // Written by index for the program-start dimensions; a smaller game keeps
    // only what fits.
    for (int g = 1; g <= 4 && g <= s.AnzGruppen; ++g)
        s.Gruppenname(g) = Gruppennamen[g - 1];
    s.Lagerkapazitaet = 20;
    for (int k = 1; k <= 11 && k <= s.AnzArten; ++k) {
        const Artvorgabe& a = Artvorgaben[k - 1];
        s.Besitzname(k) = a.name;
        s.Anfangsbesitz(k) = a.anfangsbesitz;
        s.Landverbrauch(k) = a.landverbrauch;
        s.Preis(k) = a.preis;
        s.Steuersatz(k) = a.steuersatz;
        s.Produktionssatz(k) = a.produktionssatz;
        s.Bedarfssatz(k) = a.bedarfssatz;
        s.Endpreis(k) = a.endpreis;
        s.Kauflimit(k) = a.kauflimit;
    }
}

void BleibendeVorgaben(Spiel& s) {
    for (int g = 1; g <= 4 && g <= s.AnzGruppen; ++g)
        s.Gruppenname(g) = Gruppennamen[g - 1];
    for (int k = 1; k <= 11 && k <= s.AnzArten; ++k) {
        s.Besitzname(k) = Artvorgaben[k - 1].name;
        s.Landverbrauch(k) = Artvorgaben[k - 1].landverbrauch;
    }
}

Spiel NeuesStandardspiel() {
    Spiel s;
    StandardDimensionen(s);
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    return s;
}

bool AuswahlBegrenzen(Spiel& s) {
    bool geaendert = false;
    if (s.AktGruppe < 0 || s.AktGruppe > s.AnzGruppen) {
        s.AktGruppe = 0;
        geaendert = true;
    }
    if (s.AktJahr < 1 || s.AktJahr > s.AnzJahre) {
        s.AktJahr = 1;
        geaendert = true;
    }
    return geaendert;
}

} // namespace varlo

#include "accounts.h"

#include <cstdint>
#include <utility>

namespace varlo {

std::string Berechnung::Meldung() const {
    if (ok)
        return {};
    std::string ort = "Gruppe " + std::to_string(gruppe);
    if (art > 0)
        ort += ", Art " + std::to_string(art);
    if (jahr >= 0 && tabelle != "Endwert")
        ort += ", Jahr " + std::to_string(jahr);
    return "Zahlenüberlauf: " + tabelle + " (" + ort + ") ergäbe " + std::to_string(wert) +
           ", erlaubt ist -32768 ... 32767.";
}

namespace {

// The tables AllesBerechnen writes. A run fills a scratch set and swaps it in
// only when every value fitted, so an overflow leaves the game as it was.
struct Ausgaben {
    Tabelle3 Besitz, LandBebaut, Kosten, Steuer, Produktion, Bedarf;
    Tabelle2 Vermoegen, KornZuviel, ImLager, KornKaputt, Kornkauf, Kornkosten;
    Liste<int16_t> Endwert;

    void kopiereVon(const Spiel& s) {
        Besitz = s.Besitz;
        LandBebaut = s.LandBebaut;
        Kosten = s.Kosten;
        Steuer = s.Steuer;
        Produktion = s.Produktion;
        Bedarf = s.Bedarf;
        Vermoegen = s.Vermoegen;
        KornZuviel = s.KornZuviel;
        ImLager = s.ImLager;
        KornKaputt = s.KornKaputt;
        Kornkauf = s.Kornkauf;
        Kornkosten = s.Kornkosten;
        Endwert = s.Endwert;
    }
    void tauscheMit(Spiel& s) {
        using std::swap;
        swap(Besitz, s.Besitz);
        swap(LandBebaut, s.LandBebaut);
        swap(Kosten, s.Kosten);
        swap(Steuer, s.Steuer);
        swap(Produktion, s.Produktion);
        swap(Bedarf, s.Bedarf);
        swap(Vermoegen, s.Vermoegen);
        swap(KornZuviel, s.KornZuviel);
        swap(ImLager, s.ImLager);
        swap(KornKaputt, s.KornKaputt);
        swap(Kornkauf, s.Kornkauf);
        swap(Kornkosten, s.Kornkosten);
        swap(Endwert, s.Endwert);
    }
};

class Rechnung {
  public:
    explicit Rechnung(Berechnung& e) : erg_(e) {}

    // Stores a value computed in wide arithmetic; the first one that does not
    // fit into 16 bits is recorded and every later store is skipped.
    void setze(int16_t& ziel, long long wert, const char* tabelle, int g, int k, int y) {
        if (!erg_.ok)
            return;
        if (wert < INT16_MIN || wert > INT16_MAX) {
            erg_.ok = false;
            erg_.tabelle = tabelle;
            erg_.gruppe = g;
            erg_.art = k;
            erg_.jahr = y;
            erg_.wert = wert;
            return;
        }
        ziel = static_cast<int16_t>(wert);
    }
    bool ok() const { return erg_.ok; }

  private:
    Berechnung& erg_;
};

// Steps 4 to 6: a yearly figure per unit held, years 1 ... J, with its sum row.
void JeBesitz(Rechnung& r, const Spiel& s, const Tabelle3& besitz, Tabelle3& ziel,
              const Liste<int16_t>& satz, const char* name, int g) {
    const int K = s.AnzArten, S = K + 1, J = s.AnzJahre;
    for (int k = 1; k <= K; ++k)
        for (int y = 1; y <= J; ++y)
            r.setze(ziel(g, k, y), static_cast<long long>(besitz(g, k, y)) * satz(k), name, g, k,
                    y);
    for (int y = 1; y <= J; ++y) {
        long long summe = 0;
        for (int k = 1; k <= K; ++k)
            summe += ziel(g, k, y);
        r.setze(ziel(g, S, y), summe, name, g, S, y);
    }
}

void RechneGruppe(Rechnung& r, const Spiel& s, Ausgaben& a, int g) {
    const int K = s.AnzArten, S = K + 1, J = s.AnzJahre, A = s.AktJahr;
    const bool aktJahrGueltig = A >= 0 && A <= J + 1;

    // 1. Holdings, built up from the initial holdings; year 0's acquisitions do not count.
    for (int k = 1; k <= K; ++k) {
        r.setze(a.Besitz(g, k, 0), s.Anfangsbesitz(k), "Besitz", g, k, 0);
        for (int y = 1; y <= J + 1; ++y)
            r.setze(a.Besitz(g, k, y),
                    static_cast<long long>(a.Besitz(g, k, y - 1)) + s.Erwerb(g, k, y), "Besitz",
                    g, k, y);
    }

    // 2. Occupied land, cumulated, years 0 ... J.
    for (int k = 1; k <= K; ++k) {
        r.setze(a.LandBebaut(g, k, 0),
                static_cast<long long>(s.Anfangsbesitz(k)) * s.Landverbrauch(k), "LandBebaut", g,
                k, 0);
        for (int y = 1; y <= J; ++y)
            r.setze(a.LandBebaut(g, k, y),
                    a.LandBebaut(g, k, y - 1) +
                        static_cast<long long>(s.Erwerb(g, k, y)) * s.Landverbrauch(k),
                    "LandBebaut", g, k, y);
    }
    for (int y = 0; y <= J; ++y) {
        long long summe = 0;
        for (int k = 1; k <= K; ++k)
            summe += a.LandBebaut(g, k, y);
        r.setze(a.LandBebaut(g, S, y), summe, "LandBebaut", g, S, y);
    }

    // 3. Costs: a record built up as years are shown. Only the shown year is
    //    priced anew; other years keep the price that was in force when they
    //    were last shown.
    if (aktJahrGueltig)
        for (int k = 1; k <= K; ++k)
            r.setze(a.Kosten(g, k, A), static_cast<long long>(s.Erwerb(g, k, A)) * s.Preis(k),
                    "Kosten", g, k, A);
    for (int y = 0; y <= J; ++y) {
        long long summe = 0;
        for (int k = 1; k <= K; ++k)
            summe += a.Kosten(g, k, y);
        r.setze(a.Kosten(g, S, y), summe, "Kosten", g, S, y);
    }

    // 4. to 6.
    JeBesitz(r, s, a.Besitz, a.Steuer, s.Steuersatz, "Steuer", g);
    JeBesitz(r, s, a.Besitz, a.Produktion, s.Produktionssatz, "Produktion", g);
    JeBesitz(r, s, a.Besitz, a.Bedarf, s.Bedarfssatz, "Bedarf", g);

    // 7. and 8. Grain balance, storage and spoilage, year by year: a year's
    //    carried surplus loses what spoiled the year before, so the spoilage
    //    of year y - 1 is settled before year y is balanced.
    const bool mitLager = ArtLagerhalle <= K;
    const long long kornpreis = ArtKornfeld <= K ? s.Preis(ArtKornfeld) : 0;
    for (int y = 1; y <= J; ++y) {
        const long long P = a.Produktion(g, S, y), B = a.Bedarf(g, S, y);
        if (P > B) {
            r.setze(a.KornZuviel(g, y),
                    static_cast<long long>(a.KornZuviel(g, y - 1)) + (P - B) -
                        a.KornKaputt(g, y - 1),
                    "KornZuviel", g, 0, y);
            a.Kornkauf(g, y) = 0;
            a.Kornkosten(g, y) = 0;
        } else if (P < B) {
            // A shortage is always bought in full; stored grain does not cover it.
            r.setze(a.Kornkauf(g, y), B - P, "Kornkauf", g, 0, y);
            r.setze(a.Kornkosten(g, y), (B - P) * kornpreis, "Kornkosten", g, 0, y);
            a.KornZuviel(g, y) = 0;
        } else {
            a.KornZuviel(g, y) = 0;
            a.Kornkauf(g, y) = 0;
            a.Kornkosten(g, y) = 0;
        }

        const long long C =
            mitLager ? static_cast<long long>(a.Besitz(g, ArtLagerhalle, y)) * s.Lagerkapazitaet
                     : 0;
        const long long zuviel = a.KornZuviel(g, y);
        if (zuviel <= C) {
            a.ImLager(g, y) = a.KornZuviel(g, y);
            a.KornKaputt(g, y) = 0;
        } else {
            r.setze(a.KornKaputt(g, y), zuviel - C, "KornKaputt", g, 0, y);
            r.setze(a.ImLager(g, y), C, "ImLager", g, 0, y);
        }
    }
    // Spoiled grain is taken from the grain stock of the shown year only; the
    // holdings are rebuilt in step 1, so every run makes this reduction anew.
    if (aktJahrGueltig && ArtKornfeld <= K && a.KornKaputt(g, A) > 0)
        r.setze(a.Besitz(g, ArtKornfeld, A),
                static_cast<long long>(a.Besitz(g, ArtKornfeld, A)) - a.KornKaputt(g, A),
                "Besitz", g, ArtKornfeld, A);

    // 9. Money: a year's acquisitions are paid in that year, its tax income
    //    and grain purchase only in the following year.
    for (int y = 1; y <= J; ++y)
        r.setze(a.Vermoegen(g, y),
                static_cast<long long>(a.Vermoegen(g, y - 1)) + a.Steuer(g, S, y - 1) -
                    a.Kosten(g, S, y) - a.Kornkosten(g, y - 1),
                "Vermoegen", g, 0, y);

    // End valuation: holdings after the last year at end prices, plus the
    // money of the last year.
    long long endwert = 0;
    for (int k = 1; k <= K; ++k)
        endwert += static_cast<long long>(a.Besitz(g, k, J + 1)) * s.Endpreis(k);
    r.setze(a.Endwert(g), endwert, "Endwert", g, 0, J + 1);
    r.setze(a.Vermoegen(g, J + 1), static_cast<long long>(a.Vermoegen(g, J)) + a.Endwert(g),
            "Vermoegen", g, 0, J + 1);
}

} // namespace

Berechnung AllesBerechnen(Spiel& s) {
    Berechnung erg;
    Rechnung r(erg);
    thread_local Ausgaben a; // kept between runs so that a run allocates nothing
    a.kopiereVon(s);
    for (int g = 1; g <= s.AnzGruppen && r.ok(); ++g)
        RechneGruppe(r, s, a, g);
    if (erg.ok)
        a.tauscheMit(s);
    return erg;
}

} // namespace varlo

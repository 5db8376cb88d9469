#include "jahresrechnung.h"

#include "spieltabellen.h"

#include <array>
#include <type_traits>

#include <cstdint>
#include <span>
#include <utility>

namespace varlo {

std::string Berechnung::meldung() const {
    if (ok) return {};
    std::string ort = "Gruppe " + std::to_string(gruppe);
    if (art > 0) ort += ", Art " + std::to_string(art);
    if (jahr >= 0 && tabelle != "Endwert") ort += ", Jahr " + std::to_string(jahr);
    return "Zahlenüberlauf: " + tabelle + " (" + ort + ") ergäbe " + std::to_string(wert) +
           ", erlaubt ist -32768 ... 32767.";
}

namespace {

// The tables AllesBerechnen writes: one scratch copy of each entry of a
// table list marked `berechnet`. A run fills the scratch set and swaps it in
// only when every value fitted, so an overflow leaves the game as it was.
template <const auto& Liste> struct Berechnete {
    using T = typename std::remove_cvref_t<decltype(Liste[0])>::Typ;
    static constexpr std::size_t N =
        AnzahlMit(Liste, [](const Spieltabelle<T>& e) { return e.berechnet; });
    static constexpr std::array<T Spiel::*, N> glieder = [] {
        std::array<T Spiel::*, N> a{};
        std::size_t i = 0;
        for (const auto& e : Liste)
            if (e.berechnet) a[i++] = e.glied;
        return a;
    }();
    static constexpr std::size_t Index(T Spiel::*glied) {
        for (std::size_t i = 0; i < N; ++i)
            if (glieder[i] == glied) return i;
        return N;
    }

    std::array<T, N> werte;
    void kopiereVon(const Spiel& s) {
        for (std::size_t i = 0; i < N; ++i)
            werte[i] = s.*glieder[i];
    }
    void tauscheMit(Spiel& s) {
        using std::swap;
        for (std::size_t i = 0; i < N; ++i)
            swap(werte[i], s.*glieder[i]);
    }
};

static_assert(AnzahlMit(Namenlisten, [](const auto& e) { return e.berechnet; }) == 0 &&
                  AnzahlMit(Kommalisten, [](const auto& e) { return e.berechnet; }) == 0,
              "AllesBerechnen keeps scratch copies of tables and number lists only");

struct Entwurf {
    Berechnete<Tabellen3> t3;
    Berechnete<Tabellen2> t2;
    Berechnete<Zahlenlisten> l;
    void kopiereVon(const Spiel& s) {
        t3.kopiereVon(s);
        t2.kopiereVon(s);
        l.kopiereVon(s);
    }
    void tauscheMit(Spiel& s) {
        t3.tauscheMit(s);
        t2.tauscheMit(s);
        l.tauscheMit(s);
    }
};

// The scratch copy of a member; a member not marked `berechnet` does not compile.
template <auto glied> auto& Fach(Entwurf& e) {
    auto wahl = [&](auto& satz) -> auto& {
        constexpr std::size_t i = std::remove_cvref_t<decltype(satz)>::Index(glied);
        static_assert(i < std::remove_cvref_t<decltype(satz)>::N,
                      "AllesBerechnen writes only tables marked berechnet");
        return satz.werte[i];
    };
    using T = std::remove_cvref_t<decltype(std::declval<Spiel&>().*glied)>;
    if constexpr (std::is_same_v<T, Tabelle3>)
        return wahl(e.t3);
    else if constexpr (std::is_same_v<T, Tabelle2>)
        return wahl(e.t2);
    else
        return wahl(e.l);
}

// The tables of one run by name.
struct Ausgaben {
    explicit Ausgaben(Entwurf& e)
        : Besitz(Fach<&Spiel::Besitz>(e)), LandBebaut(Fach<&Spiel::LandBebaut>(e)),
          Kosten(Fach<&Spiel::Kosten>(e)), Steuer(Fach<&Spiel::Steuer>(e)),
          Produktion(Fach<&Spiel::Produktion>(e)), Bedarf(Fach<&Spiel::Bedarf>(e)),
          Vermoegen(Fach<&Spiel::Vermoegen>(e)), KornZuviel(Fach<&Spiel::KornZuviel>(e)),
          ImLager(Fach<&Spiel::ImLager>(e)), KornKaputt(Fach<&Spiel::KornKaputt>(e)),
          Kornkauf(Fach<&Spiel::Kornkauf>(e)), Kornkosten(Fach<&Spiel::Kornkosten>(e)),
          Endwert(Fach<&Spiel::Endwert>(e)) {}
    Tabelle3 &Besitz, &LandBebaut, &Kosten, &Steuer, &Produktion, &Bedarf;
    Tabelle2 &Vermoegen, &KornZuviel, &ImLager, &KornKaputt, &Kornkauf, &Kornkosten;
    Liste<int16_t>& Endwert;
};

// Stores values computed in wide arithmetic. A value that does not fit into
// 16 bits is recorded (the first one only); the run's tables are then thrown
// away, so what lands in them after that does not matter.
class Rechnung {
  public:
    void setze(int16_t& ziel, long long wert, const char* tabelle, int g, int k, int y) {
        if (wert < INT16_MIN || wert > INT16_MAX) [[unlikely]]
            melde(wert, tabelle, g, k, y);
        ziel = static_cast<int16_t>(wert);
    }
    bool ok() const { return erg_.ok; }
    const Berechnung& ergebnis() const { return erg_; }

  private:
    [[gnu::cold]] void melde(long long wert, const char* tabelle, int g, int k, int y) {
        if (!erg_.ok) return;
        erg_.ok = false;
        erg_.tabelle = tabelle;
        erg_.gruppe = g;
        erg_.art = k;
        erg_.jahr = y;
        erg_.wert = wert;
    }
    Berechnung erg_;
};

// Longest game the year loops handle with fixed buffers.
constexpr int JahrePuffer = 128;

using Zeile = std::span<int16_t>;
using Lesezeile = std::span<const int16_t>;

// Steps 4 to 6: a yearly figure per unit held, years 1 ... J, with its sum row.
void JeBesitz(Rechnung& r, const Spiel& s, Tabelle3& besitz, Tabelle3& ziel,
              const Liste<int16_t>& satz, const char* name, int g) {
    const int K = s.AnzArten, S = K + 1, J = s.AnzJahre;
    long long summen[JahrePuffer] = {};
    for (int k = 1; k <= K; ++k) {
        Lesezeile b = besitz.zeile(g, k);
        Zeile z = ziel.zeile(g, k);
        const long long f = satz(k);
        for (int y = 1; y <= J; ++y) {
            const long long w = b[y] * f;
            r.setze(z[y], w, name, g, k, y);
            summen[y] += w;
        }
    }
    Zeile summe = ziel.zeile(g, S);
    for (int y = 1; y <= J; ++y)
        r.setze(summe[y], summen[y], name, g, S, y);
}

// Sum row of a group x kind x year table over years von ... bis.
void Summenzeile(Rechnung& r, const Spiel& s, Tabelle3& t, const char* name, int g, int von,
                 int bis) {
    const int K = s.AnzArten;
    int32_t summen[JahrePuffer] = {}; // at most 2^16 kinds of 16-bit values
    for (int k = 1; k <= K; ++k) {
        Lesezeile z = t.zeile(g, k);
        for (int y = von; y <= bis; ++y)
            summen[y] += z[y];
    }
    Zeile summe = t.zeile(g, K + 1);
    for (int y = von; y <= bis; ++y)
        r.setze(summe[y], summen[y], name, g, K + 1, y);
}

void RechneGruppe(Rechnung& r, const Spiel& s, Ausgaben& a, int g) {
    const int K = s.AnzArten, J = s.AnzJahre, A = s.AktJahr;
    const bool aktJahrGueltig = A >= 0 && A <= J + 1;

    for (int k = 1; k <= K; ++k) {
        Lesezeile erwerb = s.Erwerb.zeile(g, k);
        // 1. Holdings, built up from the initial holdings; year 0's acquisitions do not count.
        Zeile besitz = a.Besitz.zeile(g, k);
        r.setze(besitz[0], s.Anfangsbesitz(k), "Besitz", g, k, 0);
        for (int y = 1; y <= J + 1; ++y)
            r.setze(besitz[y], static_cast<long long>(besitz[y - 1]) + erwerb[y], "Besitz", g, k,
                    y);
        // 2. Occupied land, cumulated, years 0 ... J.
        Zeile land = a.LandBebaut.zeile(g, k);
        const long long verbrauch = s.Landverbrauch(k);
        r.setze(land[0], s.Anfangsbesitz(k) * verbrauch, "LandBebaut", g, k, 0);
        for (int y = 1; y <= J; ++y)
            r.setze(land[y], land[y - 1] + erwerb[y] * verbrauch, "LandBebaut", g, k, y);
        // 3. Costs: a record built up as years are shown. Only the shown year is
        //    priced anew; other years keep the price that was in force when they
        //    were last shown.
        if (aktJahrGueltig)
            r.setze(a.Kosten(g, k, A), static_cast<long long>(erwerb[A]) * s.Preis(k), "Kosten", g,
                    k, A);
    }
    Summenzeile(r, s, a.LandBebaut, "LandBebaut", g, 0, J);
    Summenzeile(r, s, a.Kosten, "Kosten", g, 0, J);

    // 4. to 6.
    JeBesitz(r, s, a.Besitz, a.Steuer, s.Steuersatz, "Steuer", g);
    JeBesitz(r, s, a.Besitz, a.Produktion, s.Produktionssatz, "Produktion", g);
    JeBesitz(r, s, a.Besitz, a.Bedarf, s.Bedarfssatz, "Bedarf", g);

    // 7. and 8. Grain balance, storage and spoilage, year by year: a year's
    //    carried surplus loses what spoiled the year before, so the spoilage
    //    of year y - 1 is settled before year y is balanced.
    const int S = K + 1;
    Lesezeile produktion = a.Produktion.zeile(g, S), bedarf = a.Bedarf.zeile(g, S);
    Zeile zuviel = a.KornZuviel.zeile(g), lager = a.ImLager.zeile(g),
          kaputt = a.KornKaputt.zeile(g), kauf = a.Kornkauf.zeile(g),
          kornkosten = a.Kornkosten.zeile(g);
    const bool mitLager = ArtLagerhalle <= K;
    Lesezeile lagerhallen = a.Besitz.zeile(g, mitLager ? ArtLagerhalle : S);
    const long long kornpreis = ArtKornfeld <= K ? s.Preis(ArtKornfeld) : 0;
    for (int y = 1; y <= J; ++y) {
        const long long P = produktion[y], B = bedarf[y];
        if (P > B) {
            r.setze(zuviel[y], zuviel[y - 1] + (P - B) - kaputt[y - 1], "KornZuviel", g, 0, y);
            kauf[y] = 0;
            kornkosten[y] = 0;
        } else if (P < B) {
            // A shortage is always bought in full; stored grain does not cover it.
            r.setze(kauf[y], B - P, "Kornkauf", g, 0, y);
            r.setze(kornkosten[y], (B - P) * kornpreis, "Kornkosten", g, 0, y);
            zuviel[y] = 0;
        } else {
            zuviel[y] = 0;
            kauf[y] = 0;
            kornkosten[y] = 0;
        }

        const long long C =
            mitLager ? lagerhallen[y] * static_cast<long long>(s.Lagerkapazitaet) : 0;
        if (zuviel[y] <= C) {
            lager[y] = zuviel[y];
            kaputt[y] = 0;
        } else {
            r.setze(kaputt[y], zuviel[y] - C, "KornKaputt", g, 0, y);
            r.setze(lager[y], C, "ImLager", g, 0, y);
        }
    }
    // Spoiled grain is taken from the grain stock of the shown year only; the
    // holdings are rebuilt in step 1, so every run makes this reduction anew.
    if (aktJahrGueltig && ArtKornfeld <= K && kaputt[A] > 0)
        r.setze(a.Besitz(g, ArtKornfeld, A),
                static_cast<long long>(a.Besitz(g, ArtKornfeld, A)) - kaputt[A], "Besitz", g,
                ArtKornfeld, A);

    // 9. Money: a year's acquisitions are paid in that year, its tax income
    //    and grain purchase only in the following year.
    Zeile vermoegen = a.Vermoegen.zeile(g);
    Lesezeile steuer = a.Steuer.zeile(g, S), kosten = a.Kosten.zeile(g, S);
    for (int y = 1; y <= J; ++y)
        r.setze(vermoegen[y],
                static_cast<long long>(vermoegen[y - 1]) + steuer[y - 1] - kosten[y] -
                    kornkosten[y - 1],
                "Vermoegen", g, 0, y);

    // End valuation: holdings after the last year at end prices, plus the
    // money of the last year.
    long long endwert = 0;
    for (int k = 1; k <= K; ++k)
        endwert += static_cast<long long>(a.Besitz(g, k, J + 1)) * s.Endpreis(k);
    r.setze(a.Endwert(g), endwert, "Endwert", g, 0, J + 1);
    r.setze(vermoegen[J + 1], static_cast<long long>(vermoegen[J]) + a.Endwert(g), "Vermoegen", g,
            0, J + 1);
}

// The tables must hold every index the counters name; anything else is a bug
// of whoever changed the counters without dimensioning.
void DimensionenPruefen(const Spiel& s) {
    const int G = s.AnzGruppen, K = s.AnzArten, J = s.AnzJahre;
    if (G < 0 || K < 0 || J < 0 || J + 2 > JahrePuffer) IndexFehler("Spiel", 3, G, K, J);
    for (const auto& e : Tabellen3) {
        const Tabelle3& t = s.*e.glied;
        if (t.gOben() < G || t.kOben() < K + 1 || t.yOben() < J + 1)
            IndexFehler("Tabelle3", 3, G, K + 1, J + 1);
    }
    for (const auto& e : Tabellen2) {
        const Tabelle2& t = s.*e.glied;
        if (t.gOben() < G || t.yOben() < J + 1) IndexFehler("Tabelle2", 2, G, J + 1);
    }
    for (const auto& e : Zahlenlisten) {
        const int n = e.je == Bezug::Art ? K : G;
        if ((s.*e.glied).obergrenze() < n) IndexFehler("Liste", 1, n);
    }
}

} // namespace

Berechnung AllesBerechnen(Spiel& s) {
    DimensionenPruefen(s);
    Rechnung r;
    thread_local Entwurf entwurf; // kept between runs so that a run allocates nothing
    entwurf.kopiereVon(s);
    Ausgaben a(entwurf);
    for (int g = 1; g <= s.AnzGruppen && r.ok(); ++g)
        RechneGruppe(r, s, a, g);
    if (r.ok()) entwurf.tauscheMit(s);
    return r.ergebnis();
}

} // namespace varlo

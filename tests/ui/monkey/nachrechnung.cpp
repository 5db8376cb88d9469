/*
 * Recomputes the tables of a game from its inputs in long long arithmetic and compares them cell
 * by cell with the 16-bit values the game stored. Frisch takes its inputs from the state before
 * the calculation, Rechnen fills the wide tables, and Vergleich holds them against the state after
 * it. The flag ok says what is expected: if true, each value must fit in 16 bits and match; if
 * false, some value must fall outside that range and the tables must be unchanged. An empty string
 * means the check passed, otherwise the string says what went wrong.
 */
#include "nachrechnung.h"

#include "tests/support/spielvergleich.h"

#include <cstdint>
#include <vector>

namespace varlo::test {

namespace {

using Zahl = long long;

// Both limits count as fitting: 32767 passes, 32768 does not.
bool Passt(Zahl z) {
    return z >= INT16_MIN && z <= INT16_MAX;
}

struct Breit3 {
    int G = 0, K = 0, Y = 0; // upper bounds, as in Tabelle3
    std::vector<Zahl> w;
    explicit Breit3(const Tabelle3& t) : G(t.gOben()), K(t.kOben()), Y(t.yOben()) {
        // The bounds are inclusive, so each dimension needs one cell more than its bound.
        w.assign(static_cast<std::size_t>((G + 1) * (K + 1) * (Y + 1)), 0);
    }
    Zahl& operator()(int g, int k, int y) {
        // The year runs fastest, then the kind, then the group. With G = 1, K = 2, Y = 3 the cell
        // (1,2,3) lands at (1 * 3 + 2) * 4 + 3 = 23, the last of 24. Indices are not checked, so
        // callers must stay within the bounds.
        return w[static_cast<std::size_t>((g * (K + 1) + k) * (Y + 1) + y)];
    }
};

struct Breit2 {
    int G = 0, Y = 0;
    std::vector<Zahl> w;
    explicit Breit2(const Tabelle2& t) : G(t.gOben()), Y(t.yOben()) {
        w.assign(static_cast<std::size_t>((G + 1) * (Y + 1)), 0);
    }
    Zahl& operator()(int g, int y) { return w[static_cast<std::size_t>(g * (Y + 1) + y)]; }
};

// What a freshly dimensioned game gives for the inputs of `s`: all zero but
// the start money of year 0 and the cost record, which is built up as years
// are shown and so is carried over.
struct Frisch {
    Breit3 Besitz, LandBebaut, Kosten, Steuer, Produktion, Bedarf;
    Breit2 Vermoegen, KornZuviel, ImLager, KornKaputt, Kornkauf, Kornkosten;
    std::vector<Zahl> Endwert;

    // The initialisers look like copies but take only the dimensions; the cells start at zero, and
    // the loops below bring over the two things that are kept.
    explicit Frisch(const Spiel& s)
        : Besitz(s.Besitz), LandBebaut(s.LandBebaut), Kosten(s.Kosten), Steuer(s.Steuer),
          Produktion(s.Produktion), Bedarf(s.Bedarf), Vermoegen(s.Vermoegen),
          KornZuviel(s.KornZuviel), ImLager(s.ImLager), KornKaputt(s.KornKaputt),
          Kornkauf(s.Kornkauf), Kornkosten(s.Kornkosten),
          Endwert(static_cast<std::size_t>(s.Endwert.obergrenze() + 1), 0) {
        for (int g = 0; g <= Kosten.G; ++g)
            for (int k = 0; k <= Kosten.K; ++k)
                for (int y = 0; y <= Kosten.Y; ++y)
                    Kosten(g, k, y) = s.Kosten(g, k, y);
        for (int g = 0; g <= Vermoegen.G; ++g)
            Vermoegen(g, 0) = s.Vermoegen(g, 0);
    }

    // The order within a group matters: holdings feed the rate tables, those feed grain, and money
    // needs costs, tax and grain purchases.
    void Rechnen(const Spiel& s) {
        const int G = s.AnzGruppen, K = s.AnzArten, S = K + 1, J = s.AnzJahre, A = s.AktJahr;
        for (int g = 1; g <= G; ++g) {
            // Holdings and occupied land, cumulated; year 0 is the initial holding.
            for (int k = 1; k <= K; ++k) {
                Besitz(g, k, 0) = s.Anfangsbesitz(k);
                // Holdings run one year further than land because the final valuation reads year J
                // + 1. An initial 2 with purchases of 1 and 3 gives 2, 3, 6.
                for (int y = 1; y <= J + 1; ++y)
                    Besitz(g, k, y) = Besitz(g, k, y - 1) + s.Erwerb(g, k, y);
                LandBebaut(g, k, 0) = Zahl{s.Anfangsbesitz(k)} * s.Landverbrauch(k);
                for (int y = 1; y <= J; ++y)
                    LandBebaut(g, k, y) =
                        LandBebaut(g, k, y - 1) + Zahl{s.Erwerb(g, k, y)} * s.Landverbrauch(k);
            }
            // Only the shown year is priced anew.
            if (A >= 0 && A <= J + 1)
                for (int k = 1; k <= K; ++k)
                    Kosten(g, k, A) = Zahl{s.Erwerb(g, k, A)} * s.Preis(k);
            for (int y = 0; y <= J; ++y) {
                // Column S holds the total over the kinds. It must be cleared first, since the
                // carried-over costs already contain an old total that would be counted twice.
                LandBebaut(g, S, y) = Kosten(g, S, y) = 0;
                for (int k = 1; k <= K; ++k) {
                    LandBebaut(g, S, y) += LandBebaut(g, k, y);
                    Kosten(g, S, y) += Kosten(g, k, y);
                }
            }
            // The three tables share one rule: holding times rate per kind, with the total in
            // column S. Year 0 stays zero, so the money of year 1 receives no tax.
            for (auto [t, satz] :
                 {std::pair{&Steuer, &s.Steuersatz}, std::pair{&Produktion, &s.Produktionssatz},
                  std::pair{&Bedarf, &s.Bedarfssatz}})
                for (int y = 1; y <= J; ++y) {
                    (*t)(g, S, y) = 0;
                    for (int k = 1; k <= K; ++k) {
                        (*t)(g, k, y) = Besitz(g, k, y) * (*satz)(k);
                        (*t)(g, S, y) += (*t)(g, k, y);
                    }
                }
            // Grain: the surplus carried on is what was stored the year before.
            for (int y = 1; y <= J; ++y) {
                const Zahl P = Produktion(g, S, y), B = Bedarf(g, S, y);
                // These zeros stand unless a branch below replaces them: a year with P equal to B
                // carries no surplus on, and a shortfall is bought in full without drawing on the
                // store.
                KornZuviel(g, y) = Kornkauf(g, y) = Kornkosten(g, y) = 0;
                if (P > B)
                    KornZuviel(g, y) = KornZuviel(g, y - 1) + (P - B) - KornKaputt(g, y - 1);
                else if (P < B) {
                    Kornkauf(g, y) = B - P;
                    Kornkosten(g, y) = (B - P) * s.Preis(ArtKornfeld);
                }
                // Whatever exceeds the capacity spoils. A surplus of 40 with 15 spoiled, followed
                // by P = 50 and B = 30, gives 40 + 20 - 15 = 45; with room for 25, 25 are stored
                // and 20 spoil.
                const Zahl C = Besitz(g, ArtLagerhalle, y) * s.Lagerkapazitaet;
                const bool passt = KornZuviel(g, y) <= C;
                ImLager(g, y) = passt ? KornZuviel(g, y) : C;
                KornKaputt(g, y) = passt ? 0 : KornZuviel(g, y) - C;
            }
            // Done only after the holdings have been cumulated and used above, so the deduction
            // changes this one year's cell and does not run on into later years or into
            // production.
            if (A >= 0 && A <= J + 1 && KornKaputt(g, A) > 0)
                Besitz(g, ArtKornfeld, A) -= KornKaputt(g, A);
            // Money: tax and grain purchase of a year are settled the year after.
            for (int y = 1; y <= J; ++y)
                Vermoegen(g, y) = Vermoegen(g, y - 1) + Steuer(g, S, y - 1) - Kosten(g, S, y) -
                                  Kornkosten(g, y - 1);
            Zahl wert = 0;
            for (int k = 1; k <= K; ++k)
                wert += Besitz(g, k, J + 1) * s.Endpreis(k);
            Endwert[static_cast<std::size_t>(g)] = wert;
            Vermoegen(g, J + 1) = Vermoegen(g, J) + wert;
        }
    }
};

struct Vergleich {
    std::string fehler;
    bool imBereich = true;

    // The range is checked whatever ok says, because a reported overflow has to be confirmed by
    // it. Differences count only when ok is true, and only the first is kept.
    void Wert(const char* name, int g, int k, int y, Zahl breit, int16_t im, bool ok) {
        if (!Passt(breit)) imBereich = false;
        if (ok && breit != im && fehler.empty())
            fehler = std::string(name) + "(" + std::to_string(g) + "," + std::to_string(k) + "," +
                     std::to_string(y) + "): Spiel " + std::to_string(im) + ", frisch gerechnet " +
                     std::to_string(breit);
    }
    void Tabelle(const char* name, Breit3& b, const Tabelle3& t, bool ok) {
        // Index 0 is compared too, so cells Rechnen leaves alone must still hold their starting
        // value in the game. Both tables need the same dimensions.
        for (int g = 0; g <= b.G; ++g)
            for (int k = 0; k <= b.K; ++k)
                for (int y = 0; y <= b.Y; ++y)
                    Wert(name, g, k, y, b(g, k, y), t(g, k, y), ok);
    }
    void Tabelle(const char* name, Breit2& b, const Tabelle2& t, bool ok) {
        for (int g = 0; g <= b.G; ++g)
            for (int y = 0; y <= b.Y; ++y)
                Wert(name, g, 0, y, b(g, y), t(g, y), ok);
    }
};

} // namespace

std::string NachrechnungPruefen(const Spiel& vorher, const Spiel& nachher, bool ok) {
    Frisch f(vorher);
    f.Rechnen(vorher);
    Vergleich v;
    // The order decides which difference gets reported. Holdings come first because the other
    // tables build on them, which puts the message nearer the cause.
    v.Tabelle("Besitz", f.Besitz, nachher.Besitz, ok);
    v.Tabelle("LandBebaut", f.LandBebaut, nachher.LandBebaut, ok);
    v.Tabelle("Kosten", f.Kosten, nachher.Kosten, ok);
    v.Tabelle("Steuer", f.Steuer, nachher.Steuer, ok);
    v.Tabelle("Produktion", f.Produktion, nachher.Produktion, ok);
    v.Tabelle("Bedarf", f.Bedarf, nachher.Bedarf, ok);
    v.Tabelle("Vermoegen", f.Vermoegen, nachher.Vermoegen, ok);
    v.Tabelle("KornZuviel", f.KornZuviel, nachher.KornZuviel, ok);
    v.Tabelle("ImLager", f.ImLager, nachher.ImLager, ok);
    v.Tabelle("KornKaputt", f.KornKaputt, nachher.KornKaputt, ok);
    v.Tabelle("Kornkauf", f.Kornkauf, nachher.Kornkauf, ok);
    v.Tabelle("Kornkosten", f.Kornkosten, nachher.Kornkosten, ok);
    for (int g = 0; g <= nachher.Endwert.obergrenze(); ++g)
        v.Wert("Endwert", g, 0, 0, f.Endwert[static_cast<std::size_t>(g)], nachher.Endwert(g), ok);

    if (ok) {
        // Tested before the difference, since a value outside 16 bits can never equal the stored
        // one and would otherwise show up as a plain mismatch.
        if (!v.imBereich) return "Wert außerhalb von 16 Bit ohne Überlaufmeldung";
        return v.fehler;
    }
    if (v.imBereich) return "Überlauf gemeldet, aber jeder Wert passt in 16 Bit";
    if (!Unterschied(vorher, nachher, true).empty())
        return "Überlauf gemeldet, aber die Tabellen wurden geändert";
    return {};
}

} // namespace varlo::test

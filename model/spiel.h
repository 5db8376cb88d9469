// The whole game of one VARLO session: counters, per-kind and per-group lists
// and the year-by-year tables. Plain value type: copy it, compare it.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace varlo {

// Raised by a table or list access outside its bounds: always a bug.
[[noreturn]] void IndexFehler(const char* was, int anzahl, int a, int b = 0, int c = 0);

// Kinds with a fixed role in the rules, whatever their names are.
inline constexpr int ArtLand = 1;
inline constexpr int ArtLagerhalle = 8;
inline constexpr int ArtKornfeld = 9;

// Dimensions a game may have.
inline constexpr int MaxGruppen = 4;
inline constexpr int MinJahre = 5;
inline constexpr int MaxJahre = 20;

// One-dimensional list with indices 0 ... obergrenze; index 0 exists and is unused.
template <class T> class Liste {
  public:
    Liste() = default;
    explicit Liste(int obergrenze) { Dimensionieren(obergrenze); }

    void Dimensionieren(int obergrenze) {
        werte_.assign(static_cast<std::size_t>(obergrenze < 0 ? 0 : obergrenze + 1), T{});
    }
    int obergrenze() const { return static_cast<int>(werte_.size()) - 1; }
    bool gueltig(int i) const { return i >= 0 && i <= obergrenze(); }

    T& operator()(int i) { return werte_[Pruefen(i)]; }
    const T& operator()(int i) const { return werte_[Pruefen(i)]; }

    bool operator==(const Liste&) const = default;

  private:
    std::size_t Pruefen(int i) const {
        if (!gueltig(i)) [[unlikely]]
            IndexFehler("Liste", 1, i);
        return static_cast<std::size_t>(i);
    }
    std::vector<T> werte_;
};

// Group x year table of 16-bit values, indices 0 ... g and 0 ... y.
class Tabelle2 {
  public:
    Tabelle2() = default;
    Tabelle2(int gOben, int yOben) { Dimensionieren(gOben, yOben); }

    void Dimensionieren(int gOben, int yOben) {
        g_ = gOben + 1;
        y_ = yOben + 1;
        werte_.assign(static_cast<std::size_t>(g_) * static_cast<std::size_t>(y_), 0);
    }
    int gOben() const { return g_ - 1; }
    int yOben() const { return y_ - 1; }
    bool gueltig(int g, int y) const { return g >= 0 && g < g_ && y >= 0 && y < y_; }

    int16_t& operator()(int g, int y) { return werte_[Pruefen(g, y)]; }
    int16_t operator()(int g, int y) const { return werte_[Pruefen(g, y)]; }
    // All years of group g at once (checked once, for tight loops).
    std::span<int16_t> zeile(int g) {
        return {&werte_[Pruefen(g, 0)], static_cast<std::size_t>(y_)};
    }
    std::span<const int16_t> zeile(int g) const {
        return {&werte_[Pruefen(g, 0)], static_cast<std::size_t>(y_)};
    }

    bool operator==(const Tabelle2&) const = default;

  private:
    std::size_t Pruefen(int g, int y) const {
        if (!gueltig(g, y)) [[unlikely]]
            IndexFehler("Tabelle2", 2, g, y);
        return static_cast<std::size_t>(g) * static_cast<std::size_t>(y_) +
               static_cast<std::size_t>(y);
    }
    int g_ = 0, y_ = 0;
    std::vector<int16_t> werte_;
};

// Group x kind x year table of 16-bit values, indices 0 ... g, 0 ... k, 0 ... y.
class Tabelle3 {
  public:
    Tabelle3() = default;
    Tabelle3(int gOben, int kOben, int yOben) { Dimensionieren(gOben, kOben, yOben); }

    void Dimensionieren(int gOben, int kOben, int yOben) {
        g_ = gOben + 1;
        k_ = kOben + 1;
        y_ = yOben + 1;
        werte_.assign(static_cast<std::size_t>(g_) * static_cast<std::size_t>(k_) *
                          static_cast<std::size_t>(y_),
                      0);
    }
    int gOben() const { return g_ - 1; }
    int kOben() const { return k_ - 1; }
    int yOben() const { return y_ - 1; }
    bool gueltig(int g, int k, int y) const {
        return g >= 0 && g < g_ && k >= 0 && k < k_ && y >= 0 && y < y_;
    }

    int16_t& operator()(int g, int k, int y) { return werte_[Pruefen(g, k, y)]; }
    int16_t operator()(int g, int k, int y) const { return werte_[Pruefen(g, k, y)]; }
    // All years of group g and kind k at once (checked once, for tight loops).
    std::span<int16_t> zeile(int g, int k) {
        return {&werte_[Pruefen(g, k, 0)], static_cast<std::size_t>(y_)};
    }
    std::span<const int16_t> zeile(int g, int k) const {
        return {&werte_[Pruefen(g, k, 0)], static_cast<std::size_t>(y_)};
    }

    bool operator==(const Tabelle3&) const = default;

  private:
    std::size_t Pruefen(int g, int k, int y) const {
        if (!gueltig(g, k, y)) [[unlikely]]
            IndexFehler("Tabelle3", 3, g, k, y);
        return (static_cast<std::size_t>(g) * static_cast<std::size_t>(k_) +
                static_cast<std::size_t>(k)) *
                   static_cast<std::size_t>(y_) +
               static_cast<std::size_t>(y);
    }
    int g_ = 0, k_ = 0, y_ = 0;
    std::vector<int16_t> werte_;
};

struct Spiel {
    // Dimension counters.
    int16_t AnzGruppen = 4;
    int16_t AnzArten = 11;
    int16_t AnzJahre = 10;

    // Group x kind x year, kinds 0 ... AnzArten + 1 (the last row is the sum row),
    // years 0 ... AnzJahre + 1.
    Tabelle3 Erwerb, Besitz, Kosten, Steuer, LandBebaut, Produktion, Bedarf;

    // Group x year, years 0 ... AnzJahre + 1.
    Tabelle2 Vermoegen, KornZuviel, ImLager, KornKaputt, Kornkauf, Kornkosten;

    // Per kind, 0 ... AnzArten.
    Liste<std::string> Besitzname;
    Liste<int16_t> Anfangsbesitz, Landverbrauch, Preis, Steuersatz, Produktionssatz, Bedarfssatz,
        Endpreis, Kauflimit;

    // Per group, 0 ... AnzGruppen.
    Liste<std::string> Gruppenname;
    Liste<int16_t> Startkapital, Endwert;
    Liste<float> Diagrammwert;

    int16_t Lagerkapazitaet = 20;
    int16_t AktGruppe = 0; // 0 until a group is chosen on the board
    int16_t AktJahr = 1;
    int32_t MaxEndvermoegen = 0;
    int16_t SchuldenErlaubt = 0; // 1: purchases need not be covered by money
    std::string Bemerkung;       // free remark kept in the game file

    // Index of the sum row of the group x kind x year tables.
    int summenzeile() const { return AnzArten + 1; }
    // Column of the end valuation.
    int endjahr() const { return AnzJahre + 1; }

    bool operator==(const Spiel&) const = default;
};

// AnzGruppen := 4, AnzArten := 11, AnzJahre := 10.
void StandardDimensionen(Spiel& s);
// (Re)allocates every table and list for the current counters; all zero or empty.
void TabellenDimensionieren(Spiel& s);
// Makes every table and list hold groups 0 ... g, kinds 0 ... k (plus the
// sum row) and years 0 ... y + 1, keeping every value it holds.
void TabellenVergroessern(Spiel& s, int g, int k, int y);
// Default lists, group names, start capital and warehouse capacity.
void StandardVorgaben(Spiel& s);
// The three calls of program start, in order (without the recompute).
Spiel NeuesStandardspiel();
// What no dialog can enter takes the standard values: Besitzname and
// Landverbrauch of every kind and Gruppenname of the groups the game has. A new
// game runs it after TabellenDimensionieren, so that its tables, prints and
// files carry names and its buildings occupy land.
void BleibendeVorgaben(Spiel& s);

// After a new game the shown group and year may lie outside the new tables:
// group 0 (none chosen) and year 1 then. Returns true when anything changed.
bool AuswahlBegrenzen(Spiel& s);

// The calendar year of game year `jahr`: year 1 is 1501.
constexpr int16_t Kalenderjahr(int jahr) {
    return static_cast<int16_t>(1500 + jahr);
}

} // namespace varlo

// The figures of the score tables and the yearly series as grid models. Each
// holds a snapshot of the game tables taken when the window fills itself.
#pragma once

#include "raster.h"

#include "model/spiel.h"

#include <functional>
#include <vector>

namespace varlo::ui {

// One of seven group x kind x year tables for one group: a row per year, a
// column per kind, the sum column and the row after the last year. Values of
// 0 and below leave their cells blank, unless zero values are to be shown.
class Wertungsmodell : public Rastermodell {
    Q_OBJECT
  public:
    enum Tabelle { Erwerb = 1, Besitz, Kosten, Steuer, LandBebaut, Produktion, Bedarf };
    static constexpr int AnzTabellen = 7;

    using Rastermodell::Rastermodell;

    // Rows Y+5, columns K+3; the figures are cleared.
    void Dimensionieren(int arten, int jahre);
    int arten() const { return arten_; }
    int jahre() const { return jahre_; }

    // Takes table t of group g; nachSpalte runs after each kind column.
    void Fuellen(const Spiel& s, int t, int g, const std::function<void()>& nachSpalte = {});
    int tabelle() const { return tabelle_; }
    int gruppe() const { return gruppe_; }
    // Shows (and prints) 0 and negative values instead of blank cells.
    void setNullwerte(bool an);
    bool nullwerte() const { return nullwerte_; }

    static const Tabelle3& TabelleVon(const Spiel& s, int t);
    static QString Ueberschrift(int t);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QString text(int zeile, int spalte) const override;
    bool trennzeile(int zeile) const override;
    bool trennspalte(int spalte) const override;
    bool rechtsbuendig(int spalte) const override;

  private:
    int wert(int art, int jahr) const;

    int arten_ = 0, jahre_ = 0;
    int tabelle_ = 0, gruppe_ = 0; // 0: not filled yet
    bool nullwerte_ = false;
    std::vector<int16_t> werte_; // (art 1..K+1) x (jahr 0..Y+1)
};

// One of six group x year series for every group: a row per year, a column per
// group, the value row and (series 1) the final wealth. Every value is shown.
class Reihenmodell : public Rastermodell {
    Q_OBJECT
  public:
    enum Reihe { Vermoegen = 1, KornZuviel, Kornkauf, Kornkosten, ImLager, KornKaputt };
    static constexpr int AnzReihen = 6;

    using Rastermodell::Rastermodell;

    // Rows Y+7, columns G+2; the figures are cleared.
    void Dimensionieren(int gruppen, int jahre);
    int gruppen() const { return gruppen_; }
    int jahre() const { return jahre_; }

    void Fuellen(const Spiel& s, int reihe);
    int reihe() const { return reihe_; }

    static const Tabelle2& ReiheVon(const Spiel& s, int reihe);
    static QString Ueberschrift(int reihe);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QString text(int zeile, int spalte) const override;
    bool trennzeile(int zeile) const override;
    bool trennspalte(int spalte) const override;
    bool rechtsbuendig(int spalte) const override;

  private:
    int gruppen_ = 0, jahre_ = 0;
    int reihe_ = 0;                // 0: not filled yet
    std::vector<int16_t> werte_;   // (gruppe 1..G) x (jahr 0..Y+1)
    std::vector<int16_t> endwert_; // gruppe 1..G
};

} // namespace varlo::ui

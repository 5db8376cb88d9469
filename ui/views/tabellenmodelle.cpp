/*
 * Turns the game's tables into cell text for the grid. A model is first given its size, which
 * clears its figures, and is then filled with one table or series; the cell text is made from that
 * copy and not from the game. A refill with the same choice reports just the changed cells, while
 * another table, group or series announces the whole grid. Filling, cell text and separator rows
 * rest on one row layout, so a row that moves has to move in all of them.
 */
#include "tabellenmodelle.h"

#include "model/spieltabellen.h"

#include <cstddef>

namespace varlo::ui {

namespace {

QString Jahreszahl(int jahr) {
    return QString::number(Kalenderjahr(jahr));
}
// The trailing blank keeps right-aligned figures off the cell's edge; copying from the grid trims
// it away.
QString Zahl(int wert) {
    return QString::number(wert) + QLatin1Char(' ');
}
const QString Leer = QStringLiteral(" ");

// The score tables in the order of the menu, with their window titles.
struct Wertungstabelle {
    Tabelle3 Spiel::*glied;
    const char* ueberschrift;
};
// Looked up with the table number less one, so the order must match the enum Tabelle. The check
// further down finds missing or doubled tables, not swapped ones.
constexpr Wertungstabelle Wertungstabellen[Wertungsmodell::AnzTabellen] = {
    {&Spiel::Erwerb, "Erwerb"},
    {&Spiel::Besitz, "Besitz"},
    {&Spiel::Kosten, "Kosten"},
    {&Spiel::Steuer, "Steuereinnahmen"},
    {&Spiel::LandBebaut, "Bebautes Land"},
    {&Spiel::Produktion, "Kornproduktion"},
    {&Spiel::Bedarf, "Kornbedarf"},
};

// The yearly series in the order of the menu, with their window titles.
struct Jahresreihe {
    Tabelle2 Spiel::*glied;
    const char* ueberschrift;
};
// The order must match the enum Reihe in the same way, since series 1 is read from entry 0.
constexpr Jahresreihe Jahresreihen[Reihenmodell::AnzReihen] = {
    {&Spiel::Vermoegen, "Vermoegen"},
    {&Spiel::KornZuviel, "Produktionsüberschuss"},
    {&Spiel::Kornkauf, "Noteinkauf von Korn"},
    {&Spiel::Kornkosten, "Noteinkaufkosten"},
    {&Spiel::ImLager, "Vorräte in den Lagerhallen"},
    {&Spiel::KornKaputt, "vernichtete Kornvorräte"},
};

// Every table of the game is shown, each once.
template <class Ansicht, std::size_t N, class Eintrag, std::size_t M>
constexpr bool JedeEinmal(const Ansicht (&ansicht)[N], const Eintrag (&tabellen)[M]) {
    // Equal lengths together with exactly one match per game table make the two lists correspond
    // one to one, so no foreign or doubled entry can remain.
    if (N != M) return false;
    for (const Eintrag& e : tabellen) {
        int n = 0;
        for (const Ansicht& a : ansicht)
            n += a.glied == e.glied ? 1 : 0;
        if (n != 1) return false;
    }
    return true;
}
static_assert(JedeEinmal(Wertungstabellen, Tabellen3), "a score table is missing or twice");
static_assert(JedeEinmal(Jahresreihen, Tabellen2), "a yearly series is missing or twice");

} // namespace

// ---------------------------------------------------------------------------
// Score tables: rows 0 (pictures) and 1 (line), years 0..Y in rows 2..Y+2, a
// line, the row after the last year; columns 0 (years) and 1 (line), kinds.

void Wertungsmodell::Dimensionieren(int arten, int jahre) {
    // The reset makes an attached grid set up its rows and columns anew, so sizes and figures must
    // both change before endResetModel.
    beginResetModel();
    arten_ = std::max(0, arten);
    jahre_ = std::max(0, jahre);
    // Table 0 means unfilled: cells stay empty, and the next filling with a real table number
    // counts as a different table.
    tabelle_ = gruppe_ = 0;
    // One column more than the kinds for the sum, and two entries more than the last year for year
    // 0 and the row after it: 5 kinds and 10 years take 6 * 12 = 72 figures.
    werte_.assign(static_cast<std::size_t>((arten_ + 1) * (jahre_ + 2)), 0);
    endResetModel();
}

const Tabelle3& Wertungsmodell::TabelleVon(const Spiel& s, int t) {
    // A number outside 1 to 7 falls back to the first table, so the reference is always to a real
    // one.
    return s.*Wertungstabellen[t >= 1 && t <= AnzTabellen ? t - 1 : 0].glied;
}

QString Wertungsmodell::Ueberschrift(int t) {
    return t >= 1 && t <= AnzTabellen ? QString::fromUtf8(Wertungstabellen[t - 1].ueberschrift)
                                      : QString();
}

// Copies the table kind by kind, the sum column last. nachSpalte also runs after the sum column,
// and while it runs the later columns still hold their earlier figures and the views have not been
// told of changes.
void Wertungsmodell::Fuellen(const Spiel& s, int t, int g,
                             const std::function<void()>& nachSpalte) {
    const Tabelle3& tab = TabelleVon(s, t);
    // Must be worked out before the two members are overwritten. With another table or group no
    // cell list is gathered, as the whole grid is announced anyway.
    const bool anderes = tabelle_ != t || gruppe_ != g;
    tabelle_ = t;
    gruppe_ = g;
    std::vector<std::pair<int, int>> zellen;
    // Entries the game does not have (another game's dimensions, no such
    // group) stay 0 and so blank, instead of reading past the table.
    for (int art = 1; art <= arten_ + 1; ++art) {
        for (int jahr = 0; jahr <= jahre_ + 1; ++jahr) {
            // The years of one kind lie together; wert uses the same formula and the two must stay
            // alike.
            int16_t& w = werte_[static_cast<std::size_t>((art - 1) * (jahre_ + 2) + jahr)];
            const int16_t neu = tab.gueltig(g, art, jahr) ? tab(g, art, jahr) : int16_t{0};
            if (w != neu && !anderes)
                zellen.emplace_back(jahr <= jahre_ ? jahr + 2 : jahre_ + 4, art + 1);
            w = neu;
        }
        if (nachSpalte) nachSpalte();
    }
    if (anderes)
        AllesGeaendert();
    else
        ZellenGeaendert(zellen);
}

// Does not check its arguments: art must be 1 to arten_ + 1 and jahr 0 to jahre_ + 1.
int Wertungsmodell::wert(int art, int jahr) const {
    return werte_[static_cast<std::size_t>((art - 1) * (jahre_ + 2) + jahr)];
}

// Pictures, line, years 0 to Y, line and last row make Y + 5. A valid parent gives 0 because cells
// of a flat table have no children, and without kinds the grid is empty.
int Wertungsmodell::rowCount(const QModelIndex& p) const {
    return p.isValid() || arten_ == 0 ? 0 : jahre_ + 5;
}

int Wertungsmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() || arten_ == 0 ? 0 : arten_ + 3;
}

bool Wertungsmodell::trennzeile(int zeile) const {
    return zeile == 1 || zeile == jahre_ + 3;
}
bool Wertungsmodell::trennspalte(int spalte) const {
    return spalte == 1;
}
bool Wertungsmodell::rechtsbuendig(int spalte) const {
    return spalte >= 2;
}

QString Wertungsmodell::text(int zeile, int spalte) const {
    if (spalte == 0) return zeile >= 2 && zeile <= jahre_ + 2 ? Jahreszahl(zeile - 2) : QString();
    // Comes before the figures are touched, so the picture row, the line column and an unfilled
    // model never reach wert.
    if (spalte == 1 || zeile == 0 || tabelle_ == 0) return {};
    if (trennzeile(zeile)) return Leer;
    const int art = spalte - 1;
    // With 10 years, row 12 is year 10, row 13 the line, and row 14 maps to entry 11, the one
    // after the last year.
    const int jahr = zeile <= jahre_ + 2 ? zeile - 2 : jahre_ + 1;
    // Summing holdings over the kinds after the last year means nothing.
    if (tabelle_ == Besitz && art == arten_ + 1 && jahr == jahre_ + 1) return Leer;
    const int v = wert(art, jahr);
    return v > 0 || nullwerte_ ? Zahl(v) : Leer;
}

void Wertungsmodell::setNullwerte(bool an) {
    if (an == nullwerte_) return;
    nullwerte_ = an;
    // An unfilled model shows no figures, so there is nothing to redraw. Otherwise the columns are
    // measured again too, as cells may gain or lose text.
    if (tabelle_ != 0) AllesGeaendert();
}

// ---------------------------------------------------------------------------
// Yearly series: row 0 (pictures), line, years 0..Y, line, value row, line,
// final wealth; columns 0 (labels), 1 (line), groups.

void Reihenmodell::Dimensionieren(int gruppen, int jahre) {
    beginResetModel();
    gruppen_ = std::max(0, gruppen);
    jahre_ = std::max(0, jahre);
    reihe_ = 0;
    // Each group has its years and one entry after the last; the end values are kept apart, one
    // per group.
    werte_.assign(static_cast<std::size_t>(gruppen_ * (jahre_ + 2)), 0);
    endwert_.assign(static_cast<std::size_t>(gruppen_), 0);
    endResetModel();
}

const Tabelle2& Reihenmodell::ReiheVon(const Spiel& s, int reihe) {
    return s.*Jahresreihen[reihe >= 1 && reihe <= AnzReihen ? reihe - 1 : 0].glied;
}

QString Reihenmodell::Ueberschrift(int reihe) {
    return reihe >= 1 && reihe <= AnzReihen
               ? QString::fromUtf8(Jahresreihen[reihe - 1].ueberschrift)
               : QString();
}

void Reihenmodell::Fuellen(const Spiel& s, int reihe) {
    const Tabelle2& tab = ReiheVon(s, reihe);
    const bool anderes = reihe_ != reihe;
    reihe_ = reihe;
    std::vector<std::pair<int, int>> zellen;
    for (int g = 1; g <= gruppen_; ++g) {
        for (int jahr = 0; jahr <= jahre_ + 1; ++jahr) {
            int16_t& w = werte_[static_cast<std::size_t>((g - 1) * (jahre_ + 2) + jahr)];
            const int16_t neu = tab.gueltig(g, jahr) ? tab(g, jahr) : int16_t{0};
            if (w != neu && !anderes) {
                // With 10 years, year 10 goes to row 12, and entry 11 shows up in row 14 or 16
                // depending on the series.
                if (jahr <= jahre_) {
                    zellen.emplace_back(jahr + 2, g + 1);
                } else {
                    // After the last year: the value row, or the final wealth.
                    zellen.emplace_back(jahre_ + 4, g + 1);
                    // Both rows are reported whatever the series is; the one that did not change
                    // is merely drawn again.
                    zellen.emplace_back(jahre_ + 6, g + 1);
                }
            }
            w = neu;
        }
        // Refreshed with any series, although text shows it for Vermoegen alone.
        int16_t& e = endwert_[static_cast<std::size_t>(g - 1)];
        const int16_t neu = s.Endwert.gueltig(g) ? s.Endwert(g) : int16_t{0};
        if (e != neu && !anderes) zellen.emplace_back(jahre_ + 4, g + 1);
        e = neu;
    }
    if (anderes)
        AllesGeaendert();
    else
        ZellenGeaendert(zellen);
}

// Two rows more than in the score tables: a further line and the final wealth below the value row.
int Reihenmodell::rowCount(const QModelIndex& p) const {
    return p.isValid() || gruppen_ == 0 ? 0 : jahre_ + 7;
}

int Reihenmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() || gruppen_ == 0 ? 0 : gruppen_ + 2;
}

bool Reihenmodell::trennzeile(int zeile) const {
    return zeile == 1 || zeile == jahre_ + 3 || zeile == jahre_ + 5;
}
bool Reihenmodell::trennspalte(int spalte) const {
    return spalte == 1;
}
// The label column is right-aligned as well, which is why its year labels end in two blanks.
bool Reihenmodell::rechtsbuendig(int spalte) const {
    return spalte != 1;
}

QString Reihenmodell::text(int zeile, int spalte) const {
    if (spalte == 0) {
        if (zeile == 0) return QStringLiteral("Jahr  ");
        if (zeile >= 2 && zeile <= jahre_ + 2) return Jahreszahl(zeile - 2) + QStringLiteral("  ");
        if (zeile == jahre_ + 4) return QStringLiteral("Wert : ");
        return {};
    }
    // Leaves at least group 1 and year row 2 for the index below, which is not checked there.
    if (spalte == 1 || zeile < 2 || reihe_ == 0) return {};
    const int g = spalte - 1;
    auto wert = [&](int jahr) {
        return int{werte_[static_cast<std::size_t>((g - 1) * (jahre_ + 2) + jahr)]};
    };
    if (zeile <= jahre_ + 2) return Zahl(wert(zeile - 2));
    // For Vermoegen the value row shows the separate end value, and the entry after the last year
    // moves down to row jahre_ + 6. The other series show that entry here and leave the bottom row
    // blank.
    if (zeile == jahre_ + 4)
        return Zahl(reihe_ == Vermoegen ? int{endwert_[static_cast<std::size_t>(g - 1)]}
                                        : wert(jahre_ + 1));
    if (zeile == jahre_ + 6 && reihe_ == Vermoegen) return Zahl(wert(jahre_ + 1));
    return Leer;
}

} // namespace varlo::ui

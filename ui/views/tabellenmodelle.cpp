#include "tabellenmodelle.h"

#include <array>

namespace varlo::ui {

namespace {

QString Jahreszahl(int jahr) {
    return QString::number(1500 + jahr);
}
QString Zahl(int wert) {
    return QString::number(wert) + QLatin1Char(' ');
}
const QString Leer = QStringLiteral(" ");

} // namespace

// ---------------------------------------------------------------------------
// Score tables: rows 0 (pictures) and 1 (line), years 0..Y in rows 2..Y+2, a
// line, the row after the last year; columns 0 (years) and 1 (line), kinds.

void Wertungsmodell::Dimensionieren(int arten, int jahre) {
    beginResetModel();
    arten_ = std::max(0, arten);
    jahre_ = std::max(0, jahre);
    tabelle_ = gruppe_ = 0;
    werte_.assign(static_cast<std::size_t>((arten_ + 1) * (jahre_ + 2)), 0);
    endResetModel();
}

const Tabelle3& Wertungsmodell::TabelleVon(const Spiel& s, int t) {
    switch (t) {
    case Besitz:
        return s.Besitz;
    case Kosten:
        return s.Kosten;
    case Steuer:
        return s.Steuer;
    case LandBebaut:
        return s.LandBebaut;
    case Produktion:
        return s.Produktion;
    case Bedarf:
        return s.Bedarf;
    default:
        return s.Erwerb;
    }
}

QString Wertungsmodell::Ueberschrift(int t) {
    static const std::array<QString, AnzTabellen> texte = {
        QStringLiteral("Erwerb"),        QStringLiteral("Besitz"),
        QStringLiteral("Kosten"),        QStringLiteral("Steuereinnahmen"),
        QStringLiteral("Bebautes Land"), QStringLiteral("Kornproduktion"),
        QStringLiteral("Kornbedarf")};
    return t >= 1 && t <= AnzTabellen ? texte[static_cast<std::size_t>(t - 1)] : QString();
}

void Wertungsmodell::Fuellen(const Spiel& s, int t, int g,
                             const std::function<void()>& nachSpalte) {
    const Tabelle3& tab = TabelleVon(s, t);
    tabelle_ = t;
    gruppe_ = g;
    // Entries the game does not have (another game's dimensions, no such
    // group) stay 0 and so blank, instead of reading past the table.
    for (int art = 1; art <= arten_ + 1; ++art) {
        for (int jahr = 0; jahr <= jahre_ + 1; ++jahr)
            werte_[static_cast<std::size_t>((art - 1) * (jahre_ + 2) + jahr)] =
                tab.gueltig(g, art, jahr) ? tab(g, art, jahr) : int16_t{0};
        if (nachSpalte) nachSpalte();
    }
    AllesGeaendert();
}

int Wertungsmodell::Wert(int art, int jahr) const {
    return werte_[static_cast<std::size_t>((art - 1) * (jahre_ + 2) + jahr)];
}

int Wertungsmodell::rowCount(const QModelIndex& p) const {
    return p.isValid() || arten_ == 0 ? 0 : jahre_ + 5;
}

int Wertungsmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() || arten_ == 0 ? 0 : arten_ + 3;
}

bool Wertungsmodell::Trennzeile(int zeile) const {
    return zeile == 1 || zeile == jahre_ + 3;
}
bool Wertungsmodell::Trennspalte(int spalte) const {
    return spalte == 1;
}
bool Wertungsmodell::Rechtsbuendig(int spalte) const {
    return spalte >= 2;
}

QString Wertungsmodell::Text(int zeile, int spalte) const {
    if (spalte == 0) return zeile >= 2 && zeile <= jahre_ + 2 ? Jahreszahl(zeile - 2) : QString();
    if (spalte == 1 || zeile == 0 || tabelle_ == 0) return {};
    if (Trennzeile(zeile)) return Leer;
    const int art = spalte - 1;
    const int jahr = zeile <= jahre_ + 2 ? zeile - 2 : jahre_ + 1;
    // Summing holdings over the kinds after the last year means nothing.
    if (tabelle_ == Besitz && art == arten_ + 1 && jahr == jahre_ + 1) return Leer;
    const int v = Wert(art, jahr);
    return v > 0 ? Zahl(v) : Leer;
}

// ---------------------------------------------------------------------------
// Yearly series: row 0 (pictures), line, years 0..Y, line, value row, line,
// final wealth; columns 0 (labels), 1 (line), groups.

void Reihenmodell::Dimensionieren(int gruppen, int jahre) {
    beginResetModel();
    gruppen_ = std::max(0, gruppen);
    jahre_ = std::max(0, jahre);
    reihe_ = 0;
    werte_.assign(static_cast<std::size_t>(gruppen_ * (jahre_ + 2)), 0);
    endwert_.assign(static_cast<std::size_t>(gruppen_), 0);
    endResetModel();
}

const Tabelle2& Reihenmodell::ReiheVon(const Spiel& s, int reihe) {
    switch (reihe) {
    case KornZuviel:
        return s.KornZuviel;
    case Kornkauf:
        return s.Kornkauf;
    case Kornkosten:
        return s.Kornkosten;
    case ImLager:
        return s.ImLager;
    case KornKaputt:
        return s.KornKaputt;
    default:
        return s.Vermoegen;
    }
}

QString Reihenmodell::Ueberschrift(int reihe) {
    static const std::array<QString, AnzReihen> texte = {
        QStringLiteral("Vermoegen"),
        QStringLiteral("Produktionsüberschuss"),
        QStringLiteral("Noteinkauf von Korn"),
        QStringLiteral("Noteinkaufkosten"),
        QStringLiteral("Vorräte in den Lagerhallen"),
        QStringLiteral("vernichtete Kornvorräte")};
    return reihe >= 1 && reihe <= AnzReihen ? texte[static_cast<std::size_t>(reihe - 1)]
                                            : QString();
}

void Reihenmodell::Fuellen(const Spiel& s, int reihe) {
    const Tabelle2& tab = ReiheVon(s, reihe);
    reihe_ = reihe;
    for (int g = 1; g <= gruppen_; ++g) {
        for (int jahr = 0; jahr <= jahre_ + 1; ++jahr)
            werte_[static_cast<std::size_t>((g - 1) * (jahre_ + 2) + jahr)] =
                tab.gueltig(g, jahr) ? tab(g, jahr) : int16_t{0};
        endwert_[static_cast<std::size_t>(g - 1)] =
            s.Endwert.gueltig(g) ? s.Endwert(g) : int16_t{0};
    }
    AllesGeaendert();
}

int Reihenmodell::rowCount(const QModelIndex& p) const {
    return p.isValid() || gruppen_ == 0 ? 0 : jahre_ + 7;
}

int Reihenmodell::columnCount(const QModelIndex& p) const {
    return p.isValid() || gruppen_ == 0 ? 0 : gruppen_ + 2;
}

bool Reihenmodell::Trennzeile(int zeile) const {
    return zeile == 1 || zeile == jahre_ + 3 || zeile == jahre_ + 5;
}
bool Reihenmodell::Trennspalte(int spalte) const {
    return spalte == 1;
}
bool Reihenmodell::Rechtsbuendig(int spalte) const {
    return spalte != 1;
}

QString Reihenmodell::Text(int zeile, int spalte) const {
    if (spalte == 0) {
        if (zeile == 0) return QStringLiteral("Jahr  ");
        if (zeile >= 2 && zeile <= jahre_ + 2) return Jahreszahl(zeile - 2) + QStringLiteral("  ");
        if (zeile == jahre_ + 4) return QStringLiteral("Wert : ");
        return {};
    }
    if (spalte == 1 || zeile < 2 || reihe_ == 0) return {};
    const int g = spalte - 1;
    auto wert = [&](int jahr) {
        return int{werte_[static_cast<std::size_t>((g - 1) * (jahre_ + 2) + jahr)]};
    };
    if (zeile <= jahre_ + 2) return Zahl(wert(zeile - 2));
    if (zeile == jahre_ + 4)
        return Zahl(reihe_ == Vermoegen ? int{endwert_[static_cast<std::size_t>(g - 1)]}
                                        : wert(jahre_ + 1));
    if (zeile == jahre_ + 6 && reihe_ == Vermoegen) return Zahl(wert(jahre_ + 1));
    return Leer;
}

} // namespace varlo::ui

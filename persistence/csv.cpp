/*
 * Writes a game's figures as CSV into one string. Werte alone decides which values are written and
 * in what order; CsvText and CsvTextBeschriftet each give it a callback that formats a row. Both
 * therefore yield the same rows and differ just in labels and header.
 */
#include "csv.h"

#include "beschriftung.h"
#include "model/spieltabellen.h"

#include <charconv>
#include <string_view>

namespace varlo {

namespace {

// A long long takes at most 20 characters with its sign, so 24 suffice. to_chars writes no
// terminator; r.ptr marks the end.
void Zahl(std::string& aus, long long v) {
    char puffer[24];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v);
    aus.append(puffer, r.ptr);
}

// Calls zeile(tabelle, g, k, y, wert) for every chosen value, in the order of
// the rows; k and y are -1 where the value has no kind or year.
template <class Z> void Werte(const Spiel& s, CsvAuswahl auswahl, Z&& zeile) {
    const int G = s.AnzGruppen, K = s.AnzArten, J = s.AnzJahre;
    // The final results are complete here. The return keeps them from running into the series
    // below, which the other two selections share.
    if (auswahl == CsvAuswahl::Endergebnisse) {
        for (int g = 1; g <= G; ++g)
            zeile("Vermoegen", g, -1, J + 1, s.Vermoegen(g, J + 1));
        for (int g = 1; g <= G; ++g)
            zeile("Endwert", g, -1, -1, s.Endwert(g));
        return;
    }
    // Kinds run to K + 1 to include the sum row, years from 0 to J + 1 to include start and
    // valuation.
    if (auswahl == CsvAuswahl::Gesamtwertung)
        for (const auto& e : Tabellen3)
            for (int g = 1; g <= G; ++g)
                for (int k = 1; k <= K + 1; ++k)
                    for (int y = 0; y <= J + 1; ++y)
                        zeile(e.name, g, k, y, (s.*e.glied)(g, k, y));
    for (const auto& e : Tabellen2)
        for (int g = 1; g <= G; ++g)
            for (int y = 0; y <= J + 1; ++y)
                zeile(e.name, g, -1, y, (s.*e.glied)(g, y));
    if (auswahl == CsvAuswahl::Gesamtwertung)
        for (int g = 1; g <= G; ++g)
            zeile("Endwert", g, -1, -1, s.Endwert(g));
}

// An upper estimate for reserving memory, not the exact count: 4 groups, 5 kinds and 10 years give
// 4 * 7 * 12 * 7 = 2352, where the full selection writes 2016 + 288 + 4 = 2308 rows. Too low a
// figure would cost just a reallocation.
std::size_t Zeilenzahl(const Spiel& s) {
    return static_cast<std::size_t>(s.AnzGruppen) *
           static_cast<std::size_t>((s.AnzArten + 2) * (s.AnzJahre + 2)) * 7;
}

} // namespace

std::string CsvText(const Spiel& s, CsvAuswahl auswahl) {
    std::string aus(CsvKopf);
    aus.reserve(Zeilenzahl(s) * 24);
    // A negative kind or year stays an empty column.
    Werte(s, auswahl, [&](std::string_view tabelle, int g, int k, int y, long long wert) {
        aus += tabelle;
        aus += ';';
        Zahl(aus, g);
        aus += ';';
        if (k >= 0) Zahl(aus, k);
        aus += ';';
        if (y >= 0) Zahl(aus, y);
        aus += ';';
        Zahl(aus, wert);
        aus += '\n';
    });
    return aus;
}

std::string CsvTextBeschriftet(const Spiel& s, CsvAuswahl auswahl) {
    std::string aus(CsvKopfBeschriftet);
    aus.reserve(Zeilenzahl(s) * 40);
    // Names pass through CsvFeld, but year and value do not: the year is digits or "Ende", and a
    // negative value would get an apostrophe and turn into text.
    Werte(s, auswahl, [&](std::string_view tabelle, int g, int k, int y, long long wert) {
        aus += CsvFeld(Tabellentitel(tabelle));
        aus += ';';
        aus += CsvFeld(Gruppentext(s, g));
        aus += ';';
        if (k >= 0) aus += CsvFeld(Arttext(s, k));
        aus += ';';
        if (y >= 0) aus += Jahrestext(s, y);
        aus += ';';
        Zahl(aus, wert);
        aus += '\n';
    });
    return aus;
}

} // namespace varlo

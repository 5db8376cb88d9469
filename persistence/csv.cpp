#include "csv.h"

#include "model/spieltabellen.h"

#include <charconv>
#include <string_view>

namespace varlo {

namespace {

void Zahl(std::string& aus, long long v) {
    char puffer[24];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, v);
    aus.append(puffer, r.ptr);
}

// One row; a negative kind or year stays an empty column.
void Zeile(std::string& aus, std::string_view tabelle, int g, int k, int y, long long wert) {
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
}

} // namespace

std::string CsvText(const Spiel& s, CsvAuswahl auswahl) {
    const int G = s.AnzGruppen, K = s.AnzArten, J = s.AnzJahre;
    std::string aus(CsvKopf);
    if (auswahl == CsvAuswahl::Endergebnisse) {
        for (int g = 1; g <= G; ++g)
            Zeile(aus, "Vermoegen", g, -1, J + 1, s.Vermoegen(g, J + 1));
        for (int g = 1; g <= G; ++g)
            Zeile(aus, "Endwert", g, -1, -1, s.Endwert(g));
        return aus;
    }
    aus.reserve(static_cast<std::size_t>(G) * static_cast<std::size_t>((K + 2) * (J + 2)) * 7 * 24);
    if (auswahl == CsvAuswahl::Gesamtwertung)
        for (const auto& e : Tabellen3)
            for (int g = 1; g <= G; ++g)
                for (int k = 1; k <= K + 1; ++k)
                    for (int y = 0; y <= J + 1; ++y)
                        Zeile(aus, e.name, g, k, y, (s.*e.glied)(g, k, y));
    for (const auto& e : Tabellen2)
        for (int g = 1; g <= G; ++g)
            for (int y = 0; y <= J + 1; ++y)
                Zeile(aus, e.name, g, -1, y, (s.*e.glied)(g, y));
    if (auswahl == CsvAuswahl::Gesamtwertung)
        for (int g = 1; g <= G; ++g)
            Zeile(aus, "Endwert", g, -1, -1, s.Endwert(g));
    return aus;
}

} // namespace varlo

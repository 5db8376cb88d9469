/*
 * Turns record entries into semicolon-separated rows that match ProtokollCsvKopf column for
 * column. ProtokollCsvText writes the header and walks the entries in order; ProtokollCsvZeile
 * repeats an entry's leading columns for each changed value, and Index looks the value's member up
 * among the game's tables to decide how many indices it has. The game is only read, for group
 * names.
 */
#include "protokollcsv.h"

#include "beschriftung.h"

namespace varlo {

namespace {

std::string Index(const Wertwechsel& w) {
    const std::string_view f = w.feld;
    bool tabelle3 = false, tabelle2 = false, liste = false;
    FuerJedeTabelle([&](const auto& e) {
        using T = typename std::remove_cvref_t<decltype(e)>::Typ;
        if (e.name != f) return;
        tabelle3 = std::is_same_v<T, Tabelle3>;
        tabelle2 = std::is_same_v<T, Tabelle2>;
        liste = !tabelle3 && !tabelle2;
    });
    // For a size, i, j and l carry the new size itself: 4, 12 and 11 on a Tabelle3 give "4/12/11".
    if (w.art == Wertwechsel::Art::Groesse) {
        // Appended piece by piece: GCC 12 at -O3 takes `"/" + std::to_string(…)`
        // for an overlapping copy (a false -Wrestrict in std::string::insert).
        std::string t = std::to_string(w.i);
        if (tabelle3 || tabelle2) {
            t += '/';
            t += std::to_string(w.j);
        }
        if (tabelle3) {
            t += '/';
            t += std::to_string(w.l);
        }
        return t;
    }
    if (tabelle3)
        return std::to_string(w.i) + "/" + std::to_string(w.j) + "/" + std::to_string(w.l);
    if (tabelle2) return std::to_string(w.i) + "/" + std::to_string(w.j);
    if (liste) return std::to_string(w.i);
    // No table has this name, so the index column stays empty.
    return {};
}

} // namespace

std::string ProtokollCsvZeile(const Protokolleintrag& e, const Spiel& s, std::uint64_t nummer) {
    // A group number outside the name list keeps its number column but gets an empty name.
    const bool mitGruppe = e.Gruppe >= 1 && s.Gruppenname.gueltig(e.Gruppe);
    const std::string gruppe = mitGruppe ? s.Gruppenname(e.Gruppe) : std::string();
    const std::string gruppennr = e.Gruppe >= 1 ? std::to_string(e.Gruppe) : std::string();
    const std::string jahr = e.Jahr >= 1 ? std::to_string(Kalenderjahr(e.Jahr)) : std::string();
    const std::string kopf = std::to_string(nummer) + ';' + CsvFeld(e.Zeit) + ';' +
                             CsvFeld(e.Spieluhr) + ';' + gruppennr + ';' + CsvFeld(gruppe) + ';' +
                             jahr + ';' + CsvFeld(e.Text) + ';' + CsvFeld(e.Begruendung) + ';' +
                             CsvFeld(Artname(e.Art)) + ';' + (e.Korrektur ? "1" : "0") + ';';
    // The ten leading columns each end in a semicolon; four more separators make the header's
    // fifteen columns.
    if (e.Werte.empty()) return kopf + ";;;;\n";
    std::string aus;
    for (const Wertwechsel& w : e.Werte) {
        std::string alt, neu, anzahl;
        switch (w.art) {
        case Wertwechsel::Art::Wert:
            alt = std::to_string(w.alt);
            neu = std::to_string(w.neu);
            // Signed: 2 to 5 gives 3, 5 to 3 gives -2.
            if (w.feld == "Erwerb") anzahl = std::to_string(w.neu - w.alt);
            break;
        case Wertwechsel::Art::Text:
            alt = CsvFeld(w.altText);
            neu = CsvFeld(w.neuText);
            break;
        case Wertwechsel::Art::Groesse:
            alt = "Größe";
            // The size goes in the new-value column, so the index column is left empty below.
            neu = CsvFeld(Index(w));
            break;
        }
        aus += kopf + CsvFeld(std::string(w.feld)) + ';' +
               (w.art == Wertwechsel::Art::Groesse ? std::string() : Index(w)) + ';' + alt + ';' +
               neu + ';' + anzahl + '\n';
    }
    return aus;
}

std::string ProtokollCsvText(const Spielprotokoll& p, const Spiel& s) {
    std::string aus(ProtokollCsvKopf);
    // Six separators before the note and eight after it put it in the text column.
    if (p.weggelassen() > 0)
        aus += ";;;;;;" + std::to_string(p.weggelassen()) +
               " ältere Einträge nicht mehr im Protokoll;;;;;;;;\n";
    for (std::size_t i = 0; i < p.anzahl(); ++i)
        aus += ProtokollCsvZeile(p.eintrag(i), s, p.nummer(i) + 1);
    return aus;
}

} // namespace varlo
